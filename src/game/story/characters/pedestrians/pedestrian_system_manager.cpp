/*
 * Keeps a loop of waypoints stocked with pooled pedestrians and takes them back when the player
 * leaves. Initialize registers the pools and sorts the waypoints into two lists, one for the start
 * and one for the countdown in OnUpdate. The countdown, the initial batch and the spawner volume
 * all end in Waypoint::Instatiate_Pedestrian, which checks the limit and reports back through
 * PedestrianSpawned. Count and list must move together, since CanSpawnPedi goes by the count while
 * DespawnAllPeds walks the list.
 */
#include "game/story/characters/pedestrians/pedestrian_system_manager.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/scene/templates.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool_manager.h"
#include "game/player/controller/player.h"
#include "game/save/offline_data_manager.h"
#include "game/story/characters/pedestrians/pedestrian.h"
#include "game/story/characters/pedestrians/waypoint.h"

#include <fmt/format.h>

namespace quellora {
namespace {

constexpr int kPoolStartSize = 5;
constexpr float kNewWaypointStep = 5;
constexpr float kSightHeight = 1;
constexpr float kRespawnDelay = 1;

// Reads the setting at each call, so a change takes effect at the next check and not in the middle
// of a countdown.
bool IsComplexityLow() { return OfflineDataManager::Instance()->global.npcComplexity == 0; }

} // namespace

REGISTER_COMPONENT(PedestrianSystemManager);
REGISTER_COMPONENT(PedestrianSpawner);

void PedestrianSystemManager::Describe(Fields& fields) {
    fields.Value("spawnType", spawnType);
    fields.Value("timeDelayMin", timeDelayMin);
    fields.Value("timeDelayMax", timeDelayMax);
    fields.Value("time", time);
    fields.Value("waypoint", waypoint);
    fields.Value("pedestrianPrefabPath", pedestrianPrefabPath);
    fields.Value("maxSpawnLimit", maxSpawnLimit);
    fields.Value("waypointObjects", waypointObjects);
    fields.Value("PedestrianParent", PedestrianParent);
    fields.Value("layerMaskForRaycast", layerMaskForRaycast);
    fields.Operation("Initialize", &PedestrianSystemManager::Initialize);
    fields.Operation("DespawnAllPeds", &PedestrianSystemManager::DespawnAllPeds);
    fields.Operation("PlayerEnterArea", &PedestrianSystemManager::PlayerEnterArea);
    fields.Operation("PlayerExitArea", &PedestrianSystemManager::PlayerExitArea);
    fields.Operation("GetWaypoints", &PedestrianSystemManager::GetWaypoints);
    fields.Operation("AddWaypoint", &PedestrianSystemManager::AddWaypoint);
    fields.Operation("RemoveLastWaypoint", &PedestrianSystemManager::RemoveLastWaypoint);
}

void PedestrianSystemManager::OnStart() {
    // Holds OnUpdate back until Initialize has filled the lists it draws from.
    canSpawn = false;
    // A loop whose list was not gathered takes its children, in order.
    if (waypointObjects.empty()) GetWaypoints();
    for (const Ref<Waypoint>& point : waypointObjects) {
        if (point && !point->manager) point->manager = this;
    }
    GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
}

void PedestrianSystemManager::Initialize() {
    if (IsComplexityLow()) {
        canSpawn = false;
        return;
    }
    canSpawn = true;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (const std::string& name : pedestrianPrefabPath) {
        Entity* original = FindTemplate(name);
        // Pools are looked up by prefab name, so a prefab that another loop has already registered
        // keeps its one pool.
        if (original && !pools->IsPoolExists(name)) pools->RegisterPool(name, original, kPoolStartSize);
    }
    time = Random().Range(timeDelayMin, timeDelayMax);

    // Initialize is also offered as an operation and may run again; without the clearing, each
    // point would be listed twice.
    spawnPointWaypoints.clear();
    initialSpawnWaypoints.clear();
    for (const Ref<Waypoint>& point : waypointObjects) {
        // A stop point is in neither list, even when it is marked as a spawn point.
        if (!point || point->IsStopPoint()) continue;
        if (point->isSpawnPoint) spawnPointWaypoints.push_back(point);
        if (point->isInitialSpawnPoint) initialSpawnWaypoints.push_back(point);
    }
    if (Player* body = Player::Instance()) player = body->GetEntity();
    // Comes after the lists are filled, because it walks one of them and then counts as done.
    SpawnInitialPedestriant();
}

void PedestrianSystemManager::SpawnInitialPedestriant() {
    // Initialize and PlayerEnterArea both come here; the flag lets the first batch spawn once,
    // until DespawnAllPeds clears it.
    if (hasInitialized) return;
    hasInitialized = true;
    if (IsComplexityLow()) return;
    // Walks a copy, so the loop stays valid if a spawn leads to the list being filled again.
    for (const Ref<Waypoint>& point : std::vector(initialSpawnWaypoints)) {
        if (point) point->Instatiate_Pedestrian();
    }
}

void PedestrianSystemManager::OnUpdate() {
    if (spawnType != SpawnType::AUTO || !canSpawn) return;
    time -= Time().Delta();
    if (time > 0) return;
    // Drawn anew before the spawn is tried, so a full loop waits a whole delay too. With 3 and 5,
    // the next try comes 3 to 5 seconds later.
    time = Random().Range(timeDelayMin, timeDelayMax);
    InstantiateAutoPedestrian();
}

// Draws a line between the two at one fixed world height, so a point at (4, 0, 7) is tested from
// (4, 1, 7). Any hit in the mask means hidden. Triggers are ignored, or the waypoints' own would
// block the view. Without a player the answer is false, and the point counts as in sight.
bool PedestrianSystemManager::IsHiddenFromPlayer(const Waypoint& point) const {
    if (!player) return false;
    const Vec3 from{point.Position().x, kSightHeight, point.Position().z};
    const Vec3 to{player->Position().x, kSightHeight, player->Position().z};
    return Linecast(from, to, layerMaskForRaycast, Triggers::Ignore).has_value();
}

void PedestrianSystemManager::InstantiateAutoPedestrian() {
    if (spawnPointWaypoints.empty()) return;
    const int picked = Random().Index(spawnPointWaypoints);
    Waypoint* chosen = spawnPointWaypoints[picked];
    if (!IsHiddenFromPlayer(*chosen)) {
        // Each other point is tested at most once, in random order. With three points and the
        // visible 1 picked, the order may be 2, 0; if 2 is hidden it is taken and 0 is never
        // tested.
        std::vector<Waypoint*> others;
        for (int i = 0; i < static_cast<int>(spawnPointWaypoints.size()); ++i) {
            if (i != picked && spawnPointWaypoints[i]) others.push_back(spawnPointWaypoints[i]);
        }
        Random().Shuffle(others);
        // With every point in sight the first pick stands.
        for (Waypoint* other : others) {
            if (IsHiddenFromPlayer(*other)) {
                chosen = other;
                break;
            }
        }
    }
    if (chosen) chosen->Instatiate_Pedestrian();
}

// Called by the waypoint once the pedestrian is set up, so a failed spawn never uses up a place
// under the limit.
void PedestrianSystemManager::PedestrianSpawned(Pedestrian& spawnedPed) {
    ++curPedestiansSpawnedAmount;
    currSpawnedPedestrians.push_back(&spawnedPed);
}

// Expects one call for each PedestrianSpawned: the count drops whether or not the pedestrian is in
// the list.
void PedestrianSystemManager::DespawnPedestrian(Pedestrian& despawnedPed) {
    --curPedestiansSpawnedAmount;
    std::erase_if(currSpawnedPedestrians, [&](const Ref<Pedestrian>& living) { return living.Get() == &despawnedPed; });
}

void PedestrianSystemManager::DespawnAllPeds() {
    hasInitialized = false;
    // Walks a copy, since DespawnPedestrian erases from this list while pedestrians are being sent
    // back.
    for (const Ref<Pedestrian>& living : std::vector(currSpawnedPedestrians)) {
        if (living) living->DestroyPedestrian(*this);
    }
    for (const Ref<Waypoint>& point : waypointObjects) {
        // Frees the stops as well; one that stayed taken would be passed over by the next
        // pedestrians.
        if (point) point->RemoveStoppedPed();
    }
}

void PedestrianSystemManager::PlayerEnterArea() {
    // The player may enter before the game is ready, so both steps wait for that.
    GameManager::WaitUntilInitialize(this, [this] {
        SpawnInitialPedestriant();
        canSpawn = !IsComplexityLow();
    });
}

void PedestrianSystemManager::PlayerExitArea() {
    DespawnAllPeds();
    // Stops the countdown in OnUpdate only; Waypoint::Instatiate_Pedestrian goes by the limit and
    // not by this flag.
    canSpawn = false;
}

std::string PedestrianSystemManager::GetRandomPedestrianStringPath() const {
    if (pedestrianPrefabPath.empty()) return {};
    return pedestrianPrefabPath[Random().Index(pedestrianPrefabPath)];
}

// Takes direct children only, in hierarchy order, and leaves their nextWaypoint links as they are.
void PedestrianSystemManager::GetWaypoints() {
    waypointObjects.clear();
    for (Entity* child : entity->Children()) {
        if (auto* point = child->Get<Waypoint>()) waypointObjects.push_back(point);
    }
}

// Keeps the loop closed: with 1 and 2 in place, adding 3 links 2 to 3 and 3 back to 1. The very
// first point stands at the manager and links to itself. Later ones are placed 5 units along world
// z from the last and take over its rotation.
void PedestrianSystemManager::AddWaypoint() {
    if (!waypoint) return;
    Waypoint* last = waypointObjects.empty() ? nullptr : waypointObjects.back().Get();
    const Vec3 at = last ? last->Position() + Vec3(0, 0, kNewWaypointStep) : Position();
    const Quat facing = last ? last->GetEntity()->Rotation() : entity->Rotation();
    Entity* made = Instantiate(waypoint, at, facing);
    made->SetParent(entity, true);
    made->SetName(fmt::format("{}", waypointObjects.size() + 1));
    auto* point = made->Get<Waypoint>();
    if (!point) point = made->Add<Waypoint>();
    if (last) last->nextWaypoint = point;
    point->nextWaypoint = waypointObjects.empty() ? point : waypointObjects.front().Get();
    point->manager = this;
    waypointObjects.push_back(point);
}

void PedestrianSystemManager::RemoveLastWaypoint() {
    if (waypointObjects.size() == 2) {
        LogError("Not allowed to destroy first two waypoints.");
        return;
    }
    if (waypointObjects.empty()) return;
    if (Waypoint* last = waypointObjects.back()) last->GetEntity()->Destroy();
    waypointObjects.pop_back();
    // Closes the loop again: after 3 is removed from 1, 2, 3, point 2 leads back to 1.
    if (!waypointObjects.empty() && waypointObjects.back())
        waypointObjects.back()->nextWaypoint = waypointObjects.front();
}

void PedestrianSpawner::Describe(Fields& fields) {
    fields.Value("instantiatePediOnEnter", instantiatePediOnEnter);
    fields.Value("destroyPediOnExit", destroyPediOnExit);
    fields.Value("afterKillSpawnPedi", afterKillSpawnPedi);
    fields.Required("pediSystemManager", pediSystemManager);
    fields.Operation("InstantiatePediOnRandomInTriggerWaypoint",
                     &PedestrianSpawner::InstantiatePediOnRandomInTriggerWaypoint);
}

void PedestrianSpawner::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("Waypoint")) return;
    auto* point = other.GetEntity()->Get<Waypoint>();
    if (!point) return;
    if (instantiatePediOnEnter) point->Instatiate_Pedestrian();
    // Remembered even when the loop was full and nothing spawned, so that a later respawn can use
    // it.
    inTriggerWaypoints.push_back(point);
}

