/*
 * Relays set-up calls to the listed minigames whose own miniGameType equals the manager's current
 * one. The type therefore has to be set first, since each forwarding method filters the list
 * afresh when it is called. With no match the call has no effect.
 */
#include "game/laundry/minigames/scored/mini_game_manager.h"

#include "game/laundry/minigames/gym/gym_mini_game.h"
#include "game/laundry/minigames/wrench/wrench_mini_game.h"

namespace quellora {

REGISTER_COMPONENT(MiniGameManager);

void MiniGameManager::Describe(Fields& fields) {
    fields.Value("miniGameType", miniGameType);
    fields.Value("miniGameList", miniGameList);
}

void MiniGameManager::Call() {
    for (BaseMiniGame* game : OfActiveKind()) game->Call();
}

void MiniGameManager::SetEvent(const MiniGameCallbacks& callbacks) {
    for (BaseMiniGame* game : OfActiveKind()) game->SetEvent(callbacks);
}

void MiniGameManager::SetMaxScore(int score) {
    for (BaseMiniGame* game : OfActiveKind()) game->SetMaxScore(score);
}

void MiniGameManager::SetValueScore(float score) {
    for (BaseMiniGame* game : OfActiveKind()) game->SetValueScore(score);
}

void MiniGameManager::SetSpeed(float speed) {
    for (BaseMiniGame* game : OfActiveKind()) game->SetSpeed(speed);
}

void MiniGameManager::SetTimer(float timer) {
    for (BaseMiniGame* game : OfActiveKind()) game->InitTime(timer);
}

// A game must have both the active type and the WrenchMiniGame class to get the target, so while
// another kind is active the target reaches no game.
void MiniGameManager::SetWrenchEnvironment(const TargetInteractPickableMinigame& target) {
    for (WrenchMiniGame* game : OfActiveKind<WrenchMiniGame>()) game->SetWrench(target);
}

void MiniGameManager::SetGymEnvironment(const GymStation& station) {
    for (GymMiniGame* game : OfActiveKind<GymMiniGame>()) game->SetGym(station);
}

} // namespace quellora
