#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;
class NavAgent;
class PedestrianSystemManager;
class Waypoint;
struct NavPath;

/// A passer-by who walks a loop of waypoints. It walks on the navigation mesh when it has an agent, and
/// otherwise straight ahead, turning towards its target and keeping its feet on the ground.
class Pedestrian final : public Component {
public:
    enum class MovementType { WALK, RUN };

    static constexpr float CONTINOUS_SET_DEST_DELAY = 1;
    static constexpr float TWEEN_TO_IDLE_POS = 0.25f;

    void Describe(Fields& fields) override;

    void Spawned();
    void SetDestinationToTarget(Waypoint* to, bool isRunning);
    /// False when the agent refuses the path; nothing else changes then.
    bool SetNavPath(Waypoint* to, const NavPath& path, bool isRunning);
    void StopMoving();
    void SnapToPosition(const Entity& place, Vec3 posOffset);
    void TeleportToPos(const Entity& place);
    /// Puts it there, through the agent when that is on.
    void MoveTo(Vec3 position);
    void RotateToFaceDirection(const Entity& positionToFace);
    /// Once until the next spawn: out of the loop's count, and back to the pool.
    void DestroyPedestrian(PedestrianSystemManager& pedestrianSystem);
    void EnableNavAgentAvoidance();
    void DisableNavAgentAvoidance();

    NavAgent* NMAgent() const { return _nmAgent; }
    /// The pause at a stop, while it lasts.
    bool IsPausing() const;

    MovementType movementType = MovementType::WALK;
    Ref<Waypoint> target;
    float walkSpeed = 0.2f;
    float runSpeed = 0.2f;
    float rotationSpeed = 1;
    bool isDestroyed = false;
    bool isMoving = true;
    Event<> onPedestrianSpawned;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

    void ReachWaypoint(Waypoint& waypoint);
    void StopAt(Waypoint& stop);
    void SetMoveState(int state);
    /// The stops that it holds are free again, and its pause is over.
    void LeaveStops(PedestrianSystemManager& pedestrianSystem);
    Routine ContinousSetDestination();
    Routine GroundCheck();

    bool _randomMovementType = false;
    LayerMask layerForGroundCheck = LayerMask::All();
    Ref<Entity> feetPos;
    Ref<NavAgent> _nmAgent;
    Ref<Animator> _anim;
    RoutineId setDestinationRoutine{};
    TweenId stopPause{};
};

} // namespace quellora
