#pragma once

#include "engine/ui/sprite.h"
#include "game/core/simple_fsm.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/pop_up_type.h"

#include <deque>

namespace quellora {

class AlphaGroup;
class Image;

struct NotifyData {
    /// Without `useTextID` these two are the texts themselves.
    std::string textID;
    std::string SubtextID{};
    bool useTextID = true;
    Sprite messageIcon{};
    /// Real seconds between the two slides.
    float duration = 3;
    LanguageText::Substitutes substituteText{};
    PopUpType type = PopUpType::Default;
    /// Shown also while the HUD is hidden.
    bool isForced = false;
    /// To be read in play: a screen that hides the HUD takes it off the screen, and it waits for the HUD to come back
    /// and then shows whole.
    bool isReadInPlay = false;
};

/// The banner that slides in at the top, one notice at a time, on real time. notices.h has the usual calls. While the
/// notices are hidden, by a cut-scene or a conversation, its notices wait and the one on screen stands still.
class TopPopupNotifier final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A text that is queued or showing is not queued again, but every accepted call reaches the phone's chat.
    void AddNotify(NotifyData notice, bool bypassStopNotify = false);
    /// The same, except that a notice of a text that is queued or showing with other substitutes, such as news of
    /// another box, waits until that one has gone and is then queued, rather than dropped.
    void AddNotifyInTurn(NotifyData notice, bool bypassStopNotify = false);
    /// Also the forced notices that wait, unless `keepsForcedWaiting`.
    void ClearAllPopup(bool keepsForcedWaiting = false);
    /// Whether a notice of this text is queued or on screen, sliding out included.
    bool Holds(std::string_view textID) const;
    /// Takes a notice of this text away: on screen it slides out, queued or waiting it is dropped. True when it was on
    /// screen.
    bool Withdraw(std::string_view textID);
    void SkipNotif();
    void HoldNotif() { _holdDisplay = true; }
    void ReleaseNotif();

private:
    enum class NotifyState { Idle, Displaying, TransitionIN, TransitionOUT };

    void OnCreate() override;
    void OnUpdate() override;

    void ShowHead();
    /// Queues the notices that waited for their turn and no longer share a text with a queued one.
    void OfferWaitingTurns();
    void SetLine(LanguageText& line, const std::string& lineID, const NotifyData& notice);
    void BeginSlide(bool isEntering);
    /// True once the slide is over.
    bool Slide(bool isEntering);
    void DisplayingUpdate();
    void Finish();
    void PlacePanel(float y, float alpha);

    Ref<Rectangle> objTransform;
    Ref<AlphaGroup> canvasGroup;
    Ref<Entity> leftGroup;
    Ref<Image> messageIcon;
    Ref<LanguageText> nosubtexttext;
    Ref<LanguageText> text;
    Ref<LanguageText> subtext;
    Ref<Image> kindIcon;
    Sprite defaultIcon;
    Sprite warningIcon;

    std::deque<NotifyData> _queue;
    /// Told in turn while a notice of the same text was queued, oldest first.
    std::deque<NotifyData> _waitingTurn;
    /// Whether the queue's head is the notice on screen. After a clear it is not.
    bool isHeadOnScreen = false;
    float _displayDuration = 0;
    float _timer = 0;
    bool _holdDisplay = false;
    simpleFSM<NotifyState> _fsm;
};

} // namespace quellora
