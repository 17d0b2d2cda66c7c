#pragma once

#include "engine/ui/sprite.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class AudioSource;
class Image;
class Label;
class LanguageText;
class QuestDialogScript;

enum class CallNumberEffectTypeEnum { PlaySfx, ShowDialogue };

/// One contact.
struct CallNumberEffectsContainer {
    void Describe(Fields& fields);

    /// At this point of the story.
    bool IsReachable() const;

    /// An empty one never connects.
    std::string number;
    /// For an incoming call also the caller's id.
    std::string contactNameStringId;
    Sprite contactIcon;
    CallNumberEffectTypeEnum effectType = CallNumberEffectTypeEnum::PlaySfx;
    /// A sound's name or a cut-scene's id.
    std::string effectId;
    std::string availableWhenThisQuestComplete;
    std::string unavailableWhenThisQuestComplete;
    /// The dialogue completes the quest that disconnects the number.
    bool completeAboveQuestWhenDialogueEnds = false;
};

/// The call app: a keypad, and the one call that is ringing, being dialled or under way.
class SmartphonePhoneScreen final : public OpenClosePopUp {
public:
    static constexpr size_t PHONE_NUMBER_INPUT_LIMIT = 16;

    void Describe(Fields& fields) override;
    void CheckContent() override;

    void OpenMenu() override;
    /// Hangs up, but leaves an unanswered call ringing.
    void CloseMenu() override;
    /// Ignored while dialling or talking.
    void BackBtnPressed() override;

    void OnClickNumberBtn(const std::string& num) { EnterNumber(enteredNumber + num); }
    void EnterNumber(const std::string& number);
    void OnClickEraseBtn();
    void OnClickCallBtn();
    void OnClickHangup();

    bool IsIncomingCallAvailable() const { return state == State::Idle; }
    /// Does nothing for an unknown caller, or while the line is busy.
    void IncomingCall(const std::string& callerId);
    void OnClickIncomingPickupBtn();
    void OnClickIncomingDeclineBtn();
    void NextDayResetState();
    void ShowAnimTakeNote();
    /// The answers of an order's call.
    void AcceptOrderDelivery();
    void RejectOrderDelivery();
    /// The kid who went missing calls: the phone closes, and the story takes its last step.
    void QuestKidCall();

private:
    enum class State { Idle, Ringing, Dialing, Declined, InCall };

    void OnUpdate() override;
    void OnDisable() override;
    /// Shows that state's panels, switches its sounds and restarts the timer.
    void Enter(State next);
    void ShowState();
    void ShowContact();
    /// `onFinish` runs after a dialogue call, and the substitutes fill its placeholders.
    void TriggerCallEffect(std::function<void()> onFinish = {}, LanguageText::Substitutes substitutes = {});
    void PlayCallSound();
    void PlayCallDialogue(std::function<void()> onFinish, LanguageText::Substitutes substitutes);

    Ref<Entity> keypadPanel;
    Ref<Entity> callPanel;
    Ref<Entity> playerCallingPanel;
    Ref<Entity> receivingCallPanel;
    Ref<Label> enteredNumberText;
    Ref<Entity> eraseBtn;
    Ref<LanguageText> callingContactName;
    Ref<Image> callingContactIcon;
    Sprite callingUnknownIcon;
    Ref<Entity> callingStatDialing;
    Ref<Entity> callingStatDeclined;
    Ref<Label> callingStatInCall;
    Ref<Entity> dialingSFX;
    /// The least and the most seconds.
    Vec2 dialingRandomDur;
    Ref<AudioSource> callSfxAudioSource;
    Ref<QuestDialogScript> dialogScript;
    Ref<Entity> transparentBlocker;
    /// The hand round the phone, hidden while the hands are busy with a call.
    std::vector<Ref<Entity>> holdingHand;
    std::vector<CallNumberEffectsContainer> numberEffectsList;
    std::vector<CallNumberEffectsContainer> incomingCallEffectsList;

    State state = State::Idle;
    std::string enteredNumber;
    /// Seconds in the present state.
    float timer = 0;
    float dialingDur = 0;
    float callEffectDur = 0;
    const CallNumberEffectsContainer* currCalling = nullptr;
};

} // namespace quellora
