/*
 * Swings a position, scale or colour between two values while enabled, and can leave the swing for
 * a final value. Values of every kind travel as four numbers, which Read takes from the entity and
 * Apply writes back. The loop and the move to the final value share TweenTo and one stored tween,
 * so starting one ends the other.
 */
#include "game/ui/effects/ping_pong_loop.h"

#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace quellora {

REGISTER_COMPONENT(PingPongLoop);

void PingPongLoop::Describe(Fields& fields) {
    fields.Value("_animationType", _animationType);
    fields.Value("_finalValueUsedType", _finalValueUsedType);
    fields.Value("_valueFromValueType", _valueFromValueType);
    fields.Value("_valueFrom", _valueFrom);
    fields.Value("_valueToValueType", _valueToValueType);
    fields.Value("_valueTo", _valueTo);
    fields.Value("_isValueToAddition", _isValueToAddition);
    fields.Value("_valueFinal", _valueFinal);
    fields.Value("_duration", _duration);
    fields.Value("_easingType", _easingType);
    fields.Value("_loopTimes", _loopTimes);
    fields.Value("onAnimateToFinalComplete", onAnimateToFinalComplete);
    fields.Operation("AnimateToFinal", &PingPongLoop::AnimateToFinal);
    fields.Operation("StopLoop", &PingPongLoop::StopLoop);
    fields.Operation("SetValue", &PingPongLoop::SetValue);
}

void PingPongLoop::OnCreate() {
    // The start is read once, at creation, and kept. Later swings return to it even after the
    // entity has been changed. If there is nothing to read, the value from content stays.
    if (_valueFromValueType == LoopValueTypeEnum::Object) _valueFrom = Read().value_or(_valueFrom);
}

void PingPongLoop::OnEnable() {
    // Read before the start is applied below, which would otherwise overwrite the object's own
    // value.
    Vec4 farValue = _valueToValueType == LoopValueTypeEnum::Object ? Read().value_or(_valueTo) : _valueTo;
    // Addition replaces either choice of far value: a start of 1 and a step of 0.2 swing between 1
    // and 1.2.
    if (_isValueToAddition) farValue = _valueFrom + _valueTo;
    if (_valueFromValueType == LoopValueTypeEnum::CustomValue) Apply(_valueFrom);
    // Not from the present value: switched off in mid-swing, the loop would come back shorter each time.
    TweenTo(_valueFrom, farValue).PingPong(_loopTimes);
}

void PingPongLoop::AnimateToFinal() {
    // Unlike the loop, this starts from the present value, so leaving a swing midway makes no
    // jump. The event fires only if the tween completes.
    TweenTo(Read().value_or(Vec4(1)), _valueFinal).OnComplete([this] { onAnimateToFinalComplete.Invoke(); });
}

void PingPongLoop::StopLoop() {
    // The loop must end first, or its next step would write over the value set here.
    CancelLoop();
    SetValue(_finalValueUsedType);
}

void PingPongLoop::SetValue(LoopValueUsedEnum valueTypeUsed) {
    switch (valueTypeUsed) {
    case LoopValueUsedEnum::ValueFrom: return Apply(_valueFrom);
    case LoopValueUsedEnum::ValueTo: return Apply(_valueTo);
    case LoopValueUsedEnum::ValueFinal: return Apply(_valueFinal);
    }
    // Reached by a choice outside the three cases. It sets zeros, which means no size for a scale
    // and full transparency for a colour.
    Apply(Vec4(0));
}

Tween PingPongLoop::TweenTo(Vec4 from, Vec4 to) {
    // Only one tween can be remembered, so the old one is cancelled before its id is replaced.
    // Otherwise it would run on beyond the reach of CancelLoop.
    CancelLoop();
    const Tween tween = TweenValue(this, from, to, _duration, [this](Vec4 value) { Apply(value); }).Eased(_easingType);
    _loopTweenID = tween;
    return tween;
}

// Position and scale leave the fourth number at 0, and Apply drops it again. Any other type is a
// colour, where a graphic comes before a sprite, in the same order as in Apply. No result means
// there is neither.
std::optional<Vec4> PingPongLoop::Read() const {
    if (_animationType == LoopAnimationTypeEnum::LocalMovement) return Vec4(entity->LocalPosition(), 0);
    if (_animationType == LoopAnimationTypeEnum::LocalScale) return Vec4(entity->LocalScale(), 0);
    if (const auto* graphic = Get<Graphic>()) return graphic->GetColor().Rgba();
    if (const auto* sprite = Get<SpriteRenderer>()) return sprite->color.Rgba();
    return std::nullopt;
}

void PingPongLoop::Apply(Vec4 value) {
    if (_animationType == LoopAnimationTypeEnum::LocalMovement) return entity->SetLocalPosition(Vec3(value));
    if (_animationType == LoopAnimationTypeEnum::LocalScale) return entity->SetLocalScale(Vec3(value));
    const Color color{value.x, value.y, value.z, value.w};
    if (auto* graphic = Get<Graphic>()) return graphic->SetColor(color);
    if (auto* sprite = Get<SpriteRenderer>()) sprite->color = color;
}

} // namespace quellora
