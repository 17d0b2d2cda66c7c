#pragma once

#include "engine/navigation/nav_queries.h"
#include "engine/scene/component.h"

class dtPathCorridor;

namespace quellora {

/// Walks its entity, whose origin is at its feet, over the navigation mesh. Enabling it snaps the entity onto the
/// mesh; disabling it forgets the path and leaves the entity alone. It brings a kinematic Rigidbody with it, so that
/// the entity's collider sets off triggers.
class NavAgent final : public Component {
public:
    NavAgent();
    ~NavAgent() override;
    void Describe(Fields& fields) override;

    float speed = 1.5f;
    /// Degrees a second; 0 leaves the rotation alone.
    float angularSpeed = 480.0f;
    float acceleration = 12.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.3f;
    /// From 0 to 99. Of two that meet, the one with the higher number gives way.
    int avoidancePriority = 50;
    /// Without it the agent neither avoids nor is avoided.
    bool avoidsOthers = true;
    /// Stands still but keeps the path.
    bool isStopped = false;

    /// Plans at once, unless that is the destination already. An unreachable one is approached as near as can be.
    /// False, with no path left, when the agent is disabled or either end is far from the mesh.
    bool SetDestination(Vec3 point);
    /// Heads for the path's end from where the agent stands. False for an invalid path.
    bool SetPath(const NavPath& path);
    void ResetPath();
    /// Puts the entity on the mesh near the point and forgets the path. With no mesh there, it is put on the point
    /// itself and the answer is false.
    bool Warp(Vec3 point);

    /// Until it has arrived.
    bool HasPath() const { return hasPath; }
    Vec3 Destination() const { return destination.value_or(Position()); }
    Vec3 Velocity() const { return velocity; }

private:
    friend class Crowd;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    /// Finds its place again after the mesh changed or someone else moved the entity.
    void CatchUp();
    bool Locate(Vec3 point);
    bool Plan();
    void Walk(float seconds);
    Vec3 Steer(Vec3 wish, float remaining, float seconds);
    /// Whether the floor runs on that far that way.
    bool HasFloorTowards(Vec3 direction, float distance) const;
    bool RouteCrossesFurniture() const;
    void Place(Vec3 position);

    std::unique_ptr<dtPathCorridor> corridor;
    std::optional<Vec3> destination;
    NavPathStatus status = NavPathStatus::Invalid;
    Vec3 velocity;
    /// Where the entity was when the agent last looked.
    Vec3 knownPosition;
    int meshVersion = 0;
    bool hasStarted = false;
    bool needsSnap = false;
    bool isOnMesh = false;
    bool hasPath = false;
    float secondsToShortcut = 0.0f;
    float secondsHeldUp = 0.0f;
    float secondsOfPushingOn = 0.0f;
    /// The side by which it passes what holds it up while it walks on.
    float passingSide = 0.0f;
};

} // namespace quellora
