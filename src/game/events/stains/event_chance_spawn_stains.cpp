/*
 * Rolls whether a served customer leaves stains on the floor and measures how dirty the unlocked
 * rooms are. Trigger volumes list the customers in a room; `Execute` picks the room, `Roll` draws
 * chance and amount, and `Show` switches on hidden stains and wires their sweeping back to
 * `OnTrashCleaned`. The measures read the stains' own active state, not `objActiveList`. Rooms
 * start locked, and `Load` is what reads their unlocked state and listens for later unlocks, so a
 * roll finds no room before it has run.
 */
#include "game/events/stains/event_chance_spawn_stains.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/items/tools/tool_targets.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

#include <algorithm>

namespace quellora::events {

REGISTER_COMPONENT(StainsDetectorArea);
REGISTER_COMPONENT(EventChanceSpawnStains);
REGISTER_COMPONENT(EventSpawnStainsManager);

namespace {

// Dead handles are skipped before the comparison, so a null `entity` never matches one of them.
bool Contains(const std::vector<Ref<Entity>>& list, const Entity* entity) {
    return std::ranges::any_of(list, [&](const Ref<Entity>& held) { return held && held.Get() == entity; });
}

// Draws evenly among the live entries that pass `keep`. The empty case is answered with null
// before `Pick`, which needs something to choose from.
template <class Keep>
Entity* PickRandom(const std::vector<Ref<Entity>>& list, Keep keep) {
    std::vector<Entity*> candidates;
    for (const Ref<Entity>& stain : list) {
        if (stain && keep(*stain)) candidates.push_back(stain.Get());
    }
    return candidates.empty() ? nullptr : Random().Pick(candidates);
}

/// Peaceful mode and the protected day show no new stains.
bool AreIncidentsQuiet() {
    // Without an event manager the answer is no, and stains are rolled as usual.
    const auto* incidents = EventManager::Existing();
    return incidents && (incidents->PeacefulMode || incidents->IsDisableForTheDay);
}

} // namespace

void StainsDetectorArea::Describe(Fields&) {}

// Entering twice keeps one entry, so a single exit is enough to take the customer off the list.
void StainsDetectorArea::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("Customer")) return;
    DropGone();
    if (!Contains(customerObjList, other.GetEntity())) customerObjList.emplace_back(other.GetEntity());
}

void StainsDetectorArea::OnTriggerExit(Collider& other) {
    if (!other.HasTag("Customer")) return;
    std::erase_if(customerObjList, [&](const Ref<Entity>& held) { return !held || held.Get() == other.GetEntity(); });
}

void StainsDetectorArea::DropGone() {
    std::erase_if(customerObjList, [](const Ref<Entity>& held) { return !held; });
}

bool StainsDetectorArea::ContainCustomer(const Entity* customer) {
    DropGone();
    return customer && Contains(customerObjList, customer);
}

const std::vector<Ref<Entity>>& StainsDetectorArea::Customers() {
    DropGone();
    return customerObjList;
}

void StainAmount::Describe(Fields& fields) {
    fields.Value("x", x);
    fields.Value("y", y);
}

// `isRoomUnlocked` is left out here because it is not authored data: `Load` takes it from the
// upgrade manager and `RoomUnlockedListener` sets it later.
void StainContainer::Describe(Fields& fields) {
    fields.Value("roomId", roomId);
    fields.Value("spawnChance", spawnChance);
    fields.Value("spawnAmount", spawnAmount);
    fields.Value("stainObj", stainObj);
    fields.Value("area", area);
    fields.Value("amountActiveForDirtyState", amountActiveForDirtyState);
}

void EventChanceSpawnStains::Describe(Fields& fields) {
    fields.Value("spawnList", spawnList);
    fields.Value("onEventExecuted", onEventExecuted);
    fields.Value("onTrashAdded", onTrashAdded);
    fields.Value("onTrashRemoved", onTrashRemoved);
    fields.Value("onObjectDeactivated", onObjectDeactivated);
    // `Execute` is overloaded, so the cast is needed to name the version that takes a room id.
    fields.Operation("Execute", static_cast<void (EventChanceSpawnStains::*)(int)>(&EventChanceSpawnStains::Execute));
    fields.Operation("SpawnAllLantaiKotor", &EventChanceSpawnStains::SpawnAllLantaiKotor);
}