void PedestrianSpawner::OnTriggerExit(Collider& other) {
    if (other.HasTag("Waypoint")) {
        std::erase_if(inTriggerWaypoints,
                      [&](const Ref<Waypoint>& point) { return point.Get() == other.GetEntity()->Get<Waypoint>(); });
        return;
    }
    if (!other.HasTag("Pedestrian") || !destroyPediOnExit) return;
    auto* pedestrian = other.GetEntity()->Get<Pedestrian>();
    if (!pedestrian || !pediSystemManager) return;
    pedestrian->DestroyPedestrian(*pediSystemManager);
    // The replacement comes a second later at a waypoint inside the volume, and the limit is
    // checked then.
    if (afterKillSpawnPedi) After(kRespawnDelay, [this] { InstantiatePediOnRandomInTriggerWaypoint(); });
}

void PedestrianSpawner::InstantiatePediOnRandomInTriggerWaypoint() {
    // Destroyed waypoints go first, so the index below can only pick a living one.
    std::erase_if(inTriggerWaypoints, [](const Ref<Waypoint>& point) { return !point; });
    if (inTriggerWaypoints.empty()) return;
    // Never at the one that came in last.
    const int count = static_cast<int>(inTriggerWaypoints.size());
    // The upper bound is left out: with three points the draw is 0 or 1. A single point is taken
    // directly, as the range would be empty.
    const int chosen = count == 1 ? 0 : Random().Range(0, count - 1);
    inTriggerWaypoints[chosen]->Instatiate_Pedestrian();
}

} // namespace quellora
