#pragma once

#include "game/ui/localization/language_text.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

struct ItemPrice;

/// An app of the PC's desktop. Its template is `ui/widgets/pc_app`, which brings the two pop-ups.
class PcAppScreen : public UIScreen {
public:
    void Describe(Fields& fields) override;

    void OpenMenu() override;
    void CloseMenu() override;
    /// Leaves the desktop open.
    void CloseUI() override { CloseMenu(); }
    /// Closes an open pop-up, or else the app.
    void BackBtnPressed() override;

protected:
    /// Fills the app each time it opens.
    virtual void Initialize() = 0;

    /// Opens the confirmation, whose text gets "{name}" and "{price}". False, with the no-money pop-up open instead,
    /// when the wallet is short.
    bool AskToBuy(const ItemPrice& price, const std::string& questionID, const std::string& nameID,
                  bool includeCurrencyName = true);
    bool IsPopupOpen() const { return _confirmPopup->IsOpen() || _noMoneyPopup->IsOpen(); }
    /// Closes the confirmation, the app and the PC, for a purchase that a cut-scene follows.
    void LeavePc();

    Ref<OpenClosePopUp> _confirmPopup;
    Ref<LanguageText> _confirmPopupText;
    Ref<OpenClosePopUp> _noMoneyPopup;
};

} // namespace quellora
