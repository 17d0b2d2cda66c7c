#pragma once

#include "game/ui/screens/ui_screen.h"

namespace quellora {

class Image;
class PhotoModeScript;

/// The buttons and the flash of photo mode. There is no cursor in it, so each button has a key too.
class PhotoModeUI final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;
    void CloseMenu() override;

    void OnClickCapture();
    void OnClickCrouchBtn();
    /// Showing them also ends the flash.
    void SetUIElements(bool isShown);
    void SetCrouched(bool isCrouched);

private:
    void OnUpdate() override;

    Ref<Entity> uiElements;
    Ref<PhotoModeScript> photoModeScript;
    Ref<Image> flashImg;
    Ref<AnimationOpenClose> flashAnim;
    Color activeBtnColor;
    Ref<Image> crouchBtnIcon;
};

} // namespace quellora
