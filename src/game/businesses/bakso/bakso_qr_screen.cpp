/*
 * Opens the stall's poster as a full-size screen and closes it again, both by way of
 * GameUIScreensManager.
 */
#include "game/businesses/bakso/bakso_qr_screen.h"

#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(BaksoQRScreenInteractScript);
REGISTER_COMPONENT(BaksoQRScreenUI);

void BaksoQRScreenInteractScript::Describe(Fields& fields) { TriggerEventBaseClass::Describe(fields); }

void BaksoQRScreenInteractScript::OnExecute() {
    // During the tutorial the player gets a notice and no screen opens.
    if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
    GameUIScreensManager::Instance()->OpenBaksoQRScreen();
}

void BaksoQRScreenUI::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Operation("CloseUI", &BaksoQRScreenUI::CloseUI);
}

// The back button ends here too, so both ways out close the manager's current screen.
void BaksoQRScreenUI::CloseUI() { GameUIScreensManager::Instance()->CloseCurrOpenedScreen(); }

} // namespace quellora
