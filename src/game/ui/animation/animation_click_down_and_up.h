#pragma once

#include "engine/ui/pointer_handlers.h"
#include "game/ui/animation/cancel_tween_on_destroy.h"
#include "game/ui/animation/tween_animation_data.h"

namespace quellora {

class Button;

/// Animates a button, or its child "Button Icon", under the pointer.
class AnimationClickDownAndUp final : public CancelTweenOnDestroy, public PressHandler, public HoverHandler {
public:
    void Describe(Fields& fields) override;

    // The two usual sets of animations. Content picks one with `preset`.
    void ShrinkAndGrow();
    void ShrinkAndGrowOnHover();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    enum class Preset { None, ShrinkAndGrow, ShrinkAndGrowOnHover };

    void OnCreate() override;
    bool IsLocked() const;
    void Play(const TweenAnimationData& data);

    Ref<Button> button;
    Ref<Entity> TargetObject;
    Preset preset = Preset::None;
    TweenAnimationData AnimOnPointerDown;
    TweenAnimationData AnimOnPointerUp;
    TweenAnimationData AnimOnPointerEnter;
    bool _useAnimOnHover = false;
    bool _isHovered = false;
    bool _isHeld = false;
};

} // namespace quellora
