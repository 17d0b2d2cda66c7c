#pragma once

#include "engine/scene/component.h"
#include "engine/timing/ease.h"

namespace quellora {

/// One tween that an event starts, and that ends when its entity is switched off.
class BaseTweenAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void RunTweenAnimation() = 0;
    virtual void CancelTween() { Cancel(_tweenAnimID); }

protected:
    void OnDisable() override { CancelTween(); }

    float _duration = 1;
    Ease _easing = Ease::Linear;
    TweenId _tweenAnimID{};
};

/// Drifts by a random offset.
class RandomizeMoveTween final : public BaseTweenAnimation {
public:
    void Describe(Fields& fields) override;
    void RunTweenAnimation() override;

private:
    Vec2 _randXMove{-1, 1};
    Vec2 _randYMove{-1, 1};
    Vec2 _randZMove{-1, 1};
};

class ScaleTween final : public BaseTweenAnimation {
public:
    void Describe(Fields& fields) override;
    void RunTweenAnimation() override;
    void CancelTween() override;

private:
    Vec3 _finalScale;
    bool _returnValueAfterAnimation = false;
    Vec3 _origScale{1};
};

} // namespace quellora
