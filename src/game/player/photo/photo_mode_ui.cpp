/*
 * Runs the screen of photo mode: it starts and ends the free camera together with the menu, and
 * turns buttons and keys into a shot or a crouch. A shot hides the buttons, plays the flash and
 * then has PhotoModeScript capture and save, which shows the buttons again.
 */
#include "game/player/photo/photo_mode_ui.h"

#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/phone/smartphone_system.h"
#include "game/player/input/input_manager.h"
#include "game/player/photo/photo_mode_script.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(PhotoModeUI);

void PhotoModeUI::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("uiElements", uiElements);
    fields.Required("photoModeScript", photoModeScript);
    fields.Required("flashImg", flashImg);
    fields.Required("flashAnim", flashAnim);
    fields.Value("activeBtnColor", activeBtnColor);
    fields.Required("crouchBtnIcon", crouchBtnIcon);
    fields.Operation("OnClickCapture", &PhotoModeUI::OnClickCapture);
    fields.Operation("OnClickCrouchBtn", &PhotoModeUI::OnClickCrouchBtn);
}

void PhotoModeUI::OpenMenu() {
    // Also clears a flash that was cut short when the screen was last left.
    SetUIElements(true);
    UIScreen::OpenMenu();
    photoModeScript->StartPhotoMode();
    if (auto* phone = SmartphoneSystem::Existing()) phone->SetCanvas(false);
}

void PhotoModeUI::CloseMenu() {
    SetUIElements(false);
    photoModeScript->EndPhotoMode();
    UIScreen::CloseMenu();
    if (auto* phone = SmartphoneSystem::Existing()) phone->SetCanvas(true);
}

void PhotoModeUI::OnUpdate() {
    const InputManager& input = *InputManager::Instance();
    if (input.fireAction->WasPressedThisFrame()) OnClickCapture();
    if (input.fireAlternativeAction->WasPressedThisFrame()) OnClickCrouchBtn();
}

void PhotoModeUI::OnClickCapture() {
    // Hidden buttons mean that a shot is under way, so a second press is ignored until
    // SaveImageToGallery shows them again.
    if (!uiElements->IsActive()) return;
    SetUIElements(false);
    AudioManager::Instance()->PlaySFX("Camera Snapshot");
    flashImg->SetActive(true);
    flashAnim->AnimationOpen({}, {}, [this] {
        // The capture waits for both halves of the flash, opening and closing, and for its image
        // to be hidden.
        flashAnim->AnimationClose({}, {}, [this] {
            flashImg->SetActive(false);
            // The camera of a screen that was left during the flash is back at the player's eye.
            if (IsOpen()) photoModeScript->Capture();
        });
    });
}

void PhotoModeUI::OnClickCrouchBtn() { photoModeScript->ToggleCrouch(); }

void PhotoModeUI::SetUIElements(bool isShown) {
    uiElements->SetActive(isShown);
    // Hiding leaves the flash alone; OnClickCapture switches it on itself.
    if (isShown) flashImg->SetActive(false);
}

void PhotoModeUI::SetCrouched(bool isCrouched) {
    crouchBtnIcon->SetColor(isCrouched ? activeBtnColor : Color::White());
}

} // namespace quellora
