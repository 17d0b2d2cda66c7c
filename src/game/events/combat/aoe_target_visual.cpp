/*
 * Runs one ground marker through repeated uses: InitializeAOETarget resets it, ExecuteAOE starts
 * it, OnUpdate advances the charge, the ticks and the lifetime, and DisableAOE ends it. Listeners
 * for hits must be added between the first two calls, because the reset clears them and an
 * uncharged strike lands inside ExecuteAOE itself.
 */
#include "game/events/combat/aoe_target_visual.h"

#include "engine/render/effects/particle_system.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"

namespace quellora {

REGISTER_COMPONENT(AOETargetVisual);

void AOETargetVisual::Describe(Fields& fields) {
    fields.Value("AOERadius", AOERadius);
    fields.Required("AOEVisual", AOEVisual);
    fields.Required("chargingVisual", chargingVisual);
    fields.Value("particle", particle);
    fields.Value("onTargetInsideAOE", onTargetInsideAOE);
    fields.Value("onAOEDisabled", onAOEDisabled);
    fields.Value("target", target);
}

void AOETargetVisual::InitializeAOETarget(float radius) {
    ++uses;
    // A use that is still on would otherwise hand its listeners on to this one.
    onTargetInsideAOE.RemoveAll();
    onAOEDisabled.RemoveAll();
    AOERadius = radius;
    AOEVisual->SetActive(true);
    AOEVisual->SetLocalScale(Vec3(radius));
    _onCharingDone = nullptr;
    _canDealEffectOvertime = false;
    _timer = 0;
    _eotTimer = 0;
    _activeCounter = 0;
}

void AOETargetVisual::ExecuteAOE(float activeDuration, bool charging, float chargingTime, bool effectOverTime,
                                 std::function<void()> onDisabled) {
    _activeCounter = activeDuration;
    _countLifetime = true;
    if (onDisabled) onAOEDisabled.Add(this, std::move(onDisabled));
    if (effectOverTime) {
        _effectOvertime = true;
        _canDealEffectOvertime = false;
        // The first tick comes with the next update, since the reset left _eotTimer at 0.
        if (!charging) {
            _canDealEffectOvertime = true;
            return;
        }
    } else if (!charging) {
        DealAOEEffect();
        return;
    }
    // The lifetime stands still while charging; the callback below releases it, so activeDuration
    // counts from the end of the charge.
    _countLifetime = false;
    _isCharging = true;
    _chargingTime = chargingTime;
    _timer = 0;
    UpdateChargingVisual(0);
    _onCharingDone = [this, effectOverTime] {
        _countLifetime = true;
        if (effectOverTime)
            _canDealEffectOvertime = true;
        else
            DealAOEEffect();
    };
}

void AOETargetVisual::DealAOEEffect() {
    if (particle) particle->Play();
    // The comparison is strict, so a target exactly on the edge is not reached; without a target
    // only the particle plays.
    if (target && glm::length(Flat(target->Position() - Position())) < AOERadius) onTargetInsideAOE.Invoke();
}

void AOETargetVisual::UpdateChargingVisual(float fill) {
    const Vec3 scale = chargingVisual->LocalScale();
    chargingVisual->SetLocalScale({fill, fill, scale.z});
}

void AOETargetVisual::OnUpdate() {
    const float delta = Time().Delta();
    if (_isCharging) {
        _timer += delta;
        // A charge of zero seconds shows as full at once, which also avoids dividing by zero, and
        // ends in this same update.
        UpdateChargingVisual(_chargingTime > 0 ? Clamp01(_timer / _chargingTime) : 1);
        if (_timer >= _chargingTime) {
            _isCharging = false;
            if (_onCharingDone) {
                // Emptied before the call, because the strike may reach a listener that starts
                // another charge, and clearing afterwards would wipe its callback.
                auto done = std::move(_onCharingDone);
                _onCharingDone = nullptr;
                done();
            }
        }
    }
    if (!_countLifetime) return;
    _activeCounter -= delta;
    // _effectOvertime stays set after the first ticking use; _canDealEffectOvertime is what keeps
    // a later single strike from ticking.
    if (_effectOvertime && _canDealEffectOvertime) {
        _eotTimer -= delta;
        // With a lifetime of 3 and frames of 0.5 s, ticks fall at 0.5, 1.5 and 2.5 s, and the
        // marker goes off at 3.
        if (_eotTimer <= 0) {
            DealAOEEffect();
            _eotTimer = 1;
        }
    }
    if (_activeCounter <= 0) DisableAOE();
}

void AOETargetVisual::DisableAOE() {
    if (particle) particle->Stop();
    const int use = uses;
    onAOEDisabled.Invoke();
    // If a listener called InitializeAOETarget, the count has moved on and the cleanup below would
    // switch off the new use.
    if (use != uses) return;
    onAOEDisabled.RemoveAll();
    onTargetInsideAOE.RemoveAll();
    AOEVisual->SetActive(false);
    _onCharingDone = nullptr;
    _isCharging = false;
    _canDealEffectOvertime = false;
    _countLifetime = false;
}

} // namespace quellora
