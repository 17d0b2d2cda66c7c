#pragma once

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "game/core/simple_fsm.h"
#include "game/ui/notices/pop_up_type.h"

namespace quellora {

class AlphaGroup;
class Image;
class LanguageText;
class Rectangle;

struct LeftNotifyData {
    std::string textID;
    PopUpType type = PopUpType::Default;
    bool useStringID = true;
    Sprite icon{};
    // One of these two replaces "{{item}}".
    std::string subTextID{};
    std::string subTextString{};
    /// Real seconds; at 0 it stays until it is removed.
    float lifetime = 0;
};

/// One pooled panel of the left notifier.
class LeftNotifierEntry final : public Component {
public:
    enum class EntryState { Idle, TransitionIN, TransitionOUT, Hide, Displaying };

    void Describe(Fields& fields) override;

    /// Makes it a free panel, switched off.
    void SetupEntry();
    void Display(const LeftNotifyData& data);
    /// Slides out and becomes free, also when it is hidden.
    void DeactivateNotif();
    /// Slides out of the way or back, keeping its notice.
    void SetHidden(bool hide);
    /// Glides to another height of the stack.
    void MoveSlotTo(float y);
    void SetType(PopUpType value);

    bool isActive() const { return _fsm.currentstate != EntryState::Idle; }
    bool isTransitioningIn() const { return _fsm.currentstate == EntryState::TransitionIN; }
    bool isTransitioningOut() const { return _fsm.currentstate == EntryState::TransitionOUT; }

    /// The text id that it shows.
    std::string entryID;

private:
    void OnUpdate() override;
    void IdleEnter();
    void TransitionInUpdate();
    void TransitionOutUpdate();
    void DisplayingUpdate();
    void SetText(const LeftNotifyData& data);
    void PlacePanel(float x, float alpha);

    Ref<AlphaGroup> canvasGroup;
    /// The slot, which moves up and down.
    Ref<Rectangle> parentTransform;
    /// The panel in it, which slides sideways.
    Ref<Rectangle> popupTransform;
    Ref<LanguageText> obtainText;
    Ref<Image> iconImage;
    Ref<Image> popupBody;
    Ref<Image> popupOutline;
    Color normalColor;
    Color warningColor;
    Sprite normalOutline;
    Sprite warningOutline;

    float slideTimer = 0;
    float _lifetimeCounter = 0;
    bool _isHiding = false;
    TweenId restack{};
    simpleFSM<EntryState> _fsm;
};

} // namespace quellora
