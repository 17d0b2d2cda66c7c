/*
 * Runs the phone's calls as a state machine. A dialled number goes from Idle through Dialing, and
 * an incoming call through Ringing, to TriggerCallEffect, which plays a sound or a dialogue, or
 * declines when no contact was found. Enter makes each change of state and restarts the timer that
 * OnUpdate measures the stages with. OnClickHangup is the one way back to Idle. In between,
 * currCalling points into one of the two contact lists, or is null for a number that reaches
 * nobody.
 */
#include "game/phone/smartphone_phone_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/delivery/quest_tutorial_delivery_laundry.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/phone/player_hand_calling_script.h"
#include "game/phone/smartphone_system.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/player_script.h"
#include "game/story/chapters/side/side_stories.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

constexpr float kDeclinedSeconds = 2;
// How long a call lasts when its sound is not found.
constexpr float kSilentCallSeconds = 2;
// A dialogue ends its call through its own callback. This is set far beyond a normal dialogue so
// that the timer in OnUpdate does not cut it off first.
constexpr float kUntilTheDialogueEnds = 9999;

PlayerHandCallingScript& Hand() { return *PlayerScript::Instance()->playerHandCallScript; }

} // namespace

REGISTER_COMPONENT(SmartphonePhoneScreen);

void CallNumberEffectsContainer::Describe(Fields& fields) {
    fields.Value("number", number);
    fields.Required("contactNameStringId", contactNameStringId);
    fields.Value("contactIcon", contactIcon);
    fields.Value("effectType", effectType);
    fields.Value("effectId", effectId);
    fields.Value("availableWhenThisQuestComplete", availableWhenThisQuestComplete);
    fields.Value("unavailableWhenThisQuestComplete", unavailableWhenThisQuestComplete);
    fields.Value("completeAboveQuestWhenDialogueEnds", completeAboveQuestWhenDialogueEnds);
}

// The two quests form a window: the contact answers from the claim of the first until the claim of
// the second. With no first quest the window is open from the start.
bool CallNumberEffectsContainer::IsReachable() const {
    return (availableWhenThisQuestComplete.empty() || QuestManager::IsClaimed(availableWhenThisQuestComplete)) &&
           !QuestManager::IsClaimed(unavailableWhenThisQuestComplete);
}

void SmartphonePhoneScreen::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Required("keypadPanel", keypadPanel);
    fields.Required("callPanel", callPanel);
    fields.Required("playerCallingPanel", playerCallingPanel);
    fields.Required("receivingCallPanel", receivingCallPanel);
    fields.Required("enteredNumberText", enteredNumberText);
    fields.Required("eraseBtn", eraseBtn);
    fields.Required("callingContactName", callingContactName);
    fields.Required("callingContactIcon", callingContactIcon);
    fields.Required("callingUnknownIcon", callingUnknownIcon);
    fields.Required("callingStatDialing", callingStatDialing);
    fields.Required("callingStatDeclined", callingStatDeclined);
    fields.Required("callingStatInCall", callingStatInCall);
    fields.Required("dialingSFX", dialingSFX);
    fields.Required("dialingRandomDur", dialingRandomDur);
    fields.Required("callSfxAudioSource", callSfxAudioSource);
    fields.Required("dialogScript", dialogScript);
    fields.Required("transparentBlocker", transparentBlocker);
    fields.Value("holdingHand", holdingHand);
    fields.Value("numberEffectsList", numberEffectsList);
    fields.Value("incomingCallEffectsList", incomingCallEffectsList);
    fields.Operation("OnClickNumberBtn", &SmartphonePhoneScreen::OnClickNumberBtn);
    fields.Operation("EnterNumber", &SmartphonePhoneScreen::EnterNumber);
    fields.Operation("OnClickEraseBtn", &SmartphonePhoneScreen::OnClickEraseBtn);
    fields.Operation("OnClickCallBtn", &SmartphonePhoneScreen::OnClickCallBtn);
    fields.Operation("OnClickHangup", &SmartphonePhoneScreen::OnClickHangup);
    fields.Operation("IncomingCall", &SmartphonePhoneScreen::IncomingCall);
    fields.Operation("OnClickIncomingPickupBtn", &SmartphonePhoneScreen::OnClickIncomingPickupBtn);
    fields.Operation("OnClickIncomingDeclineBtn", &SmartphonePhoneScreen::OnClickIncomingDeclineBtn);
    fields.Operation("ShowAnimTakeNote", &SmartphonePhoneScreen::ShowAnimTakeNote);
    fields.Operation("AcceptOrderDelivery", &SmartphonePhoneScreen::AcceptOrderDelivery);
    fields.Operation("RejectOrderDelivery", &SmartphonePhoneScreen::RejectOrderDelivery);
    fields.Operation("QuestKidCall", &SmartphonePhoneScreen::QuestKidCall);
}

