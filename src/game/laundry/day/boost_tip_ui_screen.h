#pragma once

#include "game/ui/screens/ui_screen.h"

namespace quellora {

class Button;
class LanguageText;

/// Offers doubled tips for the coming shift. Each of its three choices opens the shop; going back does not.
class BoostTipUiScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;

    void OnClickClose();
    void OnClickUseBtn();
    void OnClickAdsBtn();
    void SetVisualBoostTipOn(bool isOn) { boostTipStatus->SetActive(isOn); }

private:
    static void GrantBoost();

    Ref<LanguageText> boostTipCounterText;
    Ref<Button> useBtn;
    /// Takes the keys' focus when there is no boost in stock to use.
    Ref<Button> skipBtn;
    /// On the HUD.
    Ref<Entity> boostTipStatus;
};

} // namespace quellora
