/*
 * Turns the punching boss into two throwers by replacing entries of the inherited state table and
 * overriding its hooks. In Targeting an attack timer runs down while the player is in range, and
 * its end brings either a due skill or an ordinary throw. The throw state only starts the clip;
 * the clip then calls OnThrow, which launches a projectile, and OnThrowDone, which returns to
 * Targeting. Projectiles come from a pool or a template and go back to the pool through their own
 * callbacks. The second boss swaps the thrown skill for a zone that he carries with him.
 */
#include "game/events/combat/boss_preman_category_b.h"

#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/combat/animation_controller_boss.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/events/combat/projectile.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(BossPremanCategoryB);
REGISTER_COMPONENT(BossPremanCategoryD);

namespace {

/// The bat that parried, in the player's hand.
Entity* HeldBat() {
    // Null with empty hands as well as without a player; OnParried then falls back to the boss's
    // own shot point.
    const PlayerScript* player = PlayerScript::Existing();
    return player && player->pickupScript ? player->pickupScript->GetCurrHeldItem() : nullptr;
}

} // namespace

void BossPremanCategoryB::Describe(Fields& fields) {
    BossPremanCategoryA::Describe(fields);
    fields.Value("projectileTemplate", projectileTemplate);
    fields.Value("aoeProjectileTemplate", aoeProjectileTemplate);
    fields.Required("projectileManager", projectileManager);
    fields.Required("projectileShotPoint", projectileShotPoint);
    // The registered names differ from the methods behind them: OnAttackAnimStart runs OnThrow and
    // OnAttackAnimDone runs OnThrowDone. Renaming a method leaves these strings as they are.
    fields.Operation("OnAttackAnimStart", &BossPremanCategoryB::OnThrow);
    fields.Operation("OnAttackAnimDone", &BossPremanCategoryB::OnThrowDone);
}

std::map<BossPremanCategoryA::BossState, State> BossPremanCategoryB::StateTable() {
    std::map<BossState, State> table = BossPremanCategoryA::StateTable();
    // He neither punches nor charges, so those states go, and the two throws take their place.
    table.erase(BossState::Punching);
    table.erase(BossState::HeavyPunching);
    table.erase(BossState::ChargingAbility);
    const auto turn = [this] {
        if (target) LookAtTarget(*target);
    };
    table[BossState::ShotProjectile] = {[this] { PlayAttackAnimation(false); }, turn};
    table[BossState::ShotSkillProjectile] = {[this] {
                                                 PlayAttackAnimation(false);
                                                 // Both throws start the same clip with the same
                                                 // callbacks, so this flag is what tells OnThrow to
                                                 // send the zone instead of a bottle.
                                                 _shotingAOEProjectile = true;
                                             },
                                             turn};
    return table;
}

// He may walk during an ordinary throw but not during the skill throw, where Move returns at once.
bool BossPremanCategoryB::_canMove() const {
    return _fsm.currentstate == BossState::Targeting || _fsm.currentstate == BossState::ShotProjectile;
}

bool BossPremanCategoryB::HoldsStill() const {
    return _fsm.currentstate == BossState::Stunned || _fsm.currentstate == BossState::Dead;
}

void BossPremanCategoryB::PlayAttackAnimation(bool) { bossAnimator->SetAttacking(true); }

void BossPremanCategoryB::TargetingEnter() {
    if (target) SetDestinationToTarget(*target);
    PlayCombatIdle();
    // Drawn anew on each entry, so a flinch or a stun that ends in Targeting also restarts the
    // wait for the next throw.
    _timer = GetAttackTime();
}

void BossPremanCategoryB::TargetingUpdate() {
    if (target) LookAtTarget(*target);
    // The timer stands still out of range and during the lesson. With 1.2 seconds left when the
    // player walks away, 1.2 are still left when he comes back.
    if (!targetInRange || _timer <= 0 || IsHeldByTheLesson()) return;
    _timer -= Time().Delta();
    if (_timer > 0) return;
    // A due skill takes the place of one ordinary throw, so it waits for this timer and does not
    // start in the frame in which it falls due.
    if (_canCastSkill) {
        _canCastSkill = false;
        TryCastSkill();
    } else {
        _fsm.ChangeState(BossState::ShotProjectile);
    }
}

void BossPremanCategoryB::TryCastSkill() {
    PausePotion();
    skillOnExecute = ChooseASkill();
    if (IsChargableSkill(skillOnExecute)) return;
    CastSkill(skillOnExecute);
    // The next skill time is drawn as soon as the cast is made, not when the thrown zone ends.
    _skillTimer = GetSkillTimer();
    skillCounterActive = true;
}

