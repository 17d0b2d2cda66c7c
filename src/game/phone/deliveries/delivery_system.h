#pragma once

#include "game/core/scene_instance.h"
#include "game/save/records/item_records.h"

#include <unordered_map>

namespace quellora {

enum class BaksoIngredient;

class BuildItem;
class DeliveryCrate;
class GenericAreaBoundaryScript;
class PickablesScript;

/// Crate positions by the cell of a grid whose side is the room a crate needs.
using CrateCells = std::unordered_map<std::int64_t, std::vector<Vec3>>;

enum class SpecialCrateID { machineCrate, exclusiveCrate };

struct SpecialCrate {
    void Describe(Fields& fields);

    SpecialCrateID id = SpecialCrateID::machineCrate;
    Ref<DeliveryCrate> crate;
};

/// One unit, from its purchase until its crate is opened or the bare item picked up.
struct DeliveryOrder {
    /// Made anew at every load.
    std::string crateID;
    Ref<BuildItem> item;
    std::string itemProperties;
    /// Days; the skill can bring it to 0 or below.
    int deliveryTime = 0;
    int currentDuration = 0;
    bool isReady = false;
    /// Its spawn is done, or on its way.
    bool isArrived = false;
    Ref<Entity> fixSpawnPos;

    Ref<DeliveryCrate> spawnedCrate;
    Ref<PickablesScript> spawnedPickable;
    /// What a spawned stock box holds.
    Ref<BuildItem> stockProduct;
};

/// Counts the days of everything that the player has ordered, and puts it down in front of the shop.
class DeliverySystem final : public SceneInstance<DeliverySystem> {
public:
    using Items = std::vector<Ref<BuildItem>>;

    /// More days than any order takes.
    static constexpr int kAllDays = 99;

    /// What is left of that many days after the player's skills. Below 1 the order comes at once.
    static int EffectiveDays(int duration);

    void Describe(Fields& fields) override;

    void AddItemOnDelivery(BuildItem* item, int duration, std::string itemProperties = {},
                           Entity* fixSpawnpos = nullptr);
    /// An unknown id orders nothing.
    void AddItemOnDelivery(std::string_view itemID, int duration, std::string itemProperties = {},
                           Entity* fixSpawnpos = nullptr);
    void SpawnDeliveryCrate(BuildItem* item, std::string itemProperties);
    /// Every pending order of that item appears at once, without a crate.
    void SpawnLootCrateItem(std::string_view itemID);
    void DecreaseDeliveryDuration(int value);
    void UpdateDeliveryStatus();
    void RemoveItemOnDelivery(std::string crateID);

    const std::vector<DeliveryOrder>& Orders() const { return orders; }
    int ItemReadyToPickup() const;
    int ItemOnDelivery() const;

    PickablesScript* GetSpawnedStockItem(const Items& itemToSearch) const;
    Items GetAvailableStock(const Items& itemToSearch) const;
    DeliveryCrate* GetCrateContainingItem(const Items& itemToSearch) const;
    /// The first loose mini-shop or vending box that is not empty.
    PickablesScript* GetAnySpawnedStockItem() const;
    /// The first loose bakso stock box of that ingredient.
    PickablesScript* GetSpawnedStockItem(BaksoIngredient ingredient) const;

    std::vector<DeliveryOrderData> SaveItemOnDelivery() const;
    void LoadItemOnDelivery(const std::vector<DeliveryOrderData>& records);

    /// Where the tutorial puts its crates.
    std::vector<Ref<Entity>> fixSpawnPosition;
    // Listeners get a copy, so they may place and end orders.
    Event<DeliveryOrder> onOrderDelivery;
    Event<DeliveryOrder> onOrderArrived;
    Event<DeliveryOrder> onOrderPickUp;

private:
    void OnStart() override;
    /// A box that waits without a crate can be trodden through the ground by someone who walks over it; it comes down
    /// in the delivery area again, rather than being lost under the town until the next load.
    void OnUpdate() override;

    DeliveryOrder& Append(BuildItem* item, int deliveryTime, std::string itemProperties);
    DeliveryOrder* FindOrder(std::string_view crateID);
    void CheckForReadyDeliveryOrder();
    void CheckForSpecialCrateSpawn();
    /// A random point of the delivery area: if there is room, one that no crate stands near.
    Vec3 DropPoint();
    /// The crates, and the stock boxes that came without one, that stand in the delivery area this frame, by the cell
    /// of the grid that holds each.
    const CrateCells& CratesThisFrame();
    /// A crate put down at a fixed point stands in the way of the drops after it, too.
    void NoteCrateAt(Vec3 position);
    void Spawn(DeliveryOrder& order);
    /// Null for an item that is not pickable.
    PickablesScript* SpawnBare(const DeliveryOrder& order, Vec3 position);
    /// A stock box that has just come says that it waits in the pick-up area, where the player goes to fetch it; also
    /// over the PC, where it was bought.
    static void TellWhereTheBoxIs(const DeliveryOrder& order);
    DeliveryCrate* CrateFor(const BuildItem& item) const;

    int progressPerDay = 1;
    std::vector<Ref<DeliveryCrate>> crates;
    std::vector<SpecialCrate> specialCrates;
    Ref<GenericAreaBoundaryScript> cratesSpawnPos;
    Ref<GenericAreaBoundaryScript> tutorialCrateSpawnPos;
    Ref<GenericAreaBoundaryScript> lootCrateSpawnPos;

    std::vector<DeliveryOrder> orders;

    /// Built at the first drop of a frame, and kept up by the drops after it, so that a load that puts down thousands
    /// of crates looks at each of them once rather than at every try of every drop.
    struct DropsThisFrame {
        std::int64_t frame = -1;
        const GenericAreaBoundaryScript* area = nullptr;
        CrateCells crates;
        /// The try that begins the layer of the last drop: the layers below it were found full this frame.
        int firstTry = 1;
    } drops;
};

} // namespace quellora
