#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/timing/ease.h"

namespace quellora {

enum class LoopAnimationTypeEnum { LocalMovement, LocalScale, Color };
enum class LoopValueTypeEnum { Object, CustomValue };
enum class LoopValueUsedEnum { ValueFrom, ValueTo, ValueFinal };

/// Swings the entity's position, scale or colour back and forth while it is enabled.
class PingPongLoop final : public Component {
public:
    void Describe(Fields& fields) override;

    void AnimateToFinal();
    void StopLoop();
    /// `ValueTo` is the field as written, also when it is an offset.
    void SetValue(LoopValueUsedEnum valueTypeUsed);

    Event<> onAnimateToFinalComplete;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { CancelLoop(); }
    void CancelLoop() { Cancel(_loopTweenID); }
    /// Nothing for the colour of an entity that shows none.
    std::optional<Vec4> Read() const;
    void Apply(Vec4 value);
    Tween TweenTo(Vec4 from, Vec4 to);

    LoopAnimationTypeEnum _animationType = LoopAnimationTypeEnum::LocalMovement;
    LoopValueUsedEnum _finalValueUsedType = LoopValueUsedEnum::ValueTo;
    LoopValueTypeEnum _valueFromValueType = LoopValueTypeEnum::Object;
    Vec4 _valueFrom;
    LoopValueTypeEnum _valueToValueType = LoopValueTypeEnum::CustomValue;
    Vec4 _valueTo;
    bool _isValueToAddition = true;
    Vec4 _valueFinal;
    /// Seconds each way.
    float _duration = 1;
    Ease _easingType = Ease::OutSine;
    int _loopTimes = -1;
    TweenId _loopTweenID{};
};

} // namespace quellora
