/*
 * Opens and closes the minigame panel and moves the view between the player and the table's
 * camera. ShowUI stores the look angles, starts the blend and calls back once the opening
 * animation is over. CloseUI gives back camera and input, while HideUI only takes the panel away.
 * isMinigameCameraActive stays true until the blend back has ended, and
 * TableMinigame::StartMinigame does not begin a run before then, so a new run cannot overwrite
 * viewOnEntering too early.
 */
#include "game/laundry/minigames/table/table_minigame_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_input_manager.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/player.h"
#include "game/player/player_script.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {
namespace {

/// Below 1, so that the first pieces move the bar the most.
constexpr float kProgressExponent = 0.7f;

} // namespace

void TableMinigameUI::Describe(Fields& fields) {
    fields.Required("UIObject", UIObject);
    fields.Required("exitButton", exitButton);
    fields.Required("thumbsUpVisual", thumbsUpVisual);
    fields.Required("progressSlider", progressSlider);
    fields.Required("countIndicator", countIndicator);
    fields.Required("thumbsUpAnim", thumbsUpAnim);
    fields.Required("uiCanvas", uiCanvas);
    fields.Required("HUD", HUD);
}

void TableMinigameUI::ResetUI() {
    Cancel(thumbsUpEnd);
    thumbsUpVisual->SetActive(false);
}

void TableMinigameUI::ShowUI(Entity* minigameCamera, std::function<void()> onUIShow) {
    isMinigameCameraActive = true;
    if (Player* player = Player::Instance()) viewOnEntering = player->smoothLook->ViewAngles();
    ResetUI();
    // The routine is kept so that leaving can stop it.
    blend = StartRoutine(BlendTo(minigameCamera));
    EnableGameInput(false);
    UIObject->SetActive(true);
    DisableHUD(false);
    uiCanvas->AnimationOpen({}, {}, [this, onUIShow = std::move(onUIShow)] {
        // The last piece of the previous run may have taken the exit button away, so it is given
        // back here.
        DisableExitButton(false);
        onUIShow();
    });
}

Routine TableMinigameUI::BlendTo(Ref<Entity> minigameCamera) {
    if (PlayerScript* player = PlayerScript::Existing()) player->SetDialogueCam(true);
    // The dialogue camera must show the player's view for a frame, or it would cut to the table.
    co_await EndOfFrame();
    minigameCamera->SetActive(true);
}

void TableMinigameUI::HideUI() {
    uiCanvas->AnimationClose({}, {}, [this] { UIObject->SetActive(false); });
}

void TableMinigameUI::CloseUI(Entity* minigameCamera) {
    DeactivateMinigameCamera(minigameCamera);
    EnableGameInput(true);
}

void TableMinigameUI::RestorePlayerView() const {
    Player* player = Player::Instance();
    if (player && viewOnEntering) player->smoothLook->RestoreViewAngles(*viewOnEntering);
}

void TableMinigameUI::DeactivateMinigameCamera(Entity* minigameCamera) {
    // If the player leaves within the first frame, the waiting routine would otherwise switch the
    // table's camera on after it has been switched off below.
    StopRoutine(blend);
    // The rig blends back to the view that the player had at the table, whatever turned the look meanwhile.
    RestorePlayerView();
    // Remembered for the delayed step, so that the look is released there only if this exit was to
    // hold it.
    const bool holdsLook = !ReturnLookSource().empty();
    if (PlayerScript* player = PlayerScript::Existing()) {
        if (holdsLook) player->SetLook(false, ReturnLookSource());
        player->SetDialogueCamDefaultBlendDur(_cameraTweeningDur);
    }
    minigameCamera->SetActive(false);
    // The wait equals the blend duration set above, so the dialogue camera stays on until the view
    // is back. The flag is cleared before the player check, because without that no further run
    // could start.
    After(_cameraTweeningDur, [this, holdsLook] {
        isMinigameCameraActive = false;
        // Restored a second time, since the look may have turned during the blend.
        RestorePlayerView();
        viewOnEntering.reset();
        PlayerScript* player = PlayerScript::Existing();
        if (!player) return;
        player->SetDialogueCam(false);
        player->ResetDialogueCamDefaultBlendDur();
        if (holdsLook) player->SetLook(true, ReturnLookSource());
    });
}

void TableMinigameUI::EnableGameInput(bool enable) {
    GameInputManager* context = GameInputManager::Instance();
    context->SetInUIPanel(!enable);
    if (!enable) {
        context->isEscapeDisabled = true;
        return;
    }
    // Not before this frame's updates are over, or the key that left the minigame would also pause the game.
    After(0, [] { GameInputManager::Instance()->isEscapeDisabled = false; });
}

void TableMinigameUI::DisableHUD(bool value) { value ? HUD->AnimationClose() : HUD->AnimationOpen(); }

void TableMinigameUI::ShowThumsUp(float duration) {
    thumbsUpVisual->SetActive(true);
    thumbsUpAnim->AnimationOpen();
    // A timer left from an earlier call would close this thumbs-up too soon.
    Cancel(thumbsUpEnd);
    thumbsUpEnd =
        After(duration, [this] { thumbsUpAnim->AnimationClose({}, {}, [this] { thumbsUpVisual->SetActive(false); }); });
}

void TableMinigameUI::UpdateClothesCount(int current, int required) {
    countIndicator->SetText(fmt::format("{}/{}", current, required));
    // With 4 pieces the bar goes to about 0.38, 0.62, 0.82 and 1. Testing for 0 first also keeps a
    // count of 0/0 from being divided.
    progressSlider->SetFillAmount(current == 0 ? 0 : std::pow(float(current) / float(required), kProgressExponent));
}

} // namespace quellora
