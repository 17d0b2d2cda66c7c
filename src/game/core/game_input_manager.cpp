#include "game/core/game_input_manager.h"

#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(GameInputManager);

void GameInputManager::Describe(Fields& fields) {
    fields.Value("OnStartTimelineCutscene", OnStartTimelineCutscene);
    fields.Value("OnStartDialogueCutscene", OnStartDialogueCutscene);
    fields.Operation("SetInTimelineCutscene", &GameInputManager::SetInTimelineCutscene);
    fields.Operation("SetInDialogueCutscene", &GameInputManager::SetInDialogueCutscene);
    fields.Operation("SetInUIPanel", &GameInputManager::SetInUIPanel);
}

void GameInputManager::SetInTimelineCutscene(bool value) {
    isInTimelineCutscene = value;
    SetHUDDisabled(value);
    ShowNotices(!value);
    if (value) OnStartTimelineCutscene.Invoke();
}

void GameInputManager::SetInDialogueCutscene(bool value) {
    isInDialogueCutscene = value;
    LockPlayer(value);
    SetHUDDisabled(value);
    ShowNotices(!value);
    if (value) OnStartDialogueCutscene.Invoke();
}

void GameInputManager::SetInUIPanel(bool value) {
    isInUIPanel = value;
    LockPlayer(value);
    SetHUDDisabled(value);
}

bool GameInputManager::IsHUDDisabled() const {
    // TODO(GameUIScreensManager): answer its IsHudDisabled.
    return false;
}

void GameInputManager::SetHUDDisabled([[maybe_unused]] bool value) {
    // TODO(GameUIScreensManager): SetHUD(!value, "default").
}

void GameInputManager::SetTopRightBtnsDisabled(bool value) {
    isTopRightBtnsDisabled = value;
    // TODO(GameUIScreensManager): show its top-right buttons, when it has them, exactly when value is false.
}

void GameInputManager::LockPlayer(bool locked) {
    PlayerScript* player = PlayerScript::Existing();
    if (!player) return;
    player->SetCursor(locked);
    player->SetLook(!locked);
    player->SetPlayerCanMove(!locked);
}

void GameInputManager::ShowNotices([[maybe_unused]] bool shown) {
    // TODO(PopupTextManager): SetActivePopUp(shown).
}

} // namespace quellora
