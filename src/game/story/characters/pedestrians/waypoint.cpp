/*
 * Spawns pedestrians at one point of the loop and chooses where each goes next, by following the
 * nextWaypoint links past stops that are taken or not drawn. A chosen stop is claimed at once
 * through currStoppedPedestrian, and stays taken until that is cleared.
 */
#include "game/story/characters/pedestrians/waypoint.h"

#include "engine/base/random.h"
#include "game/core/object_pool_manager.h"
#include "game/story/characters/pedestrians/pedestrian.h"
#include "game/story/characters/pedestrians/pedestrian_system_manager.h"

namespace quellora {

REGISTER_COMPONENT(Waypoint);

void Waypoint::Describe(Fields& fields) {
    fields.Value("manager", manager);
    fields.Value("nextWaypoint", nextWaypoint);
    fields.Value("IsTeleport", IsTeleport);
    fields.Value("isSpawnPoint", isSpawnPoint);
    fields.Value("isInitialSpawnPoint", isInitialSpawnPoint);
    fields.Value("canPedestrianStopHere", canPedestrianStopHere);
    fields.Value("pedestrianStopChance", pedestrianStopChance);
    fields.Value("pedestrianStopRandomDur", pedestrianStopRandomDur);
    fields.Value("currStoppedPedestrian", currStoppedPedestrian);
    fields.Operation("Instatiate_Pedestrian", &Waypoint::Instatiate_Pedestrian);
    fields.Operation("RemoveStoppedPed", &Waypoint::RemoveStoppedPed);
}

void Waypoint::Instatiate_Pedestrian() {
    if (!manager || !manager->CanSpawnPedi()) return;
    Entity* spawned = ObjectPoolManager::Instance()->SpawnFromPool(
        manager->GetRandomPedestrianStringPath(),
        {.localPos = Position(), .localEularAngle = entity->Euler(), .localScale = Vec3(1)});
    if (!spawned) return;
    spawned->SetParent(manager->Parent(), true);
    auto* pedestrian = spawned->Get<Pedestrian>();
    if (!pedestrian) return;
    // Set before Spawned, so the pedestrian already has its target when it starts. This may
    // already claim a stop for it.
    pedestrian->target = GetNextWaypoint(*pedestrian);
    pedestrian->Spawned();
    manager->PedestrianSpawned(*pedestrian);
}

Waypoint* Waypoint::GetNextWaypoint(Pedestrian& pedestrian) {
    // From a teleport point the pedestrian is put straight onto the next one, and the search then
    // starts there.
    if (IsTeleport && nextWaypoint) pedestrian.MoveTo(nextWaypoint->Position());
    if (!nextWaypoint) return nullptr;
    return nextWaypoint->GetNextWaypointOrStop(pedestrian);
}

Waypoint* Waypoint::GetNextWaypointOrStop(Pedestrian& pedestrian) {
    // Once round the loop at most: where every point is a stop that is taken, the search ends where it began.
    Waypoint* point = this;
    do {
        if (!point->canPedestrianStopHere) return point;
        if (!point->currStoppedPedestrian && Random().Range(0, 100) <= point->pedestrianStopChance) {
            // Claimed when chosen and not on arrival, so two pedestrians never head for the same
            // free stop.
            point->currStoppedPedestrian = &pedestrian;
            return point;
        }
        // An open end: no point is left that will do.
        if (!point->nextWaypoint) return nullptr;
        point = point->nextWaypoint;
    } while (point != this);
    // Handed back without a claim, so whoever holds this stop keeps it.
    return this;
}

float Waypoint::PedestrianStopDur() const {
    return Random().Range(pedestrianStopRandomDur.x, pedestrianStopRandomDur.y);
}

} // namespace quellora
