#pragma once

#include "engine/scene/component.h"

namespace quellora {

class NavAgent;
class NPCAnimatorControllerScript;
struct NavPath;

/// How somebody goes somewhere.
struct Gait {
    bool isRunning = false;
    bool isRandomAnim = true;
    int notRandomAnimType = 0;
};

inline constexpr Gait kCarryingGait{.isRandomAnim = false, .notRandomAnimType = 1};

/// The intervals and distances in which one kind of walker differs from another.
struct WalkRules {
    /// The route is planned anew this often, since furniture and rooms change meanwhile.
    float rerouteSeconds = 4;
    /// How often CheckArrival looks; 0 is every frame.
    float arrivalCheckSeconds = 0.5f;
    float arrivalDistance = 1;
};

/// A way laid out in the scene, from its first corner to its last, for a walker that is told to follow it.
class WalkingRoute final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Invalid when it has no corners, or one of them is gone.
    NavPath Path() const;
    bool IsRunning() const { return isRunning; }

private:
    std::vector<Ref<Entity>> corners;
    bool isRunning = false;
};

/// Base of everyone who is sent from place to place. Its entity needs a NavAgent and an NPCAnimatorControllerScript.
/// A subclass that overrides Describe or OnCreate calls this one's.
class WalkingCharacter : public Component {
public:
    static constexpr float kSnapSeconds = 0.25f;

    void Describe(Fields& fields) override;

    void SetDestinationToTarget(Vec3 point, Gait gait = {});
    /// Follows a ready path and never plans anew. False when the agent refuses it.
    bool SetNavPath(Vec3 point, const NavPath& path, Gait gait = {});
    /// Towards the route's last corner, at its pace.
    bool SetNavPath(const WalkingRoute& route);
    void StopMoving(bool isSitting = false, bool isRandomIdleAnim = true, int notRandomAnimType = 0);
    /// Glides onto the place, and turns its way. `offset` is in the place's own axes.
    void SnapToPosition(const Entity& place, Vec3 offset = Vec3(0), float seconds = kSnapSeconds);
    void TeleportToPos(const Entity& place);
    void RotateToFaceDirection(const Entity& other);
    void DisableNavAgentAvoidance();
    /// With a random priority, so that of two who meet one gives way.
    void EnableNavAgentAvoidance();

    NavAgent* NMAgent() const;

    float walkSpeed = 1.75f;
    float runSpeed = 3;

protected:
    enum class Measure { InSpace, OnGround };

    explicit WalkingCharacter(WalkRules rules) : rules(rules) {}

    void OnCreate() override;

    /// For a walking state's update. True when a look is due and finds the target near.
    bool CheckArrival(Measure measure);
    void StopRerouting() { StopRoutine(setDestinationRoutine); }

    Vec3 target{0};
    Ref<NavAgent> nmAgent;
    Ref<NPCAnimatorControllerScript> anim;

private:
    Routine ContinousSetDestinationNMAgent();
    void PlayGait(Gait gait);

    WalkRules rules;
    RoutineId setDestinationRoutine{};
    float secondsSinceArrivalCheck = 0;
};

} // namespace quellora
