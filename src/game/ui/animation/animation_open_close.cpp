/*
 * Opens and closes a panel by playing one of two records, taken from a shared preset or from the
 * component itself. Both directions go through Play, which raises the flags, cancels what runs on
 * the target and passes the callbacks on. The flags fall again only when an animation reaches its
 * end.
 */
#include "game/ui/animation/animation_open_close.h"

#include "game/ui/animation/tween_animation_controller.h"

namespace quellora {

REGISTER_ASSET(OpenClosePreset);
REGISTER_COMPONENT(CancelTweenOnDestroy);
REGISTER_COMPONENT(AnimationOpenClose);

void OpenClosePreset::Describe(Fields& fields) {
    fields.Value("AnimOpen", AnimOpen);
    fields.Value("AnimClose", AnimClose);
}

void AnimationOpenClose::Describe(Fields& fields) {
    fields.Value("TargetObject", TargetObject);
    fields.Value("preset", preset);
    fields.Value("AnimOpen", AnimOpen);
    fields.Value("AnimClose", AnimClose);
    fields.Operation("AnimationOpen", [this] { AnimationOpen(); });
    fields.Operation("AnimationClose", [this] { AnimationClose(); });
    fields.Operation("ButtonAnimationOpen", &AnimationOpenClose::ButtonAnimationOpen);
    fields.Operation("ButtonAnimationClose", &AnimationOpenClose::ButtonAnimationClose);
}

void AnimationOpenClose::AnimationOpen(const std::function<void()>& OnInitialize,
                                       std::function<void()> OnStartAnimating, std::function<void()> OnDoneAnimating) {
    Play(Opening(), IsAnimatingOpen, OnInitialize, std::move(OnStartAnimating), std::move(OnDoneAnimating));
}

void AnimationOpenClose::AnimationClose(const std::function<void()>& OnInitialize,
                                        std::function<void()> OnStartAnimating, std::function<void()> OnDoneAnimating) {
    Play(Closing(), IsAnimatingClose, OnInitialize, std::move(OnStartAnimating), std::move(OnDoneAnimating));
}

void AnimationOpenClose::ButtonAnimationOpen() {
    // Switched on first, so that the entity is active while it opens.
    SetActive(true);
    AnimationOpen();
}

void AnimationOpenClose::ButtonAnimationClose() {
    // Switching off waits for the done callback, so the closing stays visible. Opening again in
    // the meantime cancels that callback, and the entity stays on.
    AnimationClose({}, {}, [this] { SetActive(false); });
}

void AnimationOpenClose::Play(const TweenAnimationData& data, bool& directionFlag,
                              const std::function<void()>& OnInitialize, std::function<void()> OnStartAnimating,
                              std::function<void()> OnDoneAnimating) {
    IsAnimating = directionFlag = true;
    Entity* target = TargetObject ? TargetObject.Get() : entity;
    // AnimateWithEvents does not cancel anything itself, so this must come before it. Afterwards
    // it would stop the new animation and its callbacks too.
    CancelTweens(target);
    // The target may outlive this component.
    const auto done = [self = Ref<AnimationOpenClose>(this), &directionFlag, OnDoneAnimating] {
        // The flag reference points into this component, so nothing may be touched once the
        // component is gone. The caller's done callback is dropped as well.
        if (!self) return;
        // The callback runs before the flags are cleared, so it still sees IsAnimating as true.
        if (OnDoneAnimating) OnDoneAnimating();
        self->IsAnimating = directionFlag = false;
    };
    TweenAnimationController::AnimateWithEvents(target, data, OnInitialize, std::move(OnStartAnimating), done);
}

} // namespace quellora
