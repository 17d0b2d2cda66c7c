#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Pedestrian;
class PedestrianSystemManager;

/// One point of a pedestrians' loop. Its entity carries a trigger and the tag "Waypoint".
class Waypoint final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Spawns a pedestrian here, unless the loop is full.
    void Instatiate_Pedestrian();
    /// Where a pedestrian that is here goes next; null at an open end.
    Waypoint* GetNextWaypoint(Pedestrian& pedestrian);
    /// This point, unless it is a stop that is taken or not drawn; then the first one after it that will do.
    Waypoint* GetNextWaypointOrStop(Pedestrian& pedestrian);
    float PedestrianStopDur() const;
    void RemoveStoppedPed() { currStoppedPedestrian = nullptr; }
    bool IsStopPoint() const { return canPedestrianStopHere; }

    Ref<PedestrianSystemManager> manager;
    Ref<Waypoint> nextWaypoint;
    bool IsTeleport = false;
    bool isSpawnPoint = false;
    bool isInitialSpawnPoint = false;
    bool canPedestrianStopHere = false;
    /// Percent.
    float pedestrianStopChance = 0;
    /// Seconds, from and to.
    Vec2 pedestrianStopRandomDur{0};
    Ref<Pedestrian> currStoppedPedestrian;
};

} // namespace quellora
