/*
 * Runs one app on the PC's desktop, together with its confirmation and no-money pop-ups. Opening
 * resets the pop-ups, opens the screen, lets the derived app fill itself and then tells the
 * desktop, if there is one; closing tells the desktop too. AskToBuy only asks: the purchase itself
 * is left to whoever handles the answer.
 */
#include "game/ui/screens/pc_app_screen.h"

#include "game/core/game_manager.h"
#include "game/items/item_price.h"
#include "game/phone/pc/pc_op_screen.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

void PcAppScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("_confirmPopup", _confirmPopup);
    fields.Required("_confirmPopupText", _confirmPopupText);
    fields.Required("_noMoneyPopup", _noMoneyPopup);
}

void PcAppScreen::OpenMenu() {
    _confirmPopup->SetActive(false);
    _noMoneyPopup->SetActive(false);
    UIScreen::OpenMenu();
    Initialize();
    if (auto* desktop = GetInParent<PcOpScreen>()) desktop->OpenApp(this);
}

void PcAppScreen::CloseMenu() {
    UIScreen::CloseMenu();
    if (auto* desktop = GetInParent<PcOpScreen>()) desktop->CloseApp();
}

void PcAppScreen::BackBtnPressed() {
    // Each press closes one layer, the confirmation before the no-money pop-up.
    if (_confirmPopup->IsActiveAndNotAnimating()) return _confirmPopup->CloseMenu();
    if (_noMoneyPopup->IsActiveAndNotAnimating()) return _noMoneyPopup->CloseMenu();
    CloseUI();
}

bool PcAppScreen::AskToBuy(const ItemPrice& price, const std::string& questionID, const std::string& nameID,
                           bool includeCurrencyName) {
    const GameManager& game = *GameManager::Instance();
    // Exact money is enough: at a price of 50, a wallet of 50 gets the question and one of 49 the
    // refusal.
    if (game.GetCurrency(price.moneyType) < price.BuyPrice()) {
        _noMoneyPopup->OpenMenu();
        return false;
    }
    _confirmPopup->OpenMenu();
    _confirmPopupText->SetStringIDText(
        questionID, {{"{name}", LanguageLibraryManager::GetText(nameID)},
                     {"{price}", game.GetFormattedCurrency(price.moneyType, price.BuyPrice(), includeCurrencyName)}});
    return true;
}

void PcAppScreen::LeavePc() {
    _confirmPopup->CloseMenu();
    CloseMenu();
    // The desktop is switched off at once, and must not show the end of these animations when it next opens.
    SetActive(false);
    // The base version is named because this class's own CloseUI closes only the app and would
    // leave the PC open.
    UIScreen::CloseUI();
}

} // namespace quellora
