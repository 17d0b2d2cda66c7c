#pragma once

#include "game/events/combat/boss_preman_category_a.h"

namespace quellora {

class AOEProjectile;
class Projectile;
class ProjectileManager;

/// The boss who throws: bottles at the player from where he stands, one that a parry sends back at him, and for his
/// skill a bottle that bursts where the player stood into a zone that hurts once a second.
class BossPremanCategoryB : public BossPremanCategoryA {
public:
    static constexpr float THROW_RANGE = 10;
    static constexpr float THROW_SPEED = 5;
    static constexpr float THROW_RISE = 0.15f;
    static constexpr float RETURN_RISE = 0.35f;

    void Describe(Fields& fields) override;

    void DealDamage() override { DealMeleeDamage(); }
    void SkillProjectileDOT() override { _fsm.ChangeState(BossState::ShotSkillProjectile); }
    void ChargeSkill() override {}
    void TryCastSkill() override;
    bool _canMove() const override;

    /// The clip's moments: the throw, and the end of the swing.
    void OnThrow();
    void OnThrowDone();

    Ref<Projectile> projectileTemplate;
    Ref<AOEProjectile> aoeProjectileTemplate;
    Ref<ProjectileManager> projectileManager;
    Ref<Entity> projectileShotPoint;
    bool _shotingAOEProjectile = false;

protected:
    std::map<BossState, State> StateTable() override;
    bool HoldsEndOfBuff() const override { return _fsm.currentstate == BossState::Flinched; }
    bool HoldsStill() const override;
    bool IsAttacking() const override { return _fsm.currentstate == BossState::ShotProjectile; }
    bool TriesSkillEachFrame() const override { return false; }
    void TargetingEnter() override;
    void TargetingUpdate() override;
    void FlinchedUpdate() override;
    /// Sends the throw back from the bat at him.
    void OnParried(int damageTaken, float unrounded) override;
    void PlayAttackAnimation(bool heavy) override;
    /// A pooled one, or a new copy of the template; null without either.
    Projectile* GetProjectile();
    AOEProjectile* GetAOEProjectile();
    void ThrowBottle();
    void ThrowZone();
};

/// The thrower whose skill is a zone around himself, which follows him and hurts once a second.
class BossPremanCategoryD final : public BossPremanCategoryB {
public:
    void Describe(Fields& fields) override;

    void SkillAreaDOT() override;
    void SkillProjectileDOT() override {}
    void TryCastSkill() override;

    void OnCastingSkill();
    void OnCastingSkillDone();

    bool _selfDOTActive = false;

protected:
    std::map<BossState, State> StateTable() override;
    bool HoldsEndOfBuff() const override;
    bool HoldsStill() const override;
    void AfterFrame() override;
    void OnDeathAnimationsOff() override { OnCastingSkillDone(); }

private:
    void CastingSkillEnter();
    void CastingSkillExit();
};

} // namespace quellora
