#include "game/ui/screens/ui_screen.h"

#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(UIScreen);

void UIScreen::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Operation("CloseUI", &UIScreen::CloseUI);
}

void UIScreen::CloseUI() {
    if (auto* screens = GameUIScreensManager::Existing()) screens->CloseCurrOpenedScreen();
}

} // namespace quellora
