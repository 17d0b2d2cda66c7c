/*
 * Starts the wrench minigame on the repair at which the held wrench is aimed. The target hands the
 * shared manager its type, maximum score, result callbacks and room objects, and the wrench then
 * adds its own speed and score.
 */
#include "game/laundry/minigames/wrench/wrench_target.h"

#include "game/laundry/minigames/scored/mini_game_manager.h"

namespace quellora {

REGISTER_COMPONENT(TargetInteractPickableMinigame);
REGISTER_COMPONENT(InteractablePickableWithRaycastWrench);

void TargetInteractPickableMinigame::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("miniGameType", miniGameType);
    fields.Value("maxScore", maxScore);
    fields.Value("rotateValue", rotateValue);
    fields.Required("minigameCamera", minigameCamera);
    fields.Required("wrenchObject", wrenchObject);
    fields.Value("boltObject", boltObject);
    results.Describe(fields);
}

void TargetInteractPickableMinigame::Interacted(std::optional<int>) {
    MiniGameManager& manager = *MiniGameManager::Instance();
    manager.miniGameType = miniGameType;
    manager.Call();
    // Content that leaves the score at 0 gets the default, which the field then keeps for later
    // repairs.
    if (maxScore < 1) maxScore = kDefaultMaxScore;
    manager.SetMaxScore(maxScore);
    SetOutline(false);
    manager.SetEvent(results.Callbacks(*this));
    // Passes the whole target, from which the minigame takes the camera, wrench, bolt and angles.
    manager.SetWrenchEnvironment(*this);
}

void InteractablePickableWithRaycastWrench::Describe(Fields& fields) {
    InteractablePickableWithRaycastBaseClass::Describe(fields);
    fields.Value("speed", speed);
    fields.Value("score", score);
}

void InteractablePickableWithRaycastWrench::CheckRaycastAndInteract() {
    auto* target = dynamic_cast<TargetInteractPickableMinigame*>(aim.TargetOf(aim.Cast()));
    // The cast also gives null for a target of another kind, which this wrench leaves alone.
    if (!target) return;
    target->Interacted({});
    // Interacted sets the manager's minigame type and calls it, so the wrench's own values follow.
    MiniGameManager::Instance()->SetSpeed(speed);
    MiniGameManager::Instance()->SetValueScore(score);
}

} // namespace quellora