// Stains may be placed visible in the scene. They have to start switched off, because
// `GetObjectFromPoolByPosition` offers only hidden ones and a visible one would count as dirt.
void EventChanceSpawnStains::OnCreate() {
    for (const StainContainer& room : spawnList) {
        for (const Ref<Entity>& stain : room.stainObj) {
            if (stain) stain->SetActive(false);
        }
    }
}

// `onEventExecuted` fires even when the customer stands in no unlocked room or the roll is lost.
// Only a quiet day suppresses it.
void EventChanceSpawnStains::Execute(Entity* customer) {
    if (AreIncidentsQuiet()) return;
    // One room per customer, even where the volumes overlap.
    const auto room = std::ranges::find_if(spawnList, [&](const StainContainer& candidate) {
        return candidate.isRoomUnlocked && candidate.area && candidate.area->ContainCustomer(customer);
    });
    if (room != spawnList.end()) Roll(*room, true);
    onEventExecuted.Invoke();
}

void EventChanceSpawnStains::Execute(int roomID) {
    if (AreIncidentsQuiet()) return;
    const auto room = std::ranges::find_if(spawnList, [&](const StainContainer& candidate) {
        // The number is compared with the room's enum value, not with its position in `spawnList`.
        return candidate.isRoomUnlocked && static_cast<int>(candidate.roomId) == roomID;
    });
    if (room != spawnList.end()) Roll(*room, false);
    onEventExecuted.Invoke();
}

void EventChanceSpawnStains::Roll(StainContainer& room, bool explain) {
    // A chance of 0 still wins on a draw of 0, and 99 always wins.
    if (room.spawnChance < static_cast<float>(Random().Range(0, 100))) return;
    // `room` has to be an element of `spawnList` itself, not a copy, since its position is worked
    // out from its address.
    const int position = static_cast<int>(&room - spawnList.data());
    // The upper bound of `Range` is excluded, hence the + 1: amounts of 1 to 3 become `Range(1,
    // 4)`, which draws 1, 2 or 3.
    const int amount = Random().Range(room.spawnAmount.x, room.spawnAmount.y + 1);
    for (int i = 0; i < amount; ++i) {
        // A stain shown in one pass is no longer hidden in the next, so none is picked twice. With
        // an amount of 4 and two hidden stains left, two appear and the remaining passes get null.
        Entity* stain = GetObjectFromPoolByPosition(position);
        if (stain && Show(stain) && explain) ShowTutorial(OneTimePopUpTypeEnum::ObstacleKotor);
    }
}

// Skips the roll, the unlock check and the quiet day. Unlike `Show`, it announces a stain even if
// it has no broom target, and it leaves `objActiveList` alone.
void EventChanceSpawnStains::SpawnAllLantaiKotor() {
    for (const StainContainer& room : spawnList) {
        for (const Ref<Entity>& stain : room.stainObj) {
            if (!stain) continue;
            stain->SetActive(true);
            onTrashAdded.Invoke(stain.Get());
            if (stain->Get<StainTargetInteractBroom>()) WireCleaning(stain.Get());
        }
    }
}

// A stain without a broom target is still switched on and listed, but it is not announced, and the
// false answer keeps `Roll` from explaining the broom for it.
bool EventChanceSpawnStains::Show(Entity* stain) {
    stain->SetActive(true);
    AddActive(stain);
    if (!stain->Get<StainTargetInteractBroom>()) return false;
    onTrashAdded.Invoke(stain);
    WireCleaning(stain);
    return true;
}

void EventChanceSpawnStains::WireCleaning(Entity* stain) {
    auto* broom = stain->Get<StainTargetInteractBroom>();
    // The same stain is shown again and again over a game. Without clearing first, each showing
    // would add another handler and one sweep would be reported several times. This also drops
    // listeners that others put on the event.
    broom->OnCleaned.RemoveAll();
    // The handler holds a handle rather than a bare pointer, so a stain destroyed in the meantime
    // is passed over.
    broom->OnCleaned.Add(this, [this, swept = Ref<Entity>(stain)] {
        if (swept) OnTrashCleaned(swept.Get());
    });
}