void BossPremanCategoryB::FlinchedUpdate() {
    if (!IsFlinchOver()) return;
    // An interrupted throw starts over. An interrupted skill throw does not: he goes back to
    // Targeting.
    _fsm.ChangeState(static_cast<BossState>(lastState) == BossState::ShotProjectile ? BossState::ShotProjectile
                                                                                    : BossState::Targeting);
    ResumePotion();
    skillCounterActive = true;
    // An invincibility that ran out during the flinch ends now, with its stun.
    if (_onBuffRemoved) {
        // Runs after the change of state above, so the stun it brings is the state that stays.
        // Cleared before the call so that it runs once.
        auto removed = std::move(_onBuffRemoved);
        _onBuffRemoved = nullptr;
        removed();
    }
}

// The pool is asked first, and only an empty one makes a new copy, which joins the others when its
// callback returns it. Callers have to expect null.
Projectile* BossPremanCategoryB::GetProjectile() {
    if (projectileManager->HasProjectile()) return projectileManager->GetProjectile();
    if (!projectileTemplate) return nullptr;
    Projectile* copy = Instantiate(projectileTemplate.Get(), projectileManager->activeRoot.Get());
    copy->GetEntity()->SetActive(true);
    return copy;
}

AOEProjectile* BossPremanCategoryB::GetAOEProjectile() {
    if (projectileManager->HasAOEProjectile()) return projectileManager->GetAOEProjectile();
    if (!aoeProjectileTemplate) return nullptr;
    AOEProjectile* copy = Instantiate(aoeProjectileTemplate.Get(), projectileManager->activeRoot.Get());
    copy->GetEntity()->SetActive(true);
    return copy;
}

void BossPremanCategoryB::OnThrow() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXAtPoint(SwingSound(), Position());
    // The zone branch returns before canFlinched is raised, so only a thrown bottle raises it
    // here.
    if (_shotingAOEProjectile) return ThrowZone();
    ThrowBottle();
    canFlinched = true;
}

void BossPremanCategoryB::ThrowBottle() {
    Projectile* thrown = GetProjectile();
    if (!thrown || !target) return;
    Entity* body = thrown->GetEntity();
    // The first callback is the hit, with damage, and the second the miss, without. Each hands the
    // bottle back to the pool, as otherwise every throw would need a new copy.
    thrown->ShotProjectile(
        [this, body] {
            DealDamage();
            projectileManager->ReturnProjectileToPool(*body);
        },
        [this, body] { projectileManager->ReturnProjectileToPool(*body); }, *projectileShotPoint, target.Get(),
        THROW_RANGE, THROW_SPEED, THROW_RISE);
}

void BossPremanCategoryB::ThrowZone() {
    const SkillConfig* skill = GetSkillConfig(SkillType::ProjectileDOT);
    AOEProjectile* thrown = GetAOEProjectile();
    if (!thrown || !skill || !target) return;
    Entity* body = thrown->GetEntity();
    // Copied because the zone deals its damage long after this call has returned.
    const int dot = skill->dotDamage;
    thrown->ShotAOEProjectile([this, body] { projectileManager->ReturnAOEProjectileToPool(*body); },
                              [this, dot] { DealAbilityDamage(dot); }, skill->skillRadius, skill->skillDuration,
                              target.Get(), *projectileShotPoint, AOETarget.Get(), THROW_SPEED);
}

void BossPremanCategoryB::OnThrowDone() {
    // Lowered before the checks for death and Idle, so a boss who is reset in mid-skill starts
    // again with plain bottles.
    _shotingAOEProjectile = false;
    StopAttackAnimation();
    if (!IsEnemyDead()) ReturnToTargeting();
}

// Nothing happens to him at the parry itself: the damage and the flinch come when the returned
// bottle reaches him. With no projectile to be had, the parry has no effect.
void BossPremanCategoryB::OnParried(int damageTaken, float) {
    Projectile* back = GetProjectile();
    if (!back) return;
    Entity* body = back->GetEntity();
    const Entity* bat = HeldBat();
    const Entity& from = bat ? *bat : *projectileShotPoint;
    back->ShotProjectile(
        [this, body, damageTaken] {
            TakeDamage(damageTaken);
            projectileManager->ReturnProjectileToPool(*body);
            // Read after the damage, so a state that the damage has brought about is respected. A
            // drink, a stun or death is not replaced by a flinch.
            const BossState state = _fsm.currentstate;
            if (state != BossState::ApplyBuff && state != BossState::Stunned && state != BossState::Dead)
                _fsm.ChangeState(BossState::Flinched);
        },
        [this, body] { projectileManager->ReturnProjectileToPool(*body); }, from, GetEntity(), THROW_RANGE, THROW_SPEED,
        RETURN_RISE);
}

