#pragma once

#include "engine/base/event.h"
#include "engine/timing/tween.h"
#include "game/core/simple_fsm.h"
#include "game/events/combat/boss_base_class.h"

namespace quellora {

class ParticleSystem;

/// The boss who punches: light and heavy blows, a potion that leaves him invincible and then stunned, and the jump
/// smash, whose circle follows the player while it fills and stays put for its last second before he lands on it.
class BossPremanCategoryA : public BossBaseClass {
public:
    enum class BossState {
        Idle,
        Targeting,
        Punching,
        HeavyPunching,
        ChargingAbility,
        ApplyBuff,
        Flinched,
        Stunned,
        Dead,
        /// The dash of the boss who charges.
        Charging,
        // The bosses who throw.
        ShotProjectile,
        ShotSkillProjectile,
        CastingSkill,
    };

    /// Seconds of the leap up and of the fall onto the circle.
    static constexpr float JUMP_UP_SECONDS = 0.15f;
    static constexpr float JUMP_DOWN_SECONDS = 0.25f;
    /// The circle stops following the player when this much of the charge is left.
    static constexpr float MARKER_HOLD_SECONDS = 1;

    void Describe(Fields& fields) override;

    void InitializeEnemy(bool reset) override;
    void AttackTarget() override;
    void TakeDamage(int value) override;
    void DealDamage() override { DealMeleeDamage(); }
    void Stunned(float duration) override;
    void OnDead() override;
    void Move() override;
    void ChargeSkill() override;
    void SkillJumpSmash() override;

    virtual void TryCastSkill();
    void BuffCooldownCountdown();
    /// The end of the invincibility: the body shrinks back, then the stun.
    void RemovedBuff();
    void ResetSkillTimer();
    virtual bool _canMove() const;
    BossState CurrentState() const { return _fsm.currentstate; }

    // The clips' moments.
    void OnStartDrinkPotion();
    void OnBodyShapeGain();
    void OnFinishDrinkPorion();
    void OnApplyBuffAnimDone();
    void OnSkillAnimationDone();
    void OnBodyShapeLoss();

    bool hasBuffedBody = false;
    Ref<Entity> buffBottle;
    Ref<ParticleSystem> JumpsmashFX;
    Ref<ParticleSystem> InvincibleFX;
    Event<> onDead;
    float _jumpHeight = 25;
    Vec3 _jumpPosition{};
    Vec3 _landPosition{};

protected:
    std::string_view SwingSound() const override { return "PunchSwish"; }
    std::string_view HitSound() const override { return "PunchHit"; }
    /// A clip that ends after a reset leaves him waiting.
    void ReturnToTargeting() override {
        if (!IsWaiting()) _fsm.ChangeState(BossState::Targeting);
    }
    bool IsWaiting() const { return _fsm.currentstate == BossState::Idle; }
    void EnterFlinched() override { _fsm.ChangeState(BossState::Flinched); }
    /// The flinch first, then the damage.
    void OnParried(int damageTaken, float unrounded) override;
    void PlayAttackAnimation(bool heavy) override;
    void StopAttackAnimation() override;
    void PlayFlinchAnimation() override;
    float FlinchLength() const override;
    void PlayCombatIdle() override;
    void PlayCombatMove() override;

    virtual std::map<BossState, State> StateTable();
    /// The states in which the end of the invincibility waits for the end of the skill.
    virtual bool HoldsEndOfBuff() const;
    virtual bool IgnoresDamage() const;
    virtual void ChargingAbilityEnter();
    virtual void ChargingAbilityUpdate();
    virtual void ChargingAbilityExit();
    /// No flinch in these states.
    virtual bool HoldsStill() const;
    /// In the states of his own blow or throw.
    virtual bool IsAttacking() const;
    /// A due skill is tried from the frame; the throwers wait for their next throw.
    virtual bool TriesSkillEachFrame() const { return true; }
    /// The last step of a frame, also once dead.
    virtual void AfterFrame() {}
    /// Death's step after the attack animation is ended.
    virtual void OnDeathAnimationsOff() {}
    virtual void TargetingEnter();
    virtual void TargetingUpdate();
    virtual void FlinchedUpdate();
    void FlinchedEnter();

    simpleFSM<BossState> _fsm;

private:
    void OnUpdate() override;
    void Jump();
    void ApplyBuffEnter();
    void ApplyBuffExit();
    void StunnedUpdate();

    TweenId jumpTween{};
};

} // namespace quellora