void SmartphonePhoneScreen::CheckContent() {
    // Both lists are checked, since ShowContact shows a contact's name by its id for either kind
    // of call.
    for (const auto* contacts : {&numberEffectsList, &incomingCallEffectsList}) {
        for (const auto& contact : *contacts) LanguageLibraryManager::CheckId(contact.contactNameStringId, *this);
    }
}

void SmartphonePhoneScreen::OpenMenu() {
    OpenClosePopUp::OpenMenu();
    EnterNumber({});
    // A call may already be ringing when the screen opens, so the panels are drawn from the state
    // and not reset to the keypad.
    ShowState();
}

void SmartphonePhoneScreen::CloseMenu() {
    OpenClosePopUp::CloseMenu();
    // A ringing call goes on after the screen is closed and can be picked up later. Any other call
    // ends with the screen.
    if (state != State::Ringing) OnClickHangup();
}

void SmartphonePhoneScreen::BackBtnPressed() {
    // The back button is ignored while dialling or talking. From Ringing it closes the screen and
    // the phone keeps ringing; from Declined it also hangs up.
    if (state != State::InCall && state != State::Dialing) CloseMenu();
}

void SmartphonePhoneScreen::EnterNumber(const std::string& number) {
    // Digits beyond the limit are dropped, so a longer number is cut and not refused.
    enteredNumber = number.substr(0, PHONE_NUMBER_INPUT_LIMIT);
    enteredNumberText->SetText(enteredNumber);
    eraseBtn->SetActive(!enteredNumber.empty());
}

void SmartphonePhoneScreen::OnClickEraseBtn() {
    if (!enteredNumber.empty()) EnterNumber(enteredNumber.substr(0, enteredNumber.size() - 1));
}

void SmartphonePhoneScreen::OnClickCallBtn() {
    if (enteredNumber.empty() || state != State::Idle) return;
    // Several contacts may share a number with different quest windows; the first one reachable
    // now takes the call.
    const auto found = std::find_if(numberEffectsList.begin(), numberEffectsList.end(), [this](const auto& contact) {
        return contact.number == enteredNumber && contact.IsReachable();
    });
    // Points into numberEffectsList, so that list must not change during a call. Null is a valid
    // result: the phone still dials and then shows the call as declined.
    currCalling = found == numberEffectsList.end() ? nullptr : &*found;
    dialingDur = Random().Range(dialingRandomDur.x, dialingRandomDur.y);
    ShowContact();
    Enter(State::Dialing);
    Hand().ShowAnimTakeCall();
}

void SmartphonePhoneScreen::OnClickHangup() {
    // Makes a repeated hang-up harmless, for instance when the screen closes after the call has
    // already ended.
    if (state == State::Idle) return;
    // The hand takes the phone on dialling or picking up, not while it rings, so a call that was
    // never picked up has nothing to put away.
    if (state != State::Ringing) Hand().ShowAnimDoneCall();
    currCalling = nullptr;
    transparentBlocker->SetActive(false);
    callSfxAudioSource->SetActive(false);
    EnterNumber({});
    Enter(State::Idle);
}

