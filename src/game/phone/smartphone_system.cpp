/*
 * Raises and lowers the player's phone and switches the game round it: movement, look, cursor,
 * hotbar, hands and on-screen controls. A toggle starts an animation, and the animation's
 * callback, OnOpened or OnClosed, does the second half of the work; isAnimating is set from the
 * one to the other and refuses a new open or close in between. Whether the phone is open is read
 * from the animated entity's active flag. Two tutorial steps gate it: the toggle waits for
 * Story0-13, and closing waits for Story0-14.
 */
#include "game/phone/smartphone_system.h"

#include "game/core/audio/audio_manager.h"
#include "game/phone/player_hand_calling_script.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/story/chapters/tutorial_ui_blocker_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {
namespace {

constexpr std::string_view kSource = "phone";

// False for any step once the tutorial is over, so the gates below bind only during it.
bool IsTutorialBefore(std::string_view step) { return QuestManager::InTutorial() && !QuestManager::IsClaimed(step); }

// The cursor takes the opposite flag from movement, look and hotbar. Each call passes kSource, so
// a hold and its release name the same holder.
void HoldPlayer(bool isHeld) {
    PlayerScript& player = *PlayerScript::Instance();
    player.SetPlayerCanMove(!isHeld, kSource);
    player.SetLook(!isHeld, kSource);
    player.SetCursor(isHeld, kSource);
    GameUIScreensManager::Instance()->SetHotbar(!isHeld, kSource);
}

void ShowMobileControls(bool isShown) {
    if (Entity* controls = GameUIScreensManager::Instance()->mobileControls) controls->SetActive(isShown);
}

void PutNoteAway() { PlayerScript::Instance()->playerHandCallScript->AnimEventDoneNote(); }

} // namespace

REGISTER_COMPONENT(SmartphoneSystem);

void SmartphoneSystem::Describe(Fields& fields) {
    fields.Required("phoneCanvas", phoneCanvas);
    fields.Required("phoneUiAnim", phoneUiAnim);
    fields.Required("smartphoneUi", smartphoneUi);
    fields.Required("closeSmartphoneBtnCanvas", closeSmartphoneBtnCanvas);
    fields.Required("incomingCallRingSfx", incomingCallRingSfx);
    fields.Operation("OpenCloseSmartphone", &SmartphoneSystem::OpenCloseSmartphone);
    fields.Operation("CloseSmartphone", &SmartphoneSystem::CloseSmartphone);
    fields.Operation("BackBtnPressed", &SmartphoneSystem::BackBtnPressed);
}

void SmartphoneSystem::OnCreate() {
    SceneInstance::OnCreate();
    phoneUiAnim->SetActive(false);
    closeSmartphoneBtnCanvas->SetActive(false);
}

bool SmartphoneSystem::IsSmartphoneOpen() const { return phoneUiAnim->GetEntity()->IsActiveSelf(); }

void SmartphoneSystem::OpenCloseSmartphone() {
    if (IsTutorialBefore("Story0-13")) return ShowNotice("finish-tutorial-first");
    IsSmartphoneOpen() ? CloseSmartphone() : OpenSmartphone();
}

void SmartphoneSystem::OpenSmartphone() {
    if (isAnimating || IsSmartphoneOpen()) return;
    HoldPlayer(true);
    RefreshRedNotifIncomingCall();
    isAnimating = true;
    // IsSmartphoneOpen turns true here, before the rise begins, and stays true until OnClosed
    // clears the flag.
    phoneUiAnim->SetActive(true);
    phoneUiAnim->AnimationOpen({}, {}, [this] { OnOpened(); });
    PlayerScript::Instance()->pickupScript->AnimHandDown();
    AudioManager::Instance()->PlaySFX("Tablet Open");
    ShowMobileControls(false);
}

void SmartphoneSystem::OnOpened() {
    isAnimating = false;
    if (!QuestManager::InTutorial()) TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialEveryMinute);
    closeSmartphoneBtnCanvas->SetActive(true);
    smartphoneUi->OpenMenu();
    // Once the reward is claimed, nothing would lift the guidance again.
    if (IsTutorialBefore("Story0-14")) SetGuided(true);
}

void SmartphoneSystem::CloseSmartphone() {
    // With Story0-13 claimed but Story0-14 not, the toggle opens the phone, OnOpened turns the
    // guidance on, and this test then keeps the phone up until the second step is claimed.
    if (isAnimating || !IsSmartphoneOpen() || IsTutorialBefore("Story0-14")) return;
    // The player is freed as the fall begins, while the mobile controls come back only in
    // OnClosed.
    HoldPlayer(false);
    if (isGuided) SetGuided(false);
    isAnimating = true;
    phoneUiAnim->AnimationClose({}, {}, [this] { OnClosed(); });
    PutNoteAway();
    AudioManager::Instance()->PlaySFX("Tablet Close");
    PlayerScript::Instance()->pickupScript->AnimHandUp();
    closeSmartphoneBtnCanvas->SetActive(false);
}

void SmartphoneSystem::OnClosed() {
    isAnimating = false;
    phoneUiAnim->SetActive(false);
    // The call app closes only now, so a call under way lasts until the phone is down.
    smartphoneUi->CloseUI();
    PutNoteAway();
    ShowMobileControls(true);
}

void SmartphoneSystem::SetGuided(bool guided) {
    isGuided = guided;
    const InputManager& input = *InputManager::Instance();
    for (InputAction* action : {input.menuInputAction, input.closeMenuAction, input.tutorialCollectionAction}) {
        action->SetEnabled(!guided);
    }
    TutorialUIBlockerScript& blocker = *smartphoneUi->tutorialUIBlocker;
    guided ? blocker.ActivateBlocker(TutorialUIBlockerIDEnum::PhoneChallengeAppBtn) : blocker.DeactivateBlocker();
}

void SmartphoneSystem::BackBtnPressed() {
    // Backing out of the app would leave the guidance pointing at a button that is gone.
    if (isGuided) return;
    // The phone closes only when no app was open to take the press.
    if (!smartphoneUi->PressBackBtn()) CloseSmartphone();
}

void SmartphoneSystem::RefreshRedNotifIncomingCall() {
    // The badge shows in every state of the call app but Idle. Closing that app leaves an
    // unanswered call ringing, so the state can already be Ringing when the phone is raised.
    smartphoneUi->phoneCallRedNotification->SetActive(!smartphoneUi->phonePanel->IsIncomingCallAvailable());
}

} // namespace quellora
