/*
 * Shows notices one at a time on a panel that slides in at the top. New notices join _queue, and
 * ShowHead fills the panel from the queue's head and takes the state machine out of Idle. From
 * there it runs through TransitionIN, Displaying and TransitionOUT to Finish, which drops the head
 * and tries the next one. isHeadOnScreen links the queue to the panel: the head stays queued for
 * as long as it is visible, so code that edits the queue must respect that flag.
 */
#include "game/ui/notices/top_popup_notifier.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/ui/notices/eased_value.h"
#include "game/ui/notices/popup_text_manager.h"

namespace quellora {
namespace {

// Anchored y of the parked panel. A slide covers the 240 units between this and kShownY.
constexpr float kHiddenY = 150;
/// Below the banner advert.
constexpr float kShownY = -90;
constexpr float kSlideSeconds = 0.5f;
// Shorter than the slide, so a leaving panel has faded out while it is still moving.
constexpr float kFadeSeconds = 0.2f;

// Without a PopupTextManager the notices count as shown.
bool AreHidden() {
    const auto* notices = PopupTextManager::Existing();
    return notices && !notices->AreShown();
}

// Compares the text ID and the substitutes in order, by key and English text, so the answer does
// not depend on the language being played. The subtext, icon and duration play no part: two
// notices that differ only there say the same.
bool SaySame(const NotifyData& a, const NotifyData& b) {
    const auto same = [](const SubstituteText& x, const SubstituteText& y) {
        return x.KeyText == y.KeyText && x.Text(Language::English) == y.Text(Language::English);
    };
    return a.textID == b.textID && std::ranges::equal(a.substituteText, b.substituteText, same);
}

} // namespace

REGISTER_COMPONENT(TopPopupNotifier);

void TopPopupNotifier::Describe(Fields& fields) {
    fields.Required("objTransform", objTransform);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("leftGroup", leftGroup);
    fields.Required("messageIcon", messageIcon);
    fields.Required("nosubtexttext", nosubtexttext);
    fields.Required("text", text);
    fields.Required("subtext", subtext);
    fields.Required("kindIcon", kindIcon);
    fields.Value("defaultIcon", defaultIcon);
    fields.Value("warningIcon", warningIcon);
    // Only the text ID can be given here. The rest keeps the defaults of NotifyData, such as 3
    // seconds on screen, and the notice is not forced.
    fields.Operation("AddNotify", [this](std::string textID) { AddNotify({.textID = std::move(textID)}); });
    fields.Operation("SkipNotif", &TopPopupNotifier::SkipNotif);
    fields.Operation("HoldNotif", &TopPopupNotifier::HoldNotif);
    fields.Operation("ReleaseNotif", &TopPopupNotifier::ReleaseNotif);
}

void TopPopupNotifier::OnCreate() {
    const auto enteringUpdate = [this] {
        if (Slide(true)) _fsm.ChangeState(NotifyState::Displaying);
    };
    const auto leavingUpdate = [this] {
        if (Slide(false)) Finish();
    };
    _fsm.Initialize({
        {NotifyState::Idle, {}},
        {NotifyState::Displaying, {.OnUpdate = [this] { DisplayingUpdate(); }}},
        {NotifyState::TransitionIN, {.OnEnter = [this] { BeginSlide(true); }, .OnUpdate = enteringUpdate}},
        {NotifyState::TransitionOUT, {.OnEnter = [this] { BeginSlide(false); }, .OnUpdate = leavingUpdate}},
    });
    _fsm.ChangeState(NotifyState::Idle);
    PlacePanel(kHiddenY, 0);
}

void TopPopupNotifier::OnUpdate() {
    // Comes before the hidden check, so notices move up from _waitingTurn even while nothing may
    // be shown.
    OfferWaitingTurns();
    // Both the slide timer and the display time advance only inside the state machine's update, so
    // returning here freezes the panel where it is.
    if (AreHidden()) return;
    // What was told while they were hidden.
    ShowHead();
    _fsm.Update();
}

// While StopNotify is set, a notice without the bypass is dropped whole: it reaches neither the
// queue nor the chat.
void TopPopupNotifier::AddNotify(NotifyData notice, bool bypassStopNotify) {
    const auto* manager = PopupTextManager::Existing();
    if (manager && manager->StopNotify && !bypassStopNotify) return;

    // Only the text ID is compared. A notice with the same ID and other substitutes is not queued
    // here, though it still goes to the chat below.
    if (!FindBy(_queue, &NotifyData::textID, notice.textID)) {
        // Kept with the notice because ClearAllPopup later decides by it what may stay.
        notice.isForced = bypassStopNotify;
        _queue.push_back(notice);
        ShowHead();
    }
    if (auto* phone = SmartphoneUIScript::Existing()) {
        const auto* clock = DayNightManager::Existing();
        phone->appChatPanel->CreateChat(notice, clock ? clock->GetTimeString() : "");
    }
}

// Suppose "box" is queued with substitute A. Telling it again with A goes to AddNotify, which only
// adds to the chat. Telling it with B puts it in _waitingTurn, and telling it with B once more
// does nothing.
void TopPopupNotifier::AddNotifyInTurn(NotifyData notice, bool bypassStopNotify) {
    const auto* manager = PopupTextManager::Existing();
    if (manager && manager->StopNotify && !bypassStopNotify) return;
    const auto waits = [&](const std::deque<NotifyData>& notices) {
        return std::ranges::any_of(notices, [&](const NotifyData& queued) { return queued.textID == notice.textID; });
    };
    const auto said = [&](const NotifyData& queued) { return SaySame(queued, notice); };
    // A waiting notice gets its chat entry when its turn comes, so a repeat must not reach
    // AddNotify now.
    if (std::ranges::any_of(_waitingTurn, said)) return;
    // The very same notice is dropped as ever, and a text of its own is queued at once.
    if (std::ranges::any_of(_queue, said) || (!waits(_queue) && !waits(_waitingTurn)))
        return AddNotify(std::move(notice), bypassStopNotify);
    notice.isForced = bypassStopNotify;
    _waitingTurn.push_back(std::move(notice));
}

// Goes from oldest to newest. With B and C of one text waiting and A just gone, B is queued, then
// C finds B in the queue and stays.
void TopPopupNotifier::OfferWaitingTurns() {
    for (auto waiting = _waitingTurn.begin(); waiting != _waitingTurn.end();) {
        if (FindBy(_queue, &NotifyData::textID, waiting->textID)) {
            ++waiting;
            continue;
        }
        // Queued, it holds its text: the next of the same text waits on for it.
        NotifyData notice = std::move(*waiting);
        waiting = _waitingTurn.erase(waiting);
        // Read before the move, because the order in which call arguments are initialised is not
        // fixed. Passing it on lets a forced notice through while StopNotify is set.
        const bool isForced = notice.isForced;
        AddNotify(std::move(notice), isForced);
    }
}

// Without keepsForcedWaiting the loop does not run and both queues end up empty. With it, forced
// notices stay, except that the head on screen stays only if it is isReadInPlay. A shown forced X,
// a forced Y and a plain Z leave just Y.
void TopPopupNotifier::ClearAllPopup(bool keepsForcedWaiting) {
    std::erase_if(_waitingTurn, [&](const NotifyData& notice) { return !(keepsForcedWaiting && notice.isForced); });
    std::deque<NotifyData> kept;
    for (size_t i = 0; keepsForcedWaiting && i < _queue.size(); ++i) {
        const bool onScreen = i == 0 && isHeadOnScreen;
        if (onScreen ? _queue[i].isReadInPlay : _queue[i].isForced) kept.push_back(_queue[i]);
    }
    _queue = std::move(kept);
    // A slide that is still running ends in Finish, which would otherwise pop the first kept
    // notice before it was ever shown.
    isHeadOnScreen = false;
    if (_fsm.currentstate == NotifyState::Displaying) _fsm.ChangeState(NotifyState::TransitionOUT);
    PlacePanel(kHiddenY, 0);
    // ShowHead adds to this value, so a kept notice gets its full duration again.
    _displayDuration = 0;
}

// Notices in _waitingTurn do not count.
bool TopPopupNotifier::Holds(std::string_view textID) const {
    return std::ranges::any_of(_queue, [&](const NotifyData& queued) { return queued.textID == textID; });
}

bool TopPopupNotifier::Withdraw(std::string_view textID) {
    const auto same = [&](const NotifyData& notice) { return notice.textID == textID; };
    // Otherwise OfferWaitingTurns would queue a notice of this text as soon as the current one had
    // gone.
    std::erase_if(_waitingTurn, same);
    const bool showsIt = isHeadOnScreen && !_queue.empty() && same(_queue.front());
    // The head on screen leaves by its slide, which takes it off the queue at its end.
    std::erase_if(_queue, [&, isHead = true](const NotifyData& notice) mutable {
        const bool keep = std::exchange(isHead, false) && showsIt;
        return !keep && same(notice);
    });
    // A head that is already sliding out is left to finish.
    if (showsIt && _fsm.currentstate != NotifyState::TransitionOUT) SkipNotif();
    return showsIt;
}

void TopPopupNotifier::SkipNotif() {
    if (!isHeadOnScreen) return;
    // The rest must not pass to the next notice: with 2 seconds left, a 3-second notice would stay
    // for 5.
    _displayDuration = 0;
    _fsm.ChangeState(NotifyState::TransitionOUT);
}

// A hold only keeps the next notice from starting; one already on screen runs out its time.
// Releasing starts the waiting head at once.
void TopPopupNotifier::ReleaseNotif() {
    _holdDisplay = false;
    ShowHead();
}

// Checks every condition itself, so callers may call it at any time, and it does nothing unless
// the panel is idle.
void TopPopupNotifier::ShowHead() {
    if (_holdDisplay || _queue.empty() || _fsm.currentstate != NotifyState::Idle || AreHidden()) return;
    const NotifyData& notice = _queue.front();
    const auto* manager = PopupTextManager::Existing();
    // The notice keeps its place at the head, so those behind it wait as well.
    if (notice.isReadInPlay && manager && manager->StopNotify) return;
    leftGroup->SetActive(bool(notice.messageIcon));
    messageIcon->SetSprite(notice.messageIcon);
    kindIcon->SetSprite(notice.type == PopUpType::Warning ? warningIcon : defaultIcon);

    const bool hasSubtext = !notice.SubtextID.empty();
    nosubtexttext->SetActive(!hasSubtext);
    text->SetActive(hasSubtext);
    subtext->SetActive(hasSubtext);
    SetLine(hasSubtext ? *text : *nosubtexttext, notice.textID, notice);
    if (hasSubtext) SetLine(*subtext, notice.SubtextID, notice);

    isHeadOnScreen = true;
    // Added rather than set, so a small overshoot carries over: after ending at -0.02, a 3-second
    // notice gets 2.98.
    _displayDuration += notice.duration;
    _fsm.ChangeState(NotifyState::TransitionIN);
}

void TopPopupNotifier::SetLine(LanguageText& line, const std::string& lineID, const NotifyData& notice) {
    if (!notice.useTextID) return line.SetLiteral(lineID);
    line.SetStringIDText(lineID, notice.substituteText);
}

void TopPopupNotifier::BeginSlide(bool isEntering) {
    _timer = 0;
    PlacePanel(isEntering ? kHiddenY : kShownY, isEntering ? 0 : 1);
}

bool TopPopupNotifier::Slide(bool isEntering) {
    // Real time keeps the banner moving while a pausing screen has set the time scale to 0.
    _timer += Time().RealDelta();
    const float opacity = EasedValue(0, 1, _timer, kFadeSeconds);
    if (isEntering) {
        PlacePanel(EasedValue(kHiddenY, kShownY, _timer, kSlideSeconds), opacity);
    } else {
        PlacePanel(EasedValue(kShownY, kHiddenY, _timer, kSlideSeconds), 1 - opacity);
    }
    return _timer >= kSlideSeconds;
}

void TopPopupNotifier::DisplayingUpdate() {
    _displayDuration -= Time().RealDelta();
    if (_displayDuration <= 0) _fsm.ChangeState(NotifyState::TransitionOUT);
}

void TopPopupNotifier::Finish() {
    // Must come before ShowHead, which starts a notice only from Idle.
    _fsm.ChangeState(NotifyState::Idle);
    // After a clear the head is a kept notice that has not been shown, and it must stay.
    if (std::exchange(isHeadOnScreen, false)) _queue.pop_front();
    PlacePanel(kHiddenY, 0);
    ShowHead();
}

void TopPopupNotifier::PlacePanel(float y, float alpha) {
    objTransform->SetAnchoredPosition({0, y});
    canvasGroup->SetAlpha(alpha);
}

} // namespace quellora
