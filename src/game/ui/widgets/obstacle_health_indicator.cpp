/*
 * Shows the progress of a job as a segmented bar that fills up, or empties when isDecreasing is
 * set. InitBar has to run first, since it picks the bar that UpdateBarVisual moves.
 * ShowComplete(true) starts a delayed close and blocks HideBar until the next InitBar.
 */
#include "game/ui/widgets/obstacle_health_indicator.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(ObstacleHealthIndicatorBarType);
REGISTER_COMPONENT(ObstacleHealthIndicator);

void ObstacleHealthIndicatorBarType::Describe(Fields& fields) { fields.Required("barFill", barFill); }

void ObstacleHealthIndicatorBarType::SetBarValue(bool isDecreasing) {
    CancelTweens(this);
    target = isDecreasing ? 1 : 0;
    barFill->SetFillAmount(target);
}

void ObstacleHealthIndicatorBarType::MoveBy(float change) {
    CancelTweens(this);
    // Builds on the old target, not on the fill on screen: if a step of 0.2 cuts short a tween
    // towards 0.4, the fill still ends at 0.6.
    target = Clamp01(target + change);
    TweenFill(this, barFill, target, TWEENING_DUR);
}

void ObstacleHealthIndicator::Describe(Fields& fields) {
    fields.Value("indicatorType", indicatorType);
    fields.Value("completeFadeOutDelay", completeFadeOutDelay);
    fields.Value("isDecreasing", isDecreasing);
    fields.Required("BarOf7", BarOf7);
    fields.Required("BarOf5", BarOf5);
    fields.Required("BarOf3", BarOf3);
    fields.Required("transitionAnimator", transitionAnimator);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("icon", icon);
    fields.Required("completeIcon", completeIcon);
}

void ObstacleHealthIndicator::InitBar() {
    canvasGroup->SetAlpha(0);
    // Must keep the order of HealthIndicatorType, whose value is the index; kSteps in
    // UpdateBarVisual depends on it too.
    const std::array bars{BarOf7, BarOf5, BarOf3};
    _selecterTypeBar = bars[static_cast<size_t>(indicatorType)];
    for (const auto& bar : bars) bar->SetActive(bar == _selecterTypeBar);
    _selecterTypeBar->SetBarValue(isDecreasing);
    // ShowComplete(false) neither stops a pending close nor lifts the block on HideBar, so both
    // are done here. Otherwise the last job's timer could close the bar during the new one.
    Cancel(fadeOut);
    _hasCompleteDelay = false;
    ShowComplete(false);
}

void ObstacleHealthIndicator::UpdateBarVisual(int progress) {
    constexpr std::array kSteps{1.0f / 7, 1.0f / 5, 1.0f / 3};
    // Two segments of BarOf5 give 0.4. The bar clamps the amount to 0..1, so a negative progress
    // moves nothing.
    const float amount = kSteps[static_cast<size_t>(indicatorType)] * float(progress);
    isDecreasing ? _selecterTypeBar->DecreaseBarValue(amount) : _selecterTypeBar->AddBarValue(amount);
}

void ObstacleHealthIndicator::ShowComplete(bool isComplete) {
    icon->SetActive(!isComplete);
    completeIcon->SetActive(isComplete);
    if (!isComplete) return;
    _hasCompleteDelay = true;
    Cancel(fadeOut);
    fadeOut = After(completeFadeOutDelay, [this] { transitionAnimator->ButtonAnimationClose(); });
}

void ObstacleHealthIndicator::ShowBar(bool instant) {
    // A bar that is still animating does not count as shown, since it may be closing.
    if (entity->IsActiveSelf() && canvasGroup->alpha == 1 && !transitionAnimator->IsAnimating) return;
    if (!instant) return transitionAnimator->ButtonAnimationOpen();
    SetActive(true);
    canvasGroup->SetAlpha(1);
}

void ObstacleHealthIndicator::HideBar(bool instant) {
    if (_hasCompleteDelay || !entity->IsActiveSelf() || canvasGroup->alpha == 0) return;
    instant ? canvasGroup->SetAlpha(0) : transitionAnimator->ButtonAnimationClose();
}

} // namespace quellora
