#pragma once

#include "game/items/tools/held_tools.h"

namespace quellora {

class ParticleSystem;
class SlowMotionManager;

/// Swings, blocks for a while, and turns a block into a parry.
class BaseballBat final : public MultiInteractablePickableWithAnimRaycastBaseClass {
public:
    using Callback = std::function<void(BaseballBat&)>;

    void Describe(Fields& fields) override;

    void Interact() override;
    void SecondaryInteract() override;
    void SetCurrentlyHeld(bool isHeld) override;
    void CheckRaycastAndInteract() override;
    void AnimEventDoneInteract() override;
    void AnimEventDoneSecondaryInteract() override { _isSecondaryInteracting = false; }
    void AnimParryDone();

    /// For an attacker whose blow lands during a block or a parry: answers through one of the three callbacks.
    void DoParryOrBlock();
    bool IsBlocking() const { return isBlocking; }
    bool IsParry() const { return isParry; }
    /// Of `damage`, dealt back by a parry.
    float ReturnDamagePercentage() const;

    int damage = 10;
    /// The percentage of a blocked blow that still hurts.
    int damageReduction = 50;
    // They serve one blow.
    Callback onSuccessParry;
    Callback onUnsuccessParry;
    Callback onBlock;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void SetBlocking(bool value);
    void ShowImpact(const ParticleSystem* effect) const;

    float returnDamagePercentage = 100;
    /// The scene's own when not set.
    Ref<SlowMotionManager> slowmotionEffect;
    bool useSlowmotion = false;
    Ref<ParticleSystem> blockFX;
    Ref<ParticleSystem> parryFX;
    Ref<ParticleSystem> hitFX;
    LayerMask hitLayer;
    float _blockDuration = 2;
    float _parryTreshold = 0.5f;

    bool isBlocking = false;
    bool isParry = false;
    /// Seconds since the block or the parry began.
    float _timer = 0;
};

} // namespace quellora