void SmartphonePhoneScreen::IncomingCall(const std::string& callerId) {
    // The search runs from the back, so of several contacts with this id the last one counts.
    // Unlike for dialled numbers, the quest window is not tested.
    const auto caller = std::find_if(incomingCallEffectsList.rbegin(), incomingCallEffectsList.rend(),
                                     [&](const auto& contact) { return contact.contactNameStringId == callerId; });
    // A call that comes while another is under way is dropped, not queued. So is one from an
    // unknown caller or from a contact without a number.
    if (state != State::Idle || caller == incomingCallEffectsList.rend() || caller->number.empty()) return;
    currCalling = &*caller;
    ShowContact();
    Enter(State::Ringing);
    ShowNotice("popup-incoming-call");
}

void SmartphonePhoneScreen::OnClickIncomingPickupBtn() {
    if (state != State::Ringing) return;
    Hand().ShowAnimTakeCall();
    DeliveryLaundrySystem* delivery = DeliveryLaundrySystem::Existing();
    // When the delivery service is not the one calling, the contact's own effect runs without
    // substitutes or follow-up.
    if (!delivery || !delivery->IsCalling()) return TriggerCallEffect();
    if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(2)) lesson->AcceptCallQ2();
    LanguageText::Substitutes substitutes;
    for (auto& [key, text] : delivery->CallSubstitutes()) substitutes.emplace_back(key, text);
    TriggerCallEffect(
        [] {
            // Looked up again instead of captured, because the service may be gone by the time the
            // dialogue ends.
            if (auto* service = DeliveryLaundrySystem::Existing()) service->DoneCall();
        },
        std::move(substitutes));
}

void SmartphonePhoneScreen::OnClickIncomingDeclineBtn() {
    // The service hears of the refusal before the hang-up clears the call. NextDayResetState comes
    // through here too, so a call left ringing overnight counts as declined.
    if (auto* delivery = DeliveryLaundrySystem::Existing(); delivery && delivery->IsCalling()) delivery->DeclineCall();
    OnClickHangup();
}

void SmartphonePhoneScreen::AcceptOrderDelivery() {
    if (auto* delivery = DeliveryLaundrySystem::Existing()) delivery->AcceptOrder();
}

void SmartphonePhoneScreen::RejectOrderDelivery() {
    if (auto* delivery = DeliveryLaundrySystem::Existing()) delivery->RejectOrder();
}

// Ends a ringing call only; the other states are left as they are.
void SmartphonePhoneScreen::NextDayResetState() {
    if (state == State::Ringing) OnClickIncomingDeclineBtn();
}

void SmartphonePhoneScreen::ShowAnimTakeNote() { Hand().ShowAnimTakeNote(); }

void SmartphonePhoneScreen::QuestKidCall() {
    if (auto* phone = SmartphoneUIScript::Existing()) phone->CloseUI();
    // Goes on only between the claims of the two quests, so a repeated call cannot complete the
    // second one again. The phone is closed in either case.
    if (!QuestManager::IsClaimed("missing-kid-6") || QuestManager::IsClaimed("missing-kid-7")) return;
    if (auto* kid = StoryReferenceManager::GetStoryInstance<QuestMissingBlackEyedKidSceneInstance>())
        kid->StartAndAutoCompleteQuest("missing-kid-7");
}

void SmartphonePhoneScreen::OnUpdate() {
    // The hand drawn with the phone gives way while the calling hand is in view, so the two do not
    // show together.
    SetAllActive(holdingHand, !Hand().IsInView());
    timer += Time().Delta();
    // Returns at once, because the call has entered a new state and its timer has been restarted.
    if (state == State::Dialing && timer >= dialingDur) return TriggerCallEffect();
    if (state == State::Declined && timer >= kDeclinedSeconds) return OnClickHangup();
    if (state != State::InCall) return;

    // Whole seconds, rounded down: 75.8 becomes 75 and shows as "01:15". Minutes are not split
    // into hours, so 3600 seconds show as "60:00".
    const int seconds = static_cast<int>(timer);
    callingStatInCall->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    if (timer >= callEffectDur) OnClickHangup();
}

// OnUpdate no longer runs once the screen is disabled, so the hand is brought back here in case
// the last frame had hidden it.
void SmartphonePhoneScreen::OnDisable() { SetAllActive(holdingHand, true); }

