#pragma once

#include "game/events/combat/enemy_base_class.h"

#include <functional>
#include <vector>

namespace quellora {

class AOETargetVisual;
class AnimationControllerBoss;

enum class SkillType {
    Undefined,
    JumpSmash,
    AreaDOT,
    ProjectileDOT,
    Charge,
};

/// One skill of a boss. How each value is used is up to the boss that casts it.
struct SkillConfig {
    void Describe(Fields& fields);

    SkillType type = SkillType::Undefined;
    /// Wound up in a charging state before it is cast.
    bool needChargeToCast = false;
    /// Seconds of the wind-up or the casting.
    float castingDuration = 0;
    /// Metres.
    float skillRadius = 0;
    /// The area hurts again and again while the player stays in it.
    bool damageOvertime = false;
    /// Seconds the area or the projectile lasts.
    float skillDuration = 0;
    int skillDamage = 0;
    /// Each repeated hit.
    int dotDamage = 0;
};

/// A fixed order of skills.
struct SkillCastingSequence {
    void Describe(Fields& fields);

    /// Back to the first entry, and marked initialised.
    void InitializeSequece();
    /// One further; reaching the last entry marks the sequence finished.
    void GetNextSequence();

    std::vector<SkillType> sequences;
    int currentSequence = 0;
    bool isInitialize = false;
    bool isSequenceFinish = false;
};

/// A story boss: an enemy with skills on a random timer and, if it has one, a potion that makes it invincible and then
/// leaves it stunned. Each boss owns its states and implements the skills it has.
class BossBaseClass : public EnemyBaseClass {
public:
    void Describe(Fields& fields) override;

    virtual void SkillJumpSmash() {}
    virtual void SkillAreaDOT() {}
    virtual void SkillProjectileDOT() {}
    virtual void SkillCharge() {}
    /// Starts the wind-up of `skillOnExecute`.
    virtual void ChargeSkill() {}
    /// Runs the skill's own operation; an unknown skill does nothing.
    virtual void CastSkill(SkillType skill);
    virtual void Stunned(float /*duration*/) {}
    virtual void shotAOEProjectileEnter() {}
    virtual void shotAOEProjectileUpdate() {}
    virtual void castingSkillEnter() {}
    virtual void castingSkillExit() {}

    bool IsEnemyDead() const override { return _isDead; }

    /// Uniform within `skillTimerRange`, both ends included.
    float GetSkillTimer();
    /// Counts down while the counter is on; at 0 a skill is due.
    void SkillTimerCountdown();
    SkillType RollSkill();
    /// The next skill: drawn, or the next of the sequence, which starts over after its last entry.
    SkillType ChooseASkill();
    /// The first entry of that type, or null.
    const SkillConfig* GetSkillConfig(SkillType type) const;
    bool IsChargableSkill(SkillType skill) const;
    /// The player loses it, unblocked.
    void DealAbilityDamage(int value);
    /// The skill cycle's step of a frame: a due skill is charged or cast.
    void SkillCycle();

    Ref<AnimationControllerBoss> bossAnimator;
    bool HasBuffEffect = false;
    /// Seconds from the end of one buff cycle to the next drink.
    float useBuffInterval = 0;
    /// Seconds of stun when the invincibility ends.
    float debuffStunnDuration = 0;
    /// Initialises and starts the fight whenever the object is enabled.
    bool InitializeOnEnable = false;
    bool skillCounterActive = false;
    bool _canCastSkill = false;
    bool _chargeSuccess = false;
    bool _isDead = false;
    float _stunnedTimer = 0;
    float _skillTimer = 0;
    SkillType skillOnExecute = SkillType::Undefined;
    /// Seconds, lower and upper bound.
    Vec2 skillTimerRange{};
    std::vector<SkillConfig> skills;
    bool useSequencialSkillCast = false;
    SkillCastingSequence skillCastSequence;
    /// The ground marker of the area skills.
    Ref<AOETargetVisual> AOETarget;

    // The potion's countdown, and the stun that follows its invincibility.
    /// A new countdown of `useBuffInterval`.
    void BuffCooldown();
    /// The daze is over: the skill counter goes on and a new potion countdown starts.
    void OnStunnedDone();
    bool _onBuffCooldown = false;
    float _buffCooldownTimer = 0;
    /// The end of the invincibility, held while he finishes what he is doing.
    std::function<void()> _onBuffRemoved;

protected:
    void OnEnable() override;
    /// The countdown stops, or goes on, while it has time left.
    void PausePotion();
    void ResumePotion();
    /// He stands dazed for `duration`, with the skill and potion countdowns held; the caller enters its stun state.
    void BeginStun(float duration);
    /// A frame of the stun; true once its time is up.
    bool StunCountdown();
    /// Leaving the stun: the potion countdown goes on, and a stun that ran its time is over.
    void EndStun();
};

} // namespace quellora
