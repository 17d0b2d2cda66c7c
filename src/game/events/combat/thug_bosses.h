#pragma once

#include "game/core/simple_fsm.h"
#include "game/events/combat/boss_base_class.h"

namespace quellora {

class ParticleSystem;

/// What the two brawling bosses share: they only punch, with the bosses' sounds, animate through the boss's animation
/// driver and flinch before they take a parried blow's damage.
class BrawlingBoss : public BossBaseClass {
public:
    /// The states that both bosses' tables begin with.
    enum SharedState { kIdle, kTargeting, kPunching, kHeavyPunching };

    void Describe(Fields& fields) override;

    void DealDamage() override { DealMeleeDamage(); }
    void Move() override;
    void TakeDamage(int value) override;

    void targetingUpdate() override;
    /// Flinched first, then hurt by the returned share.
    void OnParried(int damageTaken, float unrounded) override;

    Event<> onDead;

protected:
    std::string_view SwingSound() const override { return "PunchSwish"; }
    std::string_view HitSound() const override { return "PunchHit"; }
    void PlayAttackAnimation(bool heavy) override;
    void StopAttackAnimation() override;
    void PlayFlinchAnimation() override;
    float FlinchLength() const override;
    void PlayCombatIdle() override;
    void PlayCombatMove() override;
    /// Follows the target, standing; then the attack draw.
    void EnterTargeting();
    void FaceTarget();
    virtual int StateNumber() const = 0;
    /// In reach or chasing: targeting and the two punches.
    bool CanMove() const;
    /// Damage is dropped in these states.
    virtual bool IgnoresDamage() const { return false; }
    /// No flinch in these states.
    virtual bool HoldsStill() const { return false; }
    /// The death that both share: dead flag and state are the caller's.
    void FallDead();
};

/// The drink boss: a plain brawler, without skills or buffs.
class BossPremanMinuman final : public BrawlingBoss {
public:
    enum class BossState { Idle, Targeting, Punching, HeavyPunching, Flinched, Dead };

    void InitializeEnemy(bool reset) override;
    void AttackTarget() override;
    void OnDead() override;

    void targetingEnter() override { EnterTargeting(); }
    void punchingEnter() override { PlayAttackAnimation(false); }
    void punchingUpdate() override { FaceTarget(); }
    void heavyPunchingEnter() override { PlayAttackAnimation(true); }
    void heavyPunchingUpdate() override { FaceTarget(); }
    void flinchedEnter() override { BeginFlinch(); }
    void flinchedUpdate() override;

    BossState State() const { return _fsm.currentstate; }

protected:
    void StartAttack(bool heavy) override;
    /// A clip that ends after a reset leaves him waiting.
    void ReturnToTargeting() override {
        if (_fsm.currentstate != BossState::Idle) _fsm.ChangeState(BossState::Targeting);
    }
    void EnterFlinched() override { _fsm.ChangeState(BossState::Flinched); }
    int StateNumber() const override { return static_cast<int>(_fsm.currentstate); }

private:
    void OnUpdate() override;

    simpleFSM<BossState> _fsm;
};

/// The popcorn boss: a brawler who now and then drinks a potion, is invincible for a while and then stunned.
class BossPremanPopcorn final : public BrawlingBoss {
public:
    enum class BossState { Idle, Targeting, Punching, HeavyPunching, ApplyBuff, Flinched, Stunned, Dead };

    void Describe(Fields& fields) override;

    void InitializeEnemy(bool reset) override;
    void AttackTarget() override;
    void OnDead() override;
    void Stunned(float duration) override;

    void targetingEnter() override { EnterTargeting(); }
    void punchingEnter() override { PlayAttackAnimation(false); }
    void punchingUpdate() override { FaceTarget(); }
    void heavyPunchingEnter() override { PlayAttackAnimation(true); }
    void heavyPunchingUpdate() override { FaceTarget(); }
    void flinchedEnter() override;
    void flinchedUpdate() override;
    void stunnedUpdate() override;
    void stunnedExit() override { EndStun(); }
    void ApplyBuffEnter();
    void ApplyBuffExit();

    void BuffCooldownCountdown();
    // The drinking clip's moments.
    void OnStartDrinkPotion();
    void OnFinishDrinkPorion();
    void OnBodyShapeGain();
    void OnApplyBuffAnimDone();
    void OnBodyShapeLoss();

    BossState State() const { return _fsm.currentstate; }
    bool IsOnBuffCooldown() const { return _onBuffCooldown; }

    bool hasBuffedBodyBlendshape = false;
    /// In his hand while he drinks.
    Ref<Entity> buffBottle;
    /// Plays while he is invincible.
    Ref<ParticleSystem> InvincibleFX;

protected:
    void StartAttack(bool heavy) override;
    /// A clip that ends after a reset leaves him waiting.
    void ReturnToTargeting() override {
        if (_fsm.currentstate != BossState::Idle) _fsm.ChangeState(BossState::Targeting);
    }
    void EnterFlinched() override { _fsm.ChangeState(BossState::Flinched); }
    int StateNumber() const override { return static_cast<int>(_fsm.currentstate); }
    bool IgnoresDamage() const override { return _fsm.currentstate == BossState::ApplyBuff; }
    bool HoldsStill() const override { return _fsm.currentstate == BossState::Stunned; }

private:
    void OnUpdate() override;
    /// What the end of the invincibility does: the body shrinks and he is stunned.
    void RemovedBuff();

    simpleFSM<BossState> _fsm;
};

} // namespace quellora
