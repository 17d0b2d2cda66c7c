/*
 * Guides the player to a quest target or an entity by sending a particle-trailing navigation agent
 * ahead of them. Either StartShowingDirection overload settles the target and calls SetOut, which
 * warps the agent to the player and starts the routine that keeps steering it. OnUpdate
 * periodically refreshes a quest or moving target and sends the agent out again. The target field
 * links the two: OnUpdate writes it and the routine reads it on its next pass.
 */
#include "game/ui/map/map_marker_path_agent_script.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/queries.h"
#include "engine/render/effects/particle_system.h"
#include "game/player/player_script.h"
#include "game/story/quests/quest_markable_script.h"
#include "game/story/quests/quest_npc.h"

namespace quellora {
namespace {

std::optional<Vec3> GetPosOnNavMesh(Vec3 point) { return SampleNavMesh(Flat(point) + kUp, 10); }

// The path is empty when there is no player or the player has no point on the mesh.
NavPath PathFromPlayer(Vec3 to) {
    const PlayerScript* player = PlayerScript::Existing();
    const std::optional<Vec3> from = player ? GetPosOnNavMesh(player->Position()) : std::nullopt;
    return from ? CalculatePath(*from, to) : NavPath();
}

} // namespace

REGISTER_COMPONENT(MapMarkerPathAgentScript);

void MapMarkerPathAgentScript::Describe(Fields& fields) {
    fields.Required("nmAgent", nmAgent);
    fields.Required("particleParent", particleParent);
    fields.Value("continousSetDestinationDelay", continousSetDestinationDelay);
    fields.Value("restartFromPlayerDelay", restartFromPlayerDelay);
    fields.Value("restartInFrontOfPlayerDistance", restartInFrontOfPlayerDistance);
    fields.Value("restartInFrontOfPlayerMinDistance", restartInFrontOfPlayerMinDistance);
    fields.Value("minDistToTargetToShowMarker", minDistToTargetToShowMarker);
}

void MapMarkerPathAgentScript::StartShowingDirection(const QuestNPC& quest, QuestMarkableScript& markable) {
    targetedQuest = &quest;
    // Must be set before GetQuestTargetMarkable is called, which takes its position from here.
    targetMarkable = &markable;
    targetedTransform = nullptr;
    if (const std::optional<Vec3> place = GetQuestTargetMarkable()) {
        SetOut(*place);
    } else {
        targetedQuest = nullptr;
    }
}

void MapMarkerPathAgentScript::StartShowingDirection(Entity& destination, bool isMoving) {
    targetedTransform = &destination;
    targetedQuest = nullptr;
    isTargetMoving = isMoving;
    if (const std::optional<Vec3> place = GetPosOnNavMesh(destination.Position())) SetOut(*place);
}

void MapMarkerPathAgentScript::StopShowingDirection() {
    SetParticles(false);
    nmAgent->SetEnabled(false);
    SetActive(false);
}

void MapMarkerPathAgentScript::SetOut(Vec3 destination) {
    SetActive(true);
    nmAgent->SetEnabled(true);
    timer = 0;
    // Stored before Restart, because IsWorthShowing measures the path to it.
    target = destination;
    Restart();
    // Ends the loop of an earlier call, so that only one steers the agent.
    StopRoutine(heading);
    heading = StartRoutine(KeepHeadingForTarget());
}

Routine MapMarkerPathAgentScript::KeepHeadingForTarget() {
    while (true) {
        nmAgent->SetDestination(target);
        co_await Seconds(continousSetDestinationDelay);
    }
}

void MapMarkerPathAgentScript::OnUpdate() {
    timer += Time().Delta();
    if (!nmAgent->IsEnabled() || timer < restartFromPlayerDelay) return;
    timer = 0;
    if (targetedQuest) {
        const std::optional<Vec3> place = GetQuestTargetMarkable();
        if (!place) {
            // The quest target can no longer be reached, so the periodic restarts end. The agent
            // keeps its last target.
            targetedQuest = nullptr;
            return;
        }
        target = *place;
    } else if (isTargetMoving && targetedTransform) {
        // If the entity is off the mesh for now, the last known place is kept.
        target = GetPosOnNavMesh(targetedTransform->Position()).value_or(target);
    } else {
        // A fixed destination is set out for once and not restarted from the player.
        return;
    }
    Restart();
}

void MapMarkerPathAgentScript::Restart() {
    // Off during the jump, or the sparks would draw a line back to the player.
    SetParticles(false);
    WarpToPlayer();
    SetParticles(IsWorthShowing());
}

std::optional<Vec3> MapMarkerPathAgentScript::GetQuestTargetMarkable() const {
    const std::optional<Vec3> place = targetMarkable ? GetPosOnNavMesh(targetMarkable->Position()) : std::nullopt;
    // A place counts only if a path leads to it from the player, not merely because it lies on the
    // mesh.
    return place && PathFromPlayer(*place) ? place : std::nullopt;
}

void MapMarkerPathAgentScript::WarpToPlayer() {
    const PlayerScript* player = PlayerScript::Existing();
    if (!player) return;
    float distance = restartInFrontOfPlayerDistance;
    if (const RaycastHit hit = player->GetRaycastHitInFrontOfPlayer(distance, false); hit.collider) {
        // Stops short of an obstacle, and never goes behind the player: with a margin of 0.5, a
        // hit 2 away gives 1.5, and one 0.3 away gives 0.
        distance =
            std::max(glm::length(Flat(hit.point - player->Position())) - restartInFrontOfPlayerMinDistance, 0.0f);
    }
    nmAgent->Warp(player->Position() + player->GetEntity()->Forward() * distance);
}

bool MapMarkerPathAgentScript::IsWorthShowing() const {
    if (targetedQuest && !targetedQuest->IsQuestAvailableTime()) return false;
    const NavPath path = PathFromPlayer(target);
    // A missing path still shows the trail; only a known path shorter than the minimum hides it,
    // as the player is then close enough.
    return !path || path.Length() >= minDistToTargetToShowMarker;
}

void MapMarkerPathAgentScript::SetParticles(bool on) {
    for (ParticleSystem* system : particleParent->GetAllInChildren<ParticleSystem>(true)) {
        if (on) {
            system->Play();
        } else {
            system->Stop();
        }
    }
}

} // namespace quellora
