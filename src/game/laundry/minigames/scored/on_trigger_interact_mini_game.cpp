/*
 * Sets the manager's active kind, starts its games and then hands them callbacks made from this
 * trigger's results. The kind is written first because Call and SetEvent both filter by it.
 */
#include "game/laundry/minigames/scored/on_trigger_interact_mini_game.h"

#include "game/laundry/minigames/scored/mini_game_manager.h"

namespace quellora {

REGISTER_COMPONENT(OnTriggerInteractMiniGame);

void OnTriggerInteractMiniGame::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("miniGameType", miniGameType);
    results.Describe(fields);
}

void OnTriggerInteractMiniGame::OnExecute() {
    MiniGameManager* manager = MiniGameManager::Instance();
    manager->miniGameType = miniGameType;
    manager->Call();
    manager->SetEvent(results.Callbacks(*this));
}

} // namespace quellora
