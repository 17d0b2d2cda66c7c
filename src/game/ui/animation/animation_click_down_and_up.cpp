/*
 * Scales a target when it is pressed, released or hovered over. The pointer handlers keep two
 * flags, held and hovered, and choose a record from them; Play then hands that record to the tween
 * controller. Hovering counts only when it is switched on, and a button that is not interactable
 * makes the handlers ignore the event.
 */
#include "game/ui/animation/animation_click_down_and_up.h"

#include "engine/ui/button.h"
#include "game/ui/animation/tween_animation_controller.h"

namespace quellora {
namespace {

// The start is left at its default, the object's present scale, so a release in the middle of a
// press carries on from the size reached. The target is absolute: 1 means full scale, whatever
// scale the object had at first.
TweenAnimationData QuickScale(float scale) {
    return {.AnimationTypeEnum = AnimationType::Scale,
            .ValueToUsedEnum = ValueUsed::Custom,
            .ValueTo = Vec3(scale),
            .Duration = 0.1f,
            .IgnoreTimeScale = true,
            .Easing = TweenEaseType::easeOutSine};
}

} // namespace

REGISTER_COMPONENT(AnimationClickDownAndUp);

void AnimationClickDownAndUp::Describe(Fields& fields) {
    fields.Value("Button", button);
    fields.Value("TargetObject", TargetObject);
    fields.Value("preset", preset);
    fields.Value("AnimOnPointerDown", AnimOnPointerDown);
    fields.Value("AnimOnPointerUp", AnimOnPointerUp);
    fields.Value("AnimOnPointerEnter", AnimOnPointerEnter);
    fields.Value("_useAnimOnHover", _useAnimOnHover);
}

void AnimationClickDownAndUp::OnCreate() {
    if (!button) button = Get<Button>();
    if (!TargetObject) TargetObject = entity->FindChild("Button Icon");
    // A preset overwrites the records read from content. With None they stay as they were loaded.
    if (preset == Preset::ShrinkAndGrow) ShrinkAndGrow();
    if (preset == Preset::ShrinkAndGrowOnHover) ShrinkAndGrowOnHover();
}

void AnimationClickDownAndUp::ShrinkAndGrow() {
    AnimOnPointerDown = QuickScale(0.75f);
    AnimOnPointerUp = QuickScale(1);
    _useAnimOnHover = false;
}

void AnimationClickDownAndUp::ShrinkAndGrowOnHover() {
    ShrinkAndGrow();
    AnimOnPointerEnter = QuickScale(1.15f);
    _useAnimOnHover = true;
}

void AnimationClickDownAndUp::OnPointerDown(const PointerEvent&) {
    if (IsLocked()) return;
    _isHeld = true;
    Play(AnimOnPointerDown);
}

void AnimationClickDownAndUp::OnPointerUp(const PointerEvent& event) {
    if (IsLocked()) return;
    _isHeld = false;
    // The held flag is already cleared here, or OnPointerEnter would play nothing. With the hover
    // preset, a release over the button goes to 1.15 and not to 1.
    if (_useAnimOnHover && _isHovered) return OnPointerEnter(event);
    Play(AnimOnPointerUp);
}

void AnimationClickDownAndUp::OnPointerEnter(const PointerEvent&) {
    if (IsLocked() || !_useAnimOnHover) return;
    _isHovered = true;
    if (!_isHeld) Play(AnimOnPointerEnter);
}

void AnimationClickDownAndUp::OnPointerExit(const PointerEvent&) {
    if (IsLocked() || !_useAnimOnHover) return;
    _isHovered = false;
    if (!_isHeld) Play(AnimOnPointerUp);
}

bool AnimationClickDownAndUp::IsLocked() const { return button && !button->IsInteractable(); }

void AnimationClickDownAndUp::Play(const TweenAnimationData& data) {
    // The last argument cancels what still runs on the target, so that two scale tweens do not
    // write to it at once.
    TweenAnimationController::Animate(TargetObject ? TargetObject.Get() : entity, data, true);
}

} // namespace quellora
