/*
 * Decides when obstacles start, while subclasses decide what they do. MachineUsed advances a
 * counter for each listed obstacle and, once enough uses have gathered, rolls against the chance
 * for the machine's tier. Delayed followers are armed and disarmed by type, and OnUpdate counts
 * them down and fires their event.
 */
#include "game/laundry/machines/obstacles/base_machine_obstacle_manager.h"

#include "engine/base/random.h"
#include "game/core/collections.h"
#include "game/events/incidents/event_manager.h"

namespace quellora {

void ObstacleChances::Describe(Fields& fields) {
    fields.Required("tier", tier);
    fields.Required("chances", chances);
}

void MachineObstacle::Describe(Fields& fields) {
    fields.Required("Type", Type);
    fields.Value("Chances", Chances);
    fields.Value("useToTrigger", useToTrigger);
    fields.Value("onObstacleTrigger", onObstacleTrigger);
}

void MachineObstacle::AddUseCounter(int tier) {
    // Uses made in peaceful mode or on a disabled day aren't counted at all, so they don't bring
    // the next roll closer.
    if (const auto* incidents = events::EventManager::Existing();
        incidents && (incidents->PeacefulMode || incidents->IsDisableForTheDay))
        return;
    if (++_useCounter < useToTrigger) return;
    const ObstacleChances* entry = FindBy(Chances, &ObstacleChances::tier, tier);
    if (!entry) return;
    // With useToTrigger at 3, two uses only count and the third rolls; the counter then restarts
    // whether the roll hits or misses. A roll is at least 1, so a chance of 0 never hits.
    if (Random().Range(1.0f, 100.0f) <= entry->chances) onObstacleTrigger.Invoke(Type);
    _useCounter = 0;
}

void FollowingObstacle::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Required("durationToTrigger", durationToTrigger);
    fields.Value("onTrigger", onTrigger);
}

void BaseMachineObstacleManager::Describe(Fields& fields) {
    fields.Value("obstacleList", obstacleList);
    fields.Value("followingObstacles", followingObstacles);
    fields.Operation("OnTrigger", &BaseMachineObstacleManager::OnTrigger);
}

void BaseMachineObstacleManager::MachineUsed(int tier) {
    for (MachineObstacle& obstacle : obstacleList) obstacle.AddUseCounter(tier);
}

void BaseMachineObstacleManager::AddFollowingObstacle(FollowingObstacleType type) {
    // Adding one that is already waiting restarts its full delay, and a type that isn't listed is
    // ignored.
    if (auto* following = GetFollowingObstacle(type)) following->_timer = following->durationToTrigger;
}

void BaseMachineObstacleManager::RemoveFollowingObstacle(FollowingObstacleType type) {
    if (auto* following = GetFollowingObstacle(type)) following->_timer = 0;
}

void BaseMachineObstacleManager::OnUpdate() {
    for (FollowingObstacle& following : followingObstacles) {
        if (following._timer <= 0) continue;
        // Clamping to exactly 0 makes the comparison below reliable, and the check above then
        // skips the entry, so it fires once for each time it is armed.
        following._timer = std::max(following._timer - Time().Delta(), 0.0f);
        if (following._timer == 0) following.onTrigger.Invoke();
    }
}

FollowingObstacle* BaseMachineObstacleManager::GetFollowingObstacle(FollowingObstacleType type) {
    return FindBy(followingObstacles, &FollowingObstacle::type, type);
}

} // namespace quellora
