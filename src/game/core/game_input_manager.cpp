/*
 * Records what holds the player's attention and passes each change on to the player's holds, the
 * HUD and the notices. The HUD and the notices may be absent, in which case the flag still changes
 * and that step is skipped. Start events are raised last, so their listeners find flags and locks
 * already in place.
 */
#include "game/core/game_input_manager.h"

#include "game/player/player_holds.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(GameInputManager);

void GameInputManager::Describe(Fields& fields) {
    fields.Value("OnStartTimelineCutscene", OnStartTimelineCutscene);
    fields.Value("OnStartDialogueCutscene", OnStartDialogueCutscene);
    fields.Operation("SetInTimelineCutscene", &GameInputManager::SetInTimelineCutscene);
    fields.Operation("SetInDialogueCutscene", &GameInputManager::SetInDialogueCutscene);
    fields.Operation("SetInUIPanel", &GameInputManager::SetInUIPanel);
}

// Does not call LockPlayer, unlike the dialogue and the panel.
void GameInputManager::SetInTimelineCutscene(bool value) {
    isInTimelineCutscene = value;
    SetHUDDisabled(value);
    ShowNotices(!value);
    if (value) OnStartTimelineCutscene.Invoke();
}

void GameInputManager::SetInDialogueCutscene(bool value) {
    // Has to read the old flag before it is overwritten. Clearing it when no dialogue was running
    // keeps the earlier time.
    if (isInDialogueCutscene && !value) dialogueCutsceneEndedAt = Time().RealNow();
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
    const auto* screens = GameUIScreensManager::Existing();
    // Without a screens manager the HUD counts as enabled.
    return screens && screens->IsHudDisabled();
}

void GameInputManager::SetHUDDisabled(bool value) {
    if (auto* screens = GameUIScreensManager::Existing()) screens->SetHUD(!value);
}

void GameInputManager::SetTopRightBtnsDisabled(bool value) {
    // Stored even when there are no buttons to switch.
    isTopRightBtnsDisabled = value;
    const auto* screens = GameUIScreensManager::Existing();
    if (screens && screens->topRightButtons) screens->topRightButtons->SetActive(!value);
}

void GameInputManager::LockPlayer(bool locked) { HoldPlayerWithCursor(locked); }

void GameInputManager::ShowNotices(bool shown) {
    if (auto* notices = PopupTextManager::Existing()) notices->SetActivePopUp(shown);
}

} // namespace quellora
