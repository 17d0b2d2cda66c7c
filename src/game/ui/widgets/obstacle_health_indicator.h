#pragma once

#include "game/ui/effects/look_at_cam_script.h"

namespace quellora {

class AlphaGroup;
class AnimationOpenClose;
class Image;

enum class HealthIndicatorType { BarOf7, BarOf5, BarOf3 };

/// One bar, divided into its number of segments.
class ObstacleHealthIndicatorBarType final : public Component {
public:
    static constexpr float TWEENING_DUR = 0.25f;

    void Describe(Fields& fields) override;
    void SetBarValue(bool isDecreasing);
    void AddBarValue(float value) { MoveBy(Clamp01(value)); }
    void DecreaseBarValue(float value) { MoveBy(-Clamp01(value)); }

private:
    void MoveBy(float change);

    Ref<Image> barFill;
    /// Where the fill is heading, so that a step which cuts another short loses nothing.
    float target = 0;
};

/// Floats over something that takes several uses of a tool, and shows how far the work has got.
/// Its entity is off while it is hidden.
class ObstacleHealthIndicator final : public LookAtCamScript {
public:
    void Describe(Fields& fields) override;

    /// Hides it and resets it for a new job.
    void InitBar();
    /// By that many segments.
    void UpdateBarVisual(int progress);
    /// Once complete it fades by itself, and HideBar does nothing.
    void ShowComplete(bool isComplete);
    void ShowBar(bool instant);
    void HideBar(bool instant);

    HealthIndicatorType indicatorType = HealthIndicatorType::BarOf5;

private:
    float completeFadeOutDelay = 1;
    bool isDecreasing = false;
    Ref<ObstacleHealthIndicatorBarType> BarOf7;
    Ref<ObstacleHealthIndicatorBarType> BarOf5;
    Ref<ObstacleHealthIndicatorBarType> BarOf3;
    Ref<AnimationOpenClose> transitionAnimator;
    Ref<AlphaGroup> canvasGroup;
    Ref<Entity> icon;
    Ref<Entity> completeIcon;

    Ref<ObstacleHealthIndicatorBarType> _selecterTypeBar;
    bool _hasCompleteDelay = false;
    TweenId fadeOut{};
};

} // namespace quellora
