#pragma once

#include "engine/ui/pointer_handlers.h"

namespace quellora {

class Animator;
class Label;
class Rectangle;

/// The area that is tapped to lift; the interact key taps too. Quick taps speed the arms up.
class GymTapObject final : public Component, public ClickHandler {
public:
    /// With the score of one tap, once `target` is set.
    void Set(float value);
    void OnPointerClick(const PointerEvent&) override { Tap(); }
    /// For each frame without taps.
    void SlowDown();

    Ref<Entity> target;
    bool active = false;
    Event<> OnClicked;

private:
    void OnUpdate() override;
    void Tap();
    void SetAnimSpeed(float speed);

    Ref<Animator> animator;
    float speedPerTap = 0;
    float counterAddSpeed = 1;
};

/// The health bar that grows after a good lift.
class GymUIVisualHP final : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    /// Back to the player's present maximum.
    void Set();
    void Action(std::function<void()> callback);

private:
    /// The bar's final x position and width.
    Vec2 target;
    Ref<Rectangle> sliderVisual;
    Ref<Label> hpText;
    Ref<Label> healthIncreaseText;
    float initHp = 0;
    Vec2 tempAnchorPosVisual;
    Vec2 tempSizeDeltaVisual;
};

} // namespace quellora
