#pragma once

#include "engine/base/asset.h"
#include "game/ui/animation/cancel_tween_on_destroy.h"
#include "game/ui/animation/tween_animation_data.h"

namespace quellora {

/// A pair of animations that many panels share. They are in `content/ui/animations.asset.yaml`.
class OpenClosePreset final : public Asset {
public:
    void Describe(Fields& fields) override;

    TweenAnimationData AnimOpen;
    TweenAnimationData AnimClose;
};

/// How a screen, panel or pop-up comes and goes. Starting one direction cancels the other and its callbacks.
class AnimationOpenClose final : public CancelTweenOnDestroy {
public:
    void Describe(Fields& fields) override;

    // Neither switches the entity. `OnInitialize` runs inside the call.
    void AnimationOpen(const std::function<void()>& OnInitialize = {}, std::function<void()> OnStartAnimating = {},
                       std::function<void()> OnDoneAnimating = {});
    void AnimationClose(const std::function<void()>& OnInitialize = {}, std::function<void()> OnStartAnimating = {},
                        std::function<void()> OnDoneAnimating = {});
    /// Switches the entity on and opens.
    void ButtonAnimationOpen();
    /// Closes and then switches the entity off.
    void ButtonAnimationClose();

    // Without the start delay.
    float AnimOpenDur() const { return Opening().Duration; }
    float AnimCloseDur() const { return Closing().Duration; }

    /// Its own entity when not set.
    Ref<Entity> TargetObject;
    /// Takes the place of the two records.
    Ref<OpenClosePreset> preset;
    TweenAnimationData AnimOpen;
    TweenAnimationData AnimClose;

    bool IsAnimating = false;
    // A cancelled animation leaves its flag set until one of the same direction ends.
    bool IsAnimatingOpen = false;
    bool IsAnimatingClose = false;

private:
    const TweenAnimationData& Opening() const { return preset ? preset->AnimOpen : AnimOpen; }
    const TweenAnimationData& Closing() const { return preset ? preset->AnimClose : AnimClose; }
    void Play(const TweenAnimationData& data, bool& directionFlag, const std::function<void()>& OnInitialize,
              std::function<void()> OnStartAnimating, std::function<void()> OnDoneAnimating);
};

} // namespace quellora