// The state is set first, because the panels, the ringing sound and the red mark are refreshed
// after it. Setting the ringing here on each change means that leaving Ringing by any route
// silences it.
void SmartphonePhoneScreen::Enter(State next) {
    state = next;
    timer = 0;
    ShowState();
    SmartphoneSystem& phone = *SmartphoneSystem::Instance();
    phone.incomingCallRingSfx->SetActive(state == State::Ringing);
    phone.RefreshRedNotifIncomingCall();
}

// Derives the panels from the state alone, so it can be called at any time and OpenMenu can reuse
// it.
void SmartphonePhoneScreen::ShowState() {
    keypadPanel->SetActive(state == State::Idle);
    callPanel->SetActive(state != State::Idle);
    receivingCallPanel->SetActive(state == State::Ringing);
    playerCallingPanel->SetActive(state != State::Ringing);
    callingStatDialing->SetActive(state == State::Dialing);
    callingStatDeclined->SetActive(state == State::Declined);
    callingStatInCall->SetActive(state == State::InCall);
    dialingSFX->SetActive(state == State::Dialing);
}

void SmartphonePhoneScreen::ShowContact() {
    callingContactIcon->SetSprite(currCalling ? currCalling->contactIcon : callingUnknownIcon);
    // A number without a contact is shown as typed, beside the unknown icon.
    if (!currCalling) return callingContactName->SetLiteral(enteredNumber);
    callingContactName->SetStringID(currCalling->contactNameStringId);
}

// Both dialled and picked-up calls arrive here. Only a dialogue uses onFinish and the substitutes;
// a PlaySfx contact drops them, so a call that needs its follow-up must have a dialogue.
void SmartphonePhoneScreen::TriggerCallEffect(std::function<void()> onFinish, LanguageText::Substitutes substitutes) {
    if (!currCalling) return Enter(State::Declined);
    Enter(State::InCall);
    if (currCalling->effectType == CallNumberEffectTypeEnum::PlaySfx) return PlayCallSound();
    PlayCallDialogue(std::move(onFinish), std::move(substitutes));
}

void SmartphonePhoneScreen::PlayCallSound() {
    const AudioData* sound = AudioManager::Instance()->GetSFXAudioData(currCalling->effectId);
    // The clip and volume are set before the source is activated below, so it does not start with
    // those of an earlier call.
    callSfxAudioSource->clip = sound ? sound->GetSoundClip() : nullptr;
    if (sound) callSfxAudioSource->volume = sound->GetVolume();
    callEffectDur = sound ? callSfxAudioSource->clip->Length() : kSilentCallSeconds;
    callSfxAudioSource->SetActive(true);
}

void SmartphonePhoneScreen::PlayCallDialogue(std::function<void()> onFinish, LanguageText::Substitutes substitutes) {
    callEffectDur = kUntilTheDialogueEnds;
    // Stays up until OnClickHangup takes it down.
    transparentBlocker->SetActive(true);
    const CallNumberEffectsContainer& contact = *currCalling;
    // Copied now, because hanging up clears currCalling before the callback gets to the quest.
    const std::string quest =
        contact.completeAboveQuestWhenDialogueEnds ? contact.unavailableWhenThisQuestComplete : "";
    // Serves both outcomes below, so a contact whose dialogue is missing still hangs up, completes
    // its quest and runs the follow-up.
    const auto finish = [self = Ref<SmartphonePhoneScreen>(this), quest, onFinish = std::move(onFinish)] {
        // Hanging up comes first, so the phone is Idle again when the quest and the follow-up run,
        // and either may start a new call.
        self->OnClickHangup();
        if (!quest.empty()) {
            QuestManager& quests = *QuestManager::Instance();
            // The quest is started, advanced by one and claimed in this order. The claim also
            // closes this contact's window in IsReachable, so dialling the number again no longer
            // finds it.
            quests.StartQuest(quest);
            quests.AddQuestProgress(quest, 1);
            quests.ClaimCompletedQuest(quest);
        }
        // Calls without a follow-up pass an empty function, and invoking that would throw.
        if (onFinish) onFinish();
    };
    dialogScript->StartStartingCutscene(
        contact.effectId,
        {.OnNoCutscene = finish, .OnCutsceneFinish = finish, .additionalSubstituteText = std::move(substitutes)});
}

} // namespace quellora