void BossPremanCategoryD::Describe(Fields& fields) {
    BossPremanCategoryB::Describe(fields);
    fields.Operation("OnCastingSkill", &BossPremanCategoryD::OnCastingSkill);
    fields.Operation("OnCastingSkillDone", &BossPremanCategoryD::OnCastingSkillDone);
}

std::map<BossPremanCategoryA::BossState, State> BossPremanCategoryD::StateTable() {
    std::map<BossState, State> table = BossPremanCategoryB::StateTable();
    table.erase(BossState::ShotSkillProjectile);
    // There is no work per frame here: the state lasts until the clip calls OnCastingSkillDone.
    table[BossState::CastingSkill] = {[this] { CastingSkillEnter(); }, {}, [this] { CastingSkillExit(); }};
    return table;
}

bool BossPremanCategoryD::HoldsEndOfBuff() const {
    return _fsm.currentstate == BossState::Flinched || _fsm.currentstate == BossState::CastingSkill;
}

// Hits in mid-cast still cost him health but do not make him flinch, so the cast is not broken off
// by them.
bool BossPremanCategoryD::HoldsStill() const {
    return BossPremanCategoryB::HoldsStill() || _fsm.currentstate == BossState::CastingSkill;
}

void BossPremanCategoryD::TryCastSkill() {
    PausePotion();
    skillOnExecute = ChooseASkill();
    // The zone draws the next skill time when it ends.
    if (!IsChargableSkill(skillOnExecute)) CastSkill(skillOnExecute);
}

void BossPremanCategoryD::SkillAreaDOT() {
    // Stays off through the cast and the life of the zone; the zone's end callback in
    // CastingSkillExit turns it on again.
    skillCounterActive = false;
    _fsm.ChangeState(BossState::CastingSkill);
}

void BossPremanCategoryD::CastingSkillEnter() {
    bossAnimator->SetCastingSkill(true);
    StopMoving(false);
    PausePotion();
}

void BossPremanCategoryD::OnCastingSkill() {
    if (buffBottle) buffBottle->SetActive(true);
}

void BossPremanCategoryD::OnCastingSkillDone() {
    // Comes before the check for death because OnDeathAnimationsOff calls this method with _isDead
    // already raised, and the casting animation has to end then too.
    bossAnimator->SetCastingSkill(false);
    if (_isDead || IsWaiting()) return;
    if (buffBottle) buffBottle->SetActive(false);
    if (_onBuffRemoved) {
        // Whether he goes on to this stun or to Targeting below, he leaves CastingSkill, and that
        // exit starts the zone. The stun therefore does not cost him the skill.
        auto removed = std::move(_onBuffRemoved);
        _onBuffRemoved = nullptr;
        removed();
        return;
    }
    _fsm.ChangeState(BossState::Targeting);
}

void BossPremanCategoryD::CastingSkillExit() {
    const SkillConfig* skill = GetSkillConfig(SkillType::AreaDOT);
    if (skillOnExecute == SkillType::AreaDOT && skill && AOETarget) {
        AOETarget->InitializeAOETarget(skill->skillRadius);
        AOETarget->SetTarget(target.Get());
        // The zone starts when the cast ends. Its last argument runs when the zone is over:
        // AfterFrame stops moving it, and the next skill time is drawn only then, so two zones do
        // not overlap.
        AOETarget->ExecuteAOE(skill->skillDuration, false, 0, true, [this] {
            _selfDOTActive = false;
            _skillTimer = GetSkillTimer();
            skillCounterActive = true;
        });
        const int dot = skill->dotDamage;
        AOETarget->onTargetInsideAOE.Add(this, [this, dot] { DealAbilityDamage(dot); });
        _selfDOTActive = true;
    }
    ResumePotion();
}

void BossPremanCategoryD::AfterFrame() {
    // The zone follows him, also once he has fallen.
    if (!_selfDOTActive || !AOETarget) return;
    // The marker keeps its own height and takes only x and z from him.
    const Vec3 at = AOETarget->Position();
    AOETarget->GetEntity()->SetPosition({Position().x, at.y, Position().z});
}

} // namespace quellora
