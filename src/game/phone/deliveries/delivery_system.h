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

/// The room that a crate fills in the delivery area, and whether it lies still there.
struct CrateRoom {
    Bounds box;
    bool isAtRest = false;
};

/// Crates by the column of a grid over the ground that holds the middle of each, the lowest top first.
using CrateColumns = std::unordered_map<std::int64_t, std::vector<CrateRoom>>;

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
    /// Where something of that shape (about its origin) comes down in the delivery area: at a random point where it has
    /// room on the ground, or else on top of the crates at the lowest of a few points.
    struct Drop {
        /// Of its origin, lying there.
        Vec3 lying;
        /// Where an arrival is put: onto the ground it falls from the height of the area.
        Vec3 falling;
        /// Everything below it lies still, so it may too.
        bool isAtRest = false;
    };
    Drop DropPoint(const Bounds& shape, LayerMask ground);
    /// The crates, and the stock boxes that came without one, in the delivery area this frame, by their columns.
    const CrateColumns& CratesThisFrame();
    /// A crate put down stands in the way of the drops after it in the same frame.
    void NoteCrate(const CrateRoom& room);
    /// The top of the crates under that footprint and whether those that it touches lie still; none when no crate is
    /// under it.
    std::optional<CrateRoom> HighestUnder(const Bounds& footprint) const;
    /// Whether any crate comes nearer than `gap` to the footprint.
    bool IsCrowded(const Bounds& footprint, float gap) const;
    /// The height of what does not move under the whole footprint, seen from `from` down. None when anything there
    /// is loose, or when part of it is over nothing.
    static std::optional<float> GroundUnder(const Bounds& footprint, float from, LayerMask ground);
    /// Loaded orders were waiting long before the game started, so their crates are found lying still in a settled
    /// pile. Arrivals fall into place.
    void Spawn(DeliveryOrder& order, bool isSettled = false);
    /// Where something that comes without a crate is put down.
    Vec3 BarePoint(const DeliveryOrder& order);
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
        CrateColumns crates;
        /// Half the widest footprint among them, which says how many columns around a point to look at.
        float widest = 0.0f;
        /// A drop found no room on the ground this frame, so the drops after it go straight onto the crates.
        bool isGroundFull = false;
    } drops;
};

} // namespace quellora