void EventChanceSpawnStains::AddActive(Entity* stain) {
    if (!Contains(objActiveList, stain)) objActiveList.emplace_back(stain);
}

// Does not switch the stain off itself. The entry leaves the list before the events go out, so
// their listeners see `objActiveList` already updated. A stain that was never listed is still
// reported.
void EventChanceSpawnStains::OnTrashCleaned(Entity* stain) {
    std::erase_if(objActiveList, [&](const Ref<Entity>& held) { return !held || held.Get() == stain; });
    onObjectDeactivated.Invoke();
    onTrashRemoved.Invoke(stain);
}

Entity* EventChanceSpawnStains::GetObjectFromPoolByPosition(int position) const {
    if (position < 0 || position >= static_cast<int>(spawnList.size())) return nullptr;
    return PickRandom(spawnList[position].stainObj, [](const Entity& stain) { return !stain.IsActiveSelf(); });
}

// Here the tier is a position in `spawnList`: tier 2 pools the stains of the first three rooms,
// and a tier past the end takes them all. Locked rooms are not left out.
Entity* EventChanceSpawnStains::GetObjectFromPoolByCurrTier(int currTier) const {
    std::vector<Ref<Entity>> pool;
    for (int i = 0; i <= currTier && i < static_cast<int>(spawnList.size()); ++i) {
        pool.insert(pool.end(), spawnList[i].stainObj.begin(), spawnList[i].stainObj.end());
    }
    return PickRandom(pool, [](const Entity& stain) { return !stain.IsActive(); });
}

// With rooms of 4 and 3 stains, index 5 passes the first room, becomes 5 - 4 = 1 and names the
// second stain of the second room. Index 7 runs past both and gives null.
Entity* EventChanceSpawnStains::GetObjectFromPoolByIndex(int index) const {
    if (index < 0) return nullptr;
    for (const StainContainer& room : spawnList) {
        if (index < static_cast<int>(room.stainObj.size())) {
            Entity* stain = room.stainObj[index];
            return stain && !stain->IsActive() ? stain : nullptr;
        }
        index -= static_cast<int>(room.stainObj.size());
    }
    return nullptr;
}

// Asks the volumes of locked rooms too, so a yes here does not mean that `Execute` would find a
// room.
bool EventChanceSpawnStains::CheckCustomerOnList(const Entity* customer) const {
    return std::ranges::any_of(
        spawnList, [&](const StainContainer& room) { return room.area && room.area->ContainCustomer(customer); });
}

// Shows no stain, but the room's stains and its dirty amount enter the sums from now on, which
// shifts both percentages and the `IsDirty` limit.
void EventChanceSpawnStains::RoomUnlockedListener(LaundryRoomIDEnum roomIdEnum) {
    const auto room = std::ranges::find_if(
        spawnList, [&](const StainContainer& candidate) { return candidate.roomId == roomIdEnum; });
    if (room != spawnList.end()) room->isRoomUnlocked = true;
}

int EventChanceSpawnStains::GetObjActiveAmount() const {
    int shown = 0;
    for (const StainContainer& room : spawnList) {
        if (!room.isRoomUnlocked) continue;
        shown += static_cast<int>(std::ranges::count_if(
            room.stainObj, [](const Ref<Entity>& stain) { return stain && stain->IsActiveSelf(); }));
    }
    return shown;
}

// Counts list entries, empty handles included, whereas `GetObjActiveAmount` counts live stains
// that are switched on.
int EventChanceSpawnStains::GetTotalObjectAmountOnAllUnlockedRooms() const {
    int total = 0;
    for (const StainContainer& room : spawnList) {
        if (room.isRoomUnlocked) total += static_cast<int>(room.stainObj.size());
    }
    return total;
}

int EventChanceSpawnStains::GetAmountDirtyForDirtyStateOnAllUnlockedRooms() const {
    int dirty = 0;
    for (const StainContainer& room : spawnList) {
        if (room.isRoomUnlocked) dirty += room.amountActiveForDirtyState;
    }
    return dirty;
}

// A missing event manager or vomit event counts as no vomit.
bool EventChanceSpawnStains::VomitLies() {
    const auto* incidents = EventManager::Existing();
    const auto* vomit = incidents ? incidents->GetEvent<EventMuntah>() : nullptr;
    return vomit && vomit->IsMuntahStainActive();
}

