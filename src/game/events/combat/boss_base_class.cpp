/*
 * Holds what bosses share: the skill cycle, the potion countdown's switches and the stun.
 * SkillCycle counts _skillTimer down, picks a skill when it runs out, and hands it to the virtual
 * ChargeSkill or CastSkill. The timer is not reloaded here, so another skill comes due only after
 * it is given a new value, such as one from GetSkillTimer. A stun goes through BeginStun, then
 * StunCountdown each frame, then EndStun, and holds both the skill counter and the potion
 * meanwhile.
 */
#include "game/events/combat/boss_base_class.h"

#include "engine/base/random.h"
#include "engine/timing/clock.h"
#include "game/events/combat/animation_controller_boss.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/player/health/player_health_system.h"

namespace quellora {

void SkillConfig::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("needChargeToCast", needChargeToCast);
    fields.Value("castingDuration", castingDuration);
    fields.Value("skillRadius", skillRadius);
    fields.Value("damageOvertime", damageOvertime);
    fields.Value("skillDuration", skillDuration);
    fields.Value("skillDamage", skillDamage);
    fields.Value("dotDamage", dotDamage);
}

void SkillCastingSequence::Describe(Fields& fields) { fields.Value("sequences", sequences); }

void SkillCastingSequence::InitializeSequece() {
    currentSequence = 0;
    isInitialize = true;
}

void SkillCastingSequence::GetNextSequence() {
    ++currentSequence;
    // With three entries the flag turns on when the index becomes 2. The index may then run past
    // the end; ChooseASkill brings it back.
    if (currentSequence == static_cast<int>(sequences.size()) - 1) isSequenceFinish = true;
}

void BossBaseClass::Describe(Fields& fields) {
    EnemyBaseClass::Describe(fields);
    fields.Value("bossAnimator", bossAnimator);
    fields.Value("HasBuffEffect", HasBuffEffect);
    fields.Value("useBuffInterval", useBuffInterval);
    fields.Value("debuffStunnDuration", debuffStunnDuration);
    fields.Value("InitializeOnEnable", InitializeOnEnable);
    fields.Value("skillTimerRange", skillTimerRange);
    fields.Value("skills", skills);
    fields.Value("useSequencialSkillCast", useSequencialSkillCast);
    fields.Value("skillCastSequence", skillCastSequence);
    fields.Value("AOETarget", AOETarget);
}

void BossBaseClass::OnEnable() {
    if (InitializeOnEnable) InitializeEnemy(false);
}

// The skill methods are empty in this class, so a skill the boss does not override passes without
// effect.
void BossBaseClass::CastSkill(SkillType skill) {
    switch (skill) {
    case SkillType::JumpSmash: return SkillJumpSmash();
    case SkillType::AreaDOT: return SkillAreaDOT();
    case SkillType::ProjectileDOT: return SkillProjectileDOT();
    case SkillType::Charge: return SkillCharge();
    default: return;
    }
}

float BossBaseClass::GetSkillTimer() { return Random().Range(skillTimerRange.x, skillTimerRange.y); }

void BossBaseClass::SkillTimerCountdown() {
    // A timer already at 0 is left alone, so one countdown raises _canCastSkill once and not on
    // every later frame.
    if (!skillCounterActive || _skillTimer <= 0 || IsHeldByTheLesson()) return;
    _skillTimer -= Time().Delta();
    if (_skillTimer <= 0) _canCastSkill = true;
}

SkillType BossBaseClass::RollSkill() {
    if (skills.empty()) return SkillType::Undefined;
    return skills[Random().Index(skills)].type;
}

SkillType BossBaseClass::ChooseASkill() {
    if (!useSequencialSkillCast) return RollSkill();
    SkillCastingSequence& sequence = skillCastSequence;
    // The first call takes entry 0 without advancing. With three entries, later calls give 1 and
    // 2, and then index 3 is set back to 0.
    if (!sequence.isInitialize)
        sequence.InitializeSequece();
    else
        sequence.GetNextSequence();
    // Past the last entry the order starts over.
    if (sequence.currentSequence < 0 || sequence.currentSequence >= static_cast<int>(sequence.sequences.size()))
        sequence.currentSequence = 0;
    // An empty sequence also ends up at index 0, so this check has to come before the access.
    if (sequence.sequences.empty()) return SkillType::Undefined;
    return sequence.sequences[sequence.currentSequence];
}

const SkillConfig* BossBaseClass::GetSkillConfig(SkillType type) const {
    // The pointer leads into the skills vector, so it must not be kept across a change to that
    // list.
    for (const SkillConfig& skill : skills)
        if (skill.type == type) return &skill;
    return nullptr;
}

bool BossBaseClass::IsChargableSkill(SkillType skill) const {
    const SkillConfig* config = GetSkillConfig(skill);
    // A type with no entry in skills counts as not chargeable, so SkillCycle casts it directly.
    return config && config->needChargeToCast;
}

void BossBaseClass::DealAbilityDamage(int value) {
    if (auto* health = PlayerHealthSystem::Existing()) health->ReduceHealth(static_cast<float>(value), false);
}

void BossBaseClass::SkillCycle() {
    SkillTimerCountdown();
    if (!_canCastSkill) return;
    // Cleared before the skill starts, so one due skill is cast once and a flag raised during the
    // cast survives.
    _canCastSkill = false;
    // Stored before ChargeSkill is called, since that method takes no argument and winds up the
    // skill held here.
    skillOnExecute = ChooseASkill();
    if (IsChargableSkill(skillOnExecute))
        ChargeSkill();
    else
        CastSkill(skillOnExecute);
}

void BossBaseClass::BuffCooldown() {
    _onBuffCooldown = true;
    _buffCooldownTimer = useBuffInterval;
}

void BossBaseClass::PausePotion() {
    // Only the flag changes; the remaining seconds stay in the timer for ResumePotion to pick up.
    if (_buffCooldownTimer > 0) _onBuffCooldown = false;
}

void BossBaseClass::ResumePotion() {
    if (_buffCooldownTimer > 0) _onBuffCooldown = true;
}

void BossBaseClass::BeginStun(float duration) {
    StopMoving(false);
    if (bossAnimator) bossAnimator->SetStunned(true);
    skillCounterActive = false;
    _stunnedTimer = duration;
    PausePotion();
}

bool BossBaseClass::StunCountdown() {
    _stunnedTimer -= Time().Delta();
    return _stunnedTimer <= 0;
}

void BossBaseClass::EndStun() {
    // A boss who died while stunned gets neither countdown back.
    if (_isDead) return;
    ResumePotion();
    // With 12 s left on the potion and an interval of 20, a stun that ran out restarts the potion
    // at 20, while one left early keeps the 12 and skips OnStunnedDone.
    if (_stunnedTimer <= 0) OnStunnedDone();
}

void BossBaseClass::OnStunnedDone() {
    if (bossAnimator) bossAnimator->SetStunned(false);
    // The stunned pose is dropped even for a dead boss, but his counters stay off.
    if (_isDead) return;
    skillCounterActive = true;
    BuffCooldown();
}

} // namespace quellora
