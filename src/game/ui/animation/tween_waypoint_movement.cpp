/*
 * Moves an entity from stop to stop in a closed round. Enabling puts it on the first stop and
 * starts a leg, and the end of each leg starts the next.
 */
#include "engine/scene/component.h"
#include "engine/scene/entity_tweens.h"
#include "game/ui/animation/tween_animation_data.h"

namespace quellora {

/// A stop on a round, and how the leg that leaves it is travelled.
struct Waypoint {
    void Describe(Fields& fields) {
        fields.Required("target", target);
        fields.Value("alsoRotateToTarget", alsoRotateToTarget);
        fields.Value("duration", duration);
        fields.Value("easing", easing);
    }

    Ref<Entity> target;
    bool alsoRotateToTarget = true;
    float duration = 0;
    TweenEaseType easing = TweenEaseType::easeInOutSine;
};

/// Carries its entity round the waypoints for as long as it is enabled.
class TweenWaypointMovement final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("waypoints", waypoints); }

private:
    // Each enabling begins the round anew at stop 0, wherever the entity was when it was disabled.
    // An empty list leaves it in place.
    void OnEnable() override {
        if (waypoints.empty()) return;
        currWaypointIdx = 0;
        entity->SetPose(waypoints[0].target->Position(), waypoints[0].target->Rotation());
        Move();
    }

    void OnDisable() override { CancelTweens(entity); }

    void Move() {
        const Waypoint& currWaypoint = waypoints[currWaypointIdx];
        // The index moves on before the leg runs, so it names the stop being approached. With
        // three stops it goes 1, 2, 0. Duration, easing and rotation still come from the stop
        // being left.
        currWaypointIdx = (currWaypointIdx + 1) % waypoints.size();
        const Waypoint& nextWaypoint = waypoints[currWaypointIdx];
        const Ease ease = ToEase(currWaypoint.easing);
        if (currWaypoint.alsoRotateToTarget) {
            TweenRotation(this, entity, nextWaypoint.target->Rotation(), currWaypoint.duration).Eased(ease);
        }
        // Only the position tween continues the chain; a callback on the rotation too would start
        // two legs at once. The target's position is taken as the leg begins.
        TweenPosition(this, entity, nextWaypoint.target->Position(), currWaypoint.duration)
            .Eased(ease)
            .OnComplete([this] { Move(); });
    }

    std::vector<Waypoint> waypoints;
    size_t currWaypointIdx = 0;
};

REGISTER_COMPONENT(TweenWaypointMovement);

} // namespace quellora
