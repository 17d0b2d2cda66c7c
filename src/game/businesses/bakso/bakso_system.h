#pragma once

#include "game/businesses/bakso/bakso_ingredient.h"
#include "game/core/scene_instance.h"
#include "game/items/item_price.h"
#include "game/laundry/prices/laundry_prices.h"

namespace quellora {

class BaksoCustScript;
class BuildItem;
class GerobakBakso;
struct BaksoIngredientSaveData;
enum class LaundryFeatureIDEnum;

/// A seat of the bakso stall. The spawner reserves it for a customer on the way, who takes it on sitting down.
class BaksoSeatPos final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<BaksoCustScript> customer;
    bool isReserved = false;
};

/// One tier of the stall, as the grocery app offers it. Only its price is read, and that is the feature's.
struct BaksoUpgradeContainer {
    void Describe(Fields& fields);

    int tier = 0;
    int seatCount = 0;
    bool isDefault = false;
    ItemPrice upgradePrice;
    std::string unlockDescID;
};

/// The bakso stall beside the laundry: the cart, its seats and the saved stock. Hidden until its feature is bought.
class BaksoSystem final : public SceneInstance<BaksoSystem>, public IHasListPrice {
public:
    /// Units of each counted ingredient that the first unlock brings.
    static constexpr int _defaultBaksoStock = 10;
    static constexpr int _defaultKecapStock = 10;
    static constexpr int _defaultSambelStock = 10;
    static constexpr int _defaultMicinStock = 10;

    void Describe(Fields& fields) override;
    /// The stall's board shows the most that its customers pay.
    float ListPrice() const override;

    static bool IsUnlocked();
    bool HasCustomer() const;
    /// The first seat in order that is switched on and not reserved.
    BaksoSeatPos* GetEmptySeatPos() const;
    /// The first seat whose customer sits and still waits for a bowl.
    BaksoSeatPos* GetSeatWithCustomer() const;
    /// Right after the day's customers are gone.
    void OnDayChange();

    std::vector<BaksoIngredientSaveData> Save() const;
    /// A record of an ingredient that the cart lacks is passed over.
    void Load(const std::vector<BaksoIngredientSaveData>& data);

    /// Shows the cart; a first unlock also brings the starting stock.
    void UnlockBaksoCart(bool unlockAtLoad);
    void SyncUpgradeData();
    void CheckForBaksoCartUnlock(LaundryFeatureIDEnum id);

    GerobakBakso* Cart() const { return baksoCart; }
    const std::vector<Ref<BaksoSeatPos>>& Seats() const { return seatPos; }

    Ref<GerobakBakso> baksoCart;
    /// The bowls that a customer takes.
    std::vector<Ref<BuildItem>> mangkokBaksoBuildItem;
    std::vector<BaksoUpgradeContainer> upgradeContainers;
    /// Raised when a save hands over a stall that was opened before.
    Event<> onUnlockedAtLoad;
    /// The customer whose price the board shows.
    Ref<BaksoCustScript> customerTemplate;

private:
    void OnStart() override;
    void Init();

    std::vector<Ref<BaksoSeatPos>> seatPos;
};

} // namespace quellora