// 3 shown stains out of 12 give 0.25. The zero check avoids a division by zero while no unlocked
// room has stains.
float EventChanceSpawnStains::GetActivePercentage() const {
    if (VomitLies()) return 1;
    const int total = GetTotalObjectAmountOnAllUnlockedRooms();
    return total == 0 ? 0 : static_cast<float>(GetObjActiveAmount()) / static_cast<float>(total);
}

float EventChanceSpawnStains::GetDirtyThresholdPercentage() const {
    const int total = GetTotalObjectAmountOnAllUnlockedRooms();
    return total == 0 ? 0
                      : static_cast<float>(GetAmountDirtyForDirtyStateOnAllUnlockedRooms()) / static_cast<float>(total);
}

// The limit applies to the shop as a whole: rooms that ask for 2 and 3 make it dirty at 5 shown
// stains, wherever these lie. Vomit alone is enough.
bool EventChanceSpawnStains::IsDirty() const {
    return VomitLies() || GetObjActiveAmount() >= GetAmountDirtyForDirtyStateOnAllUnlockedRooms();
}

// A room without shown stains still gets its empty record, because `Load` matches records to rooms
// by position.
std::vector<StainSaveData> EventChanceSpawnStains::SaveObjActiveAmount(int /*currTier*/) const {
    std::vector<StainSaveData> saved;
    for (const StainContainer& room : spawnList) {
        StainSaveData& record = saved.emplace_back();
        for (int i = 0; i < static_cast<int>(room.stainObj.size()); ++i) {
            if (room.stainObj[i] && room.stainObj[i]->IsActiveSelf()) record.activeStainIdx.push_back(i);
        }
    }
    return saved;
}

// Expects the stains to be hidden already, as `OnCreate` leaves them, since it only switches
// stains on. It goes through `Show`, so `onTrashAdded` fires for restored stains that can be
// swept, but no tutorial appears.
void EventChanceSpawnStains::Load(const std::vector<StainSaveData>& activeIndex) {
    objActiveList.clear();
    auto* upgrades = LaundryUpgradeManager::Existing();
    for (std::size_t i = 0; i < spawnList.size(); ++i) {
        StainContainer& room = spawnList[i];
        room.isRoomUnlocked = upgrades && upgrades->IsRoomUnlocked(room.roomId);
        // The unlock flag is set before this check, so a room beyond the end of the records is
        // still open for rolls and merely restores nothing.
        if (!room.isRoomUnlocked || i >= activeIndex.size()) continue;
        for (const int index : activeIndex[i].activeStainIdx) {
            // A stored text is not trusted: an index outside the room's stains, negative ones too, names none.
            if (index < 0 || index >= static_cast<int>(room.stainObj.size()) || !room.stainObj[index]) continue;
            Show(room.stainObj[index]);
        }
    }
    if (upgrades) {
        // Removing first keeps a single subscription when `Load` runs more than once.
        upgrades->OnRoomUnlocked.Remove(this);
        upgrades->OnRoomUnlocked.Add(this, &EventChanceSpawnStains::RoomUnlockedListener);
    }
}

// Works on the records alone and changes nothing in the scene. It applies the same index test as
// `Load`, so a record whose indices name no stain does not bring in its room.
std::vector<LaundryRoomIDEnum>
EventChanceSpawnStains::RoomsWithStains(const std::vector<StainSaveData>& activeIndex) const {
    std::vector<LaundryRoomIDEnum> rooms;
    for (std::size_t i = 0; i < spawnList.size() && i < activeIndex.size(); ++i) {
        const StainContainer& room = spawnList[i];
        const auto isShown = [&room](int index) {
            return index >= 0 && index < static_cast<int>(room.stainObj.size()) && room.stainObj[index];
        };
        if (std::ranges::any_of(activeIndex[i].activeStainIdx, isShown)) rooms.push_back(room.roomId);
    }
    return rooms;
}

void EventSpawnStainsManager::Describe(Fields& fields) {
    fields.Value("eventSpawnStain", eventSpawnStain);
    fields.Value("currentTier", currentTier);
}

std::vector<int> EventSpawnStainsManager::Save(int /*currTier*/) const { return {}; }

} // namespace quellora::events
