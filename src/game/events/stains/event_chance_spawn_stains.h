#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/save/records/world_records.h"

#include <vector>

namespace quellora {
class Collider;
class Entity;
} // namespace quellora

namespace quellora::events {

/// The customers standing in one room, as far as its trigger volume knows. A customer that is destroyed leaves no
/// exit behind, so the list holds handles that go dead and are dropped when read.
class StainsDetectorArea final : public Component {
public:
    void Describe(Fields& fields) override;
    bool ContainCustomer(const Entity* customer);
    const std::vector<Ref<Entity>>& Customers();

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void DropGone();

    std::vector<Ref<Entity>> customerObjList;
};

/// Both bounds are included.
struct StainAmount {
    void Describe(Fields& fields);

    int x = 1;
    int y = 1;
};

/// One room's stains. The order of `stainObj` is what the save's indices point into.
struct StainContainer {
    void Describe(Fields& fields);

    LaundryRoomIDEnum roomId = LaundryRoomIDEnum::Default;
    /// Only unlocked rooms get stains and count for hygiene.
    bool isRoomUnlocked = false;
    /// Percent, 0 to 100, that a customer served here leaves stains.
    float spawnChance = 0;
    StainAmount spawnAmount;
    std::vector<Ref<Entity>> stainObj;
    Ref<StainsDetectorArea> area;
    /// This room's part of the number of shown stains at which the shop is dirty.
    int amountActiveForDirtyState = 1;
};

/// Shows the rooms' hidden stains when customers are served, and tells how dirty the shop is from the stains that lie
/// in its unlocked rooms. The shop manager holds it.
class EventChanceSpawnStains final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The roll for a customer who was just served, in the first unlocked room whose volume holds it.
    void Execute(Entity* customer);
    /// The same roll for an unlocked room, without a customer and without the explanation.
    void Execute(int roomID);
    /// Every stain of every room, locked or not, for a scene that wants the floor filthy.
    void SpawnAllLantaiKotor();
    void OnTrashCleaned(Entity* stain);

    /// A random stain of that room that is switched off, or null.
    Entity* GetObjectFromPoolByPosition(int position) const;
    /// A random stain of the rooms up to that one that is not in the scene, or null.
    Entity* GetObjectFromPoolByCurrTier(int currTier) const;
    /// Counting every room's stains one after the other; null when that one is in the scene.
    Entity* GetObjectFromPoolByIndex(int index) const;
    bool CheckCustomerOnList(const Entity* customer) const;
    void RoomUnlockedListener(LaundryRoomIDEnum roomIdEnum);

    int GetObjActiveAmount() const;
    int GetTotalObjectAmountOnAllUnlockedRooms() const;
    int GetAmountDirtyForDirtyStateOnAllUnlockedRooms() const;
    /// 0 to 1; full while the vomit lies.
    float GetActivePercentage() const;
    float GetDirtyThresholdPercentage() const;
    /// A dirty shop's laundry customers pay no tip.
    bool IsDirty() const;

    /// One record per room, in order, with the indices of its shown stains. The tier is not used.
    std::vector<StainSaveData> SaveObjActiveAmount(int currTier) const;
    void Load(const std::vector<StainSaveData>& activeIndex);
    /// The rooms that hold a stain in those records, which only an unlocked room can.
    std::vector<LaundryRoomIDEnum> RoomsWithStains(const std::vector<StainSaveData>& activeIndex) const;

    std::vector<StainContainer> spawnList;
    /// Shown by this spawner and not swept yet.
    std::vector<Ref<Entity>> objActiveList;
    /// After every roll for a customer, and when the vomit appears.
    quellora::Event<> onEventExecuted;
    quellora::Event<Entity*> onTrashAdded;
    quellora::Event<Entity*> onTrashRemoved;
    /// For every stain swept, and when the last of the vomit is.
    quellora::Event<> onObjectDeactivated;

private:
    void OnCreate() override;
    void Roll(StainContainer& room, bool explain);
    /// Shows and lists a stain; one that can be swept is announced and wired to `OnTrashCleaned`, and answers true.
    bool Show(Entity* stain);
    void WireCleaning(Entity* stain);
    void AddActive(Entity* stain);
    static bool VomitLies();
};

/// Keeps a tier for nothing that asks for it.
class EventSpawnStainsManager final : public Component {
public:
    void Describe(Fields& fields) override;
    std::vector<int> Save(int currTier) const;
    void SetTier(int tier) { currentTier = tier; }

private:
    Ref<EventChanceSpawnStains> eventSpawnStain;
    int currentTier = 0;
};

} // namespace quellora::events
