/*
 * Runs one tween at a time on the component's own entity, a move by a random offset or a change of
 * scale, with each run cancelling the one before it.
 */
#include "game/ui/effects/tween_animations.h"

#include "engine/scene/entity_tweens.h"
#include "game/core/collections.h"

namespace quellora {

REGISTER_COMPONENT(RandomizeMoveTween);
REGISTER_COMPONENT(ScaleTween);

void BaseTweenAnimation::Describe(Fields& fields) {
    fields.Value("_duration", _duration);
    fields.Value("_easing", _easing);
    fields.Operation("RunTweenAnimation", &BaseTweenAnimation::RunTweenAnimation);
    fields.Operation("CancelTween", &BaseTweenAnimation::CancelTween);
}

void RandomizeMoveTween::Describe(Fields& fields) {
    BaseTweenAnimation::Describe(fields);
    fields.Value("_randXMove", _randXMove);
    fields.Value("_randYMove", _randYMove);
    fields.Value("_randZMove", _randZMove);
}

void RandomizeMoveTween::RunTweenAnimation() {
    CancelTween();
    // Each axis draws its own offset, and the move starts from wherever the entity is now, so
    // repeated runs wander instead of circling a fixed point.
    const Vec3 offset{RandomRange(_randXMove), RandomRange(_randYMove), RandomRange(_randZMove)};
    _tweenAnimID = TweenLocalPosition(this, entity, entity->LocalPosition() + offset, _duration).Eased(_easing);
}

void ScaleTween::Describe(Fields& fields) {
    BaseTweenAnimation::Describe(fields);
    fields.Value("_finalScale", _finalScale);
    fields.Value("_returnValueAfterAnimation", _returnValueAfterAnimation);
    fields.Value("_origScale", _origScale);
}

void ScaleTween::RunTweenAnimation() {
    CancelTween();
    // Read only after CancelTween: with the return flag set, that call puts the old scale back, so
    // a rerun in mid-tween does not save a half-changed scale as the original.
    _origScale = entity->LocalScale();
    _tweenAnimID =
        TweenScale(this, entity, _finalScale, _duration).Eased(_easing).OnComplete([this] { CancelTween(); });
}

void ScaleTween::CancelTween() {
    // Completion lands here too, so with the flag set the scale snaps back at the end.
    if (_returnValueAfterAnimation) entity->SetLocalScale(_origScale);
    BaseTweenAnimation::CancelTween();
}

} // namespace quellora
