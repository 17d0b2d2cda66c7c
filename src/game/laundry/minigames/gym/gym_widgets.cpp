/*
 * Turns taps into lifting speed on an animator, and plays the growth of the health bar. Pointer
 * and interact key meet in Tap, which raises the speed, triggers the move and reports the click,
 * while SlowDown lets the speed sink again. The bar needs its calls in order: Init stores the
 * resting layout, Set restores it and reads the starting health, and Action animates from there.
 */
#include "game/laundry/minigames/gym/gym_widgets.h"

#include "engine/animation/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio/audio_manager.h"
#include "game/laundry/minigames/gym/gym_station.h"
#include "game/player/health/player_health_system.h"
#include "game/player/input/input_manager.h"

namespace quellora {
namespace {

constexpr float kFastestLift = 3;
constexpr float kGrowSeconds = 1;
constexpr float kLingerSeconds = 0.5f;

// Divisor for the score of one tap: 5 / 50 adds 0.1 per tap, 10 / 55 about 0.18, 20 / 60 about
// 0.33. It is never zero, so a score of 0 simply adds nothing.
float DividedSpeed(float score) {
    if (score <= 0 || score > 20) return 70;
    return score <= 5 ? 50 : score <= 10 ? 55 : 60;
}

} // namespace

REGISTER_COMPONENT(GymTapObject);
REGISTER_COMPONENT(GymUIVisualHP);

void GymTapObject::Set(float value) {
    animator = target->Get<Animator>();
    speedPerTap = value / DividedSpeed(value);
    SetAnimSpeed(1);
}

void GymTapObject::SetAnimSpeed(float speed) {
    counterAddSpeed = Clamp(speed, 1.0f, kFastestLift);
    animator->SetFloat("animSpeed", counterAddSpeed);
}

// At one call a frame this takes off 1 per second, so the top speed of 3 is back at 1 after two
// seconds.
void GymTapObject::SlowDown() { SetAnimSpeed(counterAddSpeed - Time().Delta()); }

void GymTapObject::OnUpdate() {
    if (InputManager::Instance()->interactAction->WasPressedThisFrame()) Tap();
}

void GymTapObject::Tap() {
    if (!active) return;
    SetAnimSpeed(counterAddSpeed + speedPerTap);
    animator->SetTrigger("move");
    AudioManager::Instance()->PlaySFX("gym-barbel-training");
    OnClicked.Invoke();
}

void GymUIVisualHP::Describe(Fields& fields) {
    fields.Required("target", target);
    fields.Required("sliderVisual", sliderVisual);
    fields.Required("hpText", hpText);
    fields.Value("healthIncreaseText", healthIncreaseText);
}

void GymUIVisualHP::Init() {
    tempAnchorPosVisual = sliderVisual->AnchoredPosition();
    tempSizeDeltaVisual = sliderVisual->GivenSize();
    SetActive(false);
}

void GymUIVisualHP::Set() {
    sliderVisual->SetAnchoredPosition(tempAnchorPosVisual);
    sliderVisual->SetSize(tempSizeDeltaVisual);
    initHp = PlayerHealthSystem::Existing()->MaxHealthPoint();
    hpText->SetText(std::to_string(FloorToInt(initHp)));
}

void GymUIVisualHP::Action(std::function<void()> callback) {
    SetActive(true);
    const PlayerHealthSystem& health = *PlayerHealthSystem::Existing();
    const InteractedGymNPC* station = InteractedGymNPC::Existing();
    const bool canGrow = health.MaxHealthPoint() < health.MaxHealthPointLimit();
    const int gain = station && canGrow ? station->GetHealthIncreaseValue() : 0;
    if (healthIncreaseText) healthIncreaseText->SetText(fmt::format("+ {}", gain));

    TweenAnchoredPosition(this, sliderVisual, {target.x, tempAnchorPosVisual.y}, kGrowSeconds);
    TweenSize(this, sliderVisual, {target.y, tempSizeDeltaVisual.y}, kGrowSeconds);
    // Counts from the maximum that Set read. At the limit the gain is 0 and the number runs to the
    // limit itself.
    TweenValue(this, initHp, canGrow ? initHp + float(gain) : health.MaxHealthPointLimit(), kGrowSeconds,
               [this](float value) { hpText->SetText(std::to_string(FloorToInt(value))); });
    // Comes 1.5 seconds after the start, once the growth has finished and lingered. The callback
    // must not be empty.
    After(kGrowSeconds + kLingerSeconds, [this, callback = std::move(callback)] {
        SetActive(false);
        callback();
    });
}

} // namespace quellora
