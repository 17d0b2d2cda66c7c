#include "game/laundry/minigames/scored/on_trigger_interact_mini_game.h"

#include "game/laundry/minigames/scored/mini_game_manager.h"

namespace quellora {

REGISTER_COMPONENT(OnTriggerInteractMiniGame);

void OnTriggerInteractMiniGame::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("miniGameType", miniGameType);
    fields.Value("OnPerfect", OnPerfect);
    fields.Value("OnSuccess", OnSuccess);
    fields.Value("OnFailed", OnFailed);
    fields.Value("OnCancelled", OnCancelled);
}

void OnTriggerInteractMiniGame::OnExecute() {
    MiniGameManager* manager = MiniGameManager::Instance();
    manager->miniGameType = miniGameType;
    manager->Call();
    manager->SetEvent(ResultCallbacks());
}

MiniGameCallbacks OnTriggerInteractMiniGame::ResultCallbacks() {
    const auto raising = [trigger = Ref<OnTriggerInteractMiniGame>(this)](const Event<>& event) {
        return [trigger, &event] {
            if (trigger) event.Invoke();
        };
    };
    return {raising(OnPerfect), raising(OnSuccess), raising(OnFailed), raising(OnCancelled)};
}

} // namespace quellora
