/*
 * Plays one text through opening, a hold on real time and closing, each step started by the
 * callback of the one before. The callbacks of the hold may refuse its end, and then the pop-up
 * stays open.
 */
#include "game/core/audio/audio_manager.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/notices/base_popup_text_template.h"

namespace quellora {

/// A pop-up text that comes and goes by an open and close animation, and holds on real time.
class SlidingPopupText final : public BasePopupTextTemplate {
public:
    void Describe(Fields& fields) override {
        BasePopupTextTemplate::Describe(fields);
        fields.Required("anim", anim);
    }

private:
    void AnimateIn() override {
        IsPopupStillAnimating = true;
        SetActive(true);
        // The text's own sound comes before the default; with both empty it opens silently.
        const std::string& sound = _currData.sfxPopup.empty() ? defaultSFXPopup : _currData.sfxPopup;
        if (!sound.empty()) AudioManager::Instance()->PlaySFX(sound);
        anim->AnimationOpen({}, {}, [this] { AnimateHold(); });
    }

    void AnimateHold() override {
        // A timer left from an earlier hold would close the pop-up too soon.
        Cancel(hold);
        hold = AfterReal(_durationHoldUsed, [this] {
            if (InvokeOnAnimationHoldComplete()) anim->AnimationClose({}, {}, [this] { Finish(); });
        });
    }

    void Finish() {
        // Both are reset before the callback, because a listener may start the next text from
        // there. Done afterwards, they would switch that one off.
        IsPopupStillAnimating = false;
        SetActive(false);
        onAnimateComplete.Invoke(this);
    }

    Ref<AnimationOpenClose> anim;
    TweenId hold{};
};

REGISTER_COMPONENT(SlidingPopupText);

} // namespace quellora
