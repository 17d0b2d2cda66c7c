/*
 * Runs one notice panel as a small state machine. Display fills the panel and starts the slide in,
 * Displaying counts down its lifetime, and the slide out ends either in Idle, which frees the
 * panel, or in Hide, which keeps its notice off screen. Both slides share slideTimer and are drawn
 * through PlacePanel. SetupEntry has to run first, since it gives the machine its states.
 */
#include "game/ui/notices/left_notifier_entry.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/eased_value.h"

namespace quellora {
namespace {

constexpr float kHiddenX = -600;
constexpr float kShownX = 30;
constexpr float kSlideSeconds = 0.75f;
// Shorter than the slide, which alone decides when a state ends: the fade has its 0.3 s, and the
// panel moves on until 0.75 s.
constexpr float kFadeSeconds = 0.3f;
constexpr float kRestackSeconds = 0.4f;

} // namespace

REGISTER_COMPONENT(LeftNotifierEntry);

void LeftNotifierEntry::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("parentTransform", parentTransform);
    fields.Required("popupTransform", popupTransform);
    fields.Required("obtainText", obtainText);
    fields.Required("iconImage", iconImage);
    fields.Required("popupBody", popupBody);
    fields.Required("popupOutline", popupOutline);
    fields.Value("normalColor", normalColor);
    fields.Value("warningColor", warningColor);
    fields.Value("normalOutline", normalOutline);
    fields.Value("warningOutline", warningOutline);
}

void LeftNotifierEntry::SetupEntry() {
    const auto beginSlide = [this](float x, float alpha) {
        // x and alpha are captured by value, since the handler runs after SetupEntry has returned.
        return [this, x, alpha] {
            slideTimer = 0;
            PlacePanel(x, alpha);
        };
    };
    _fsm.Initialize({
        {EntryState::Idle, {.OnEnter = [this] { IdleEnter(); }}},
        {EntryState::TransitionIN, {.OnEnter = beginSlide(kHiddenX, 0), .OnUpdate = [this] { TransitionInUpdate(); }}},
        {EntryState::TransitionOUT, {.OnEnter = beginSlide(kShownX, 1), .OnUpdate = [this] { TransitionOutUpdate(); }}},
        {EntryState::Hide, {.OnEnter = [this] { PlacePanel(kHiddenX, 0); }}},
        {EntryState::Displaying, {.OnUpdate = [this] { DisplayingUpdate(); }}},
    });
    _fsm.ChangeState(EntryState::Idle);
}

void LeftNotifierEntry::Display(const LeftNotifyData& data) {
    SetText(data);
    // The notifier finds a panel by this id when its condition ends.
    entryID = data.textID;
    SetType(data.type);
    iconImage->SetSprite(data.icon);
    SetActive(true);
    _lifetimeCounter = data.lifetime;
    _fsm.ChangeState(EntryState::TransitionIN);
}

void LeftNotifierEntry::SetText(const LeftNotifyData& data) {
    if (!data.useStringID) return obtainText->SetLiteral(data.textID);
    LanguageText::Substitutes substitutes;
    // The id wins when both are set. With neither, the text gets no substitutes.
    if (!data.subTextID.empty()) {
        substitutes.push_back(SubstituteText::Localized("{{item}}", data.subTextID));
    } else if (!data.subTextString.empty()) {
        substitutes.emplace_back("{{item}}", data.subTextString);
    }
    obtainText->SetStringIDText(data.textID, substitutes);
}

void LeftNotifierEntry::SetType(PopUpType value) {
    if (value == PopUpType::Warning || value == PopUpType::Delivery) return;
    const bool isWarning = value == PopUpType::PermanentWarning;
    popupBody->SetColor(isWarning ? warningColor : normalColor);
    popupOutline->SetSprite(isWarning ? warningOutline : normalOutline);
}

void LeftNotifierEntry::DeactivateNotif() {
    // Cleared before the check, so a panel that is already sliding out to hide ends in Idle
    // instead of Hide. A hidden panel is off screen and goes to Idle without a slide.
    _isHiding = false;
    if (!isActive() || isTransitioningOut()) return;
    _fsm.ChangeState(_fsm.currentstate == EntryState::Hide ? EntryState::Idle : EntryState::TransitionOUT);
}

void LeftNotifierEntry::SetHidden(bool hide) {
    // The exchange stores the new wish and yields the old one, so a repeated call does not start
    // the slide again.
    if (!isActive() || std::exchange(_isHiding, hide) == hide) return;
    _fsm.ChangeState(hide ? EntryState::TransitionOUT : EntryState::TransitionIN);
}

void LeftNotifierEntry::MoveSlotTo(float y) {
    Cancel(restack);
    const Vec2 target{parentTransform->AnchoredPosition().x, y};
    restack = TweenAnchoredPosition(this, parentTransform, target, kRestackSeconds).Eased(Ease::OutCubic).RealTime();
}

void LeftNotifierEntry::OnUpdate() {
    if (_fsm.StateInitialized) _fsm.Update();
}

void LeftNotifierEntry::IdleEnter() {
    _isHiding = false;
    // A glide still running would pull the slot away from 0 after the reset.
    Cancel(restack);
    parentTransform->SetAnchoredPosition({0, 0});
    PlacePanel(kHiddenX, 0);
    SetActive(false);
}

void LeftNotifierEntry::TransitionInUpdate() {
    slideTimer += Time().RealDelta();
    PlacePanel(EasedValue(kHiddenX, kShownX, slideTimer, kSlideSeconds),
               EasedValue(0, 1, slideTimer, kFadeSeconds, Ease::InCubic));
    if (slideTimer >= kSlideSeconds) _fsm.ChangeState(EntryState::Displaying);
}

void LeftNotifierEntry::TransitionOutUpdate() {
    slideTimer += Time().RealDelta();
    PlacePanel(EasedValue(kShownX, kHiddenX, slideTimer, kSlideSeconds), EasedValue(1, 0, slideTimer, kFadeSeconds));
    if (slideTimer >= kSlideSeconds) _fsm.ChangeState(_isHiding ? EntryState::Hide : EntryState::Idle);
}

void LeftNotifierEntry::DisplayingUpdate() {
    // A lifetime of 0 never starts to count. Time runs in this state alone, so a notice of 5 s
    // that is hidden after 2 s still has 3 s when it is back.
    if (_lifetimeCounter <= 0) return;
    _lifetimeCounter -= Time().RealDelta();
    if (_lifetimeCounter <= 0) _fsm.ChangeState(EntryState::TransitionOUT);
}

void LeftNotifierEntry::PlacePanel(float x, float alpha) {
    popupTransform->SetAnchoredPosition({x, 0});
    canvasGroup->SetAlpha(alpha);
}

} // namespace quellora
