#pragma once

#include "engine/ui/sprite.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

class Image;

/// A request for a pop-up text. What it leaves unset is up to the kind that shows it.
struct PopupTextData {
    std::string stringID;
    LanguageText::Substitutes listSubtituteText{};
    Color textColor{0, 0, 0, 0};
    Sprite iconSprite{};
    float durationHold = -1;
    Sprite backgroundSprite{};
    std::string sfxPopup{};
};

/// A kind of pop-up text. It is registered under its entity's name and brings its own animations.
class BasePopupTextTemplate : public Component {
public:
    void Describe(Fields& fields) override;

    /// While it is still up, the new text takes over the hold instead of coming in again.
    virtual void SetData(PopupTextData data);
    const std::string& ShownStringID() const { return _currData.stringID; }
    /// A kind calls this when its hold is over, and leaves only on true.
    bool InvokeOnAnimationHoldComplete();
    void RemoveAllOnAnimationHoldComplete() { onAnimateHoldComplete.clear(); }

    Event<BasePopupTextTemplate*> onAnimateComplete;
    /// Each answers whether the hold may end.
    std::vector<std::function<bool(BasePopupTextTemplate&)>> onAnimateHoldComplete;
    bool IsPopupStillAnimating = false;

protected:
    virtual void AnimateIn() = 0;
    virtual void AnimateHold() = 0;

    PopupTextData _currData{};
    float _durationHoldUsed = 0;
    std::string defaultSFXPopup;

private:
    Ref<LanguageText> popupText;
    Ref<Image> iconImage;
    Ref<Image> popupBackground;
    Color defaultTextColor = Color::White();
    Sprite defaultBackgroundSprite;
    float defaultDurationHold = 2;
    bool isAbleToChangeOnHold = true;
    float durationSameTextMultiplier = 0.5f;
};

} // namespace quellora
