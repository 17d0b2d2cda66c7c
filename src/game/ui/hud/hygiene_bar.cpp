/*
 * Draws the shop's dirt as a bar that slides to each new value and changes colour above a
 * threshold. HUDHygiene starts the bar when it is enabled or initialised and stops it when
 * disabled. In between, the events of the stain spawner make the bar read the dirt share again.
 */
#include "game/ui/hud/hygiene_bar.h"

#include "engine/ui/image.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/laundry/day/laundry_manager.h"

namespace quellora {
namespace {

// Leaves 0 and 1 in place and lifts what lies between: 0.1 becomes about 0.2, and 0.5 about 0.62.
// A share must not be negative, as the power would then be NaN.
float Compressed(float share) { return std::pow(share, 0.7f); }

float DirtShare() {
    const auto* laundry = LaundryManager::Existing();
    return laundry ? laundry->GetPercentageKotorFromMaxPoint() : 0;
}

events::EventChanceSpawnStains* Stains() {
    auto* laundry = LaundryManager::Existing();
    return laundry ? laundry->spawnStainManager.Get() : nullptr;
}

float DirtThreshold() {
    const auto* stains = Stains();
    return stains ? stains->GetDirtyThresholdPercentage() : 0;
}

} // namespace

REGISTER_COMPONENT(HygieneBar);
REGISTER_COMPONENT(HUDHygiene);

void HygieneBar::Describe(Fields& fields) {
    fields.Value("target", target);
    fields.Required("fillBar", fillBar);
    fields.Value("barColorGradient", barColorGradient);
    fields.Value("reachTresholdColor", reachTresholdColor);
}

void HygieneBar::Initialize(float startingVal) {
    SetBarValue(startingVal);
    if (auto* stains = Stains()) {
        for (auto* change : {&stains->onEventExecuted, &stains->onObjectDeactivated}) {
            // Initialize may run twice without DisableBar in between, so the old listener goes
            // first and does not pile up.
            change->Remove(this);
            change->Add(this, &HygieneBar::OnValueChange);
        }
    }
}

void HygieneBar::DisableBar() {
    if (auto* stains = Stains()) {
        stains->onEventExecuted.Remove(this);
        stains->onObjectDeactivated.Remove(this);
    }
}

void HygieneBar::OnValueChange() { SetBarValue(DirtShare()); }

void HygieneBar::SetBarValue(float value) {
    _currVal = Compressed(value);
    UpdateBarVisual();
}

void HygieneBar::AddBarValue(float value) {
    _currVal += Compressed(value);
    UpdateBarVisual();
}

void HygieneBar::DecreaseBarValue(float value) {
    _currVal -= Compressed(value);
    UpdateBarVisual();
}

void HygieneBar::UpdateBarVisual() {
    const Color blended = LerpUnclamped(fillBar->GetColor(), barColorGradient.Evaluate(_currVal), 0.5f);
    // The fill is on the compressed scale, so the threshold must be too: a threshold of 0.5 warns
    // above a fill of about 0.62.
    const float warnAbove = Compressed(DirtThreshold());
    Cancel(ltID);
    // Starts from the fill on screen, so a change in mid-tween carries on without a jump.
    ltID = TweenValue(this, fillBar->FillAmount(), _currVal, _animateDur, [=, this](float value) {
        fillBar->SetFillAmount(value);
        fillBar->SetColor(fillBar->FillAmount() > warnAbove ? reachTresholdColor : blended);
    });
}

void HUDHygiene::SetWarnetBar() {
    warnet->Initialize(DirtShare());
    isInitialize = true;
}

void HUDHygiene::DisableHUD() {
    // Clearing the flag in the same step makes a second call do nothing.
    if (std::exchange(isInitialize, false) && warnet) warnet->DisableBar();
}

} // namespace quellora
