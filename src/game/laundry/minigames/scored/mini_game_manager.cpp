#include "game/laundry/minigames/scored/mini_game_manager.h"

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

} // namespace quellora
