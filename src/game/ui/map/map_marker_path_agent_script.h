#pragma once

#include "engine/scene/component.h"

namespace quellora {

class NavAgent;
class ParticleSystem;
class QuestMarkableScript;
struct QuestNPC;

/// The path guide: an unseen walker that sets out from just before the player and leaves sparks along the route.
class MapMarkerPathAgentScript final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Sets out from the player again and again. Nothing starts for a place that cannot be reached.
    void StartShowingDirection(const QuestNPC& quest, QuestMarkableScript& markable);
    /// Walks only once, unless the target moves.
    void StartShowingDirection(Entity& destination, bool isMoving);
    void StopShowingDirection();

private:
    void OnUpdate() override;
    void SetOut(Vec3 destination);
    void Restart();
    Routine KeepHeadingForTarget();
    std::optional<Vec3> GetQuestTargetMarkable() const;
    void WarpToPlayer();
    bool IsWorthShowing() const;
    void SetParticles(bool on);

    Ref<NavAgent> nmAgent;
    Ref<Entity> particleParent;
    float continousSetDestinationDelay = 0.5f;
    float restartFromPlayerDelay = 3;
    float restartInFrontOfPlayerDistance = 3;
    /// Kept between the starting point and whatever is in front of the player.
    float restartInFrontOfPlayerMinDistance = 0.5f;
    /// Along the route; nearer targets get no sparks.
    float minDistToTargetToShowMarker = 5;

    Vec3 target;
    bool isTargetMoving = false;
    float timer = 0;
    Ref<Entity> targetedTransform;
    /// Quests are shared data that lasts the whole run.
    const QuestNPC* targetedQuest = nullptr;
    Ref<QuestMarkableScript> targetMarkable;
    RoutineId heading{};
};

} // namespace quellora
