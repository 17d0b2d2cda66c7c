/*
 * Runs a boss fight as a state machine that OnUpdate ticks once a frame. InitializeEnemy fills the
 * machine and puts him in Idle, and AttackTarget finds the player and enters Targeting. From there
 * he goes on to a punch, to a charged jump smash once a skill is due, or to a potion when its
 * cooldown runs out, and callbacks from the animation clips bring him back. The end of the
 * potion's buff leads to a stun, which may have to wait in _onBuffRemoved. Death raises _isDead
 * first, and the exits of the charge and the drink depend on that.
 */
#include "game/events/combat/boss_preman_category_a.h"

#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/animation_controller_boss.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/events/combat/buff_manager.h"
#include "game/events/combat/how_to_fight.h"
#include "game/player/controller/player.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(BossPremanCategoryA);

namespace {

constexpr std::string_view kFlinchClip = "NPC Enemy Flinched";

// Null while there is no player script or it has no movement script, so a target taken from here
// can be null; Move then does nothing.
Entity* PlayerBody() {
    const PlayerScript* player = PlayerScript::Existing();
    return player && player->playerMovementScript ? player->playerMovementScript->GetEntity() : nullptr;
}

} // namespace

void BossPremanCategoryA::Describe(Fields& fields) {
    BossBaseClass::Describe(fields);
    fields.Value("hasBuffedBody", hasBuffedBody);
    fields.Value("buffBottle", buffBottle);
    fields.Value("JumpsmashFX", JumpsmashFX);
    fields.Value("InvincibleFX", InvincibleFX);
    fields.Value("onDead", onDead);
    fields.Value("_jumpHeight", _jumpHeight);
    fields.Operation("OnStartDrinkPotion", &BossPremanCategoryA::OnStartDrinkPotion);
    fields.Operation("OnBodyShapeGain", &BossPremanCategoryA::OnBodyShapeGain);
    fields.Operation("OnFinishDrinkPorion", &BossPremanCategoryA::OnFinishDrinkPorion);
    fields.Operation("OnApplyBuffAnimDone", &BossPremanCategoryA::OnApplyBuffAnimDone);
    fields.Operation("OnSkillAnimationDone", &BossPremanCategoryA::OnSkillAnimationDone);
    fields.Operation("BuffCooldown", &BossPremanCategoryA::BuffCooldown);
    fields.Operation("ResetSkillTimer", &BossPremanCategoryA::ResetSkillTimer);
}

// An entry holds what runs on entering, on each frame and on leaving, in that order; an empty slot
// does nothing. The function is virtual, so a subclass shapes its fight by editing the map it gets
// from here. States that belong to other bosses, such as Charging, have no entry in this table.
std::map<BossPremanCategoryA::BossState, State> BossPremanCategoryA::StateTable() {
    return {
        {BossState::Idle, {}},
        {BossState::Targeting, {[this] { TargetingEnter(); }, [this] { TargetingUpdate(); }}},
        {BossState::Punching, {[this] { PlayAttackAnimation(false); }, [this] { LookAtTarget(*target); }}},
        {BossState::HeavyPunching, {[this] { PlayAttackAnimation(true); }, [this] { LookAtTarget(*target); }}},
        {BossState::ChargingAbility,
         {[this] { ChargingAbilityEnter(); }, [this] { ChargingAbilityUpdate(); }, [this] { ChargingAbilityExit(); }}},
        {BossState::ApplyBuff, {[this] { ApplyBuffEnter(); }, {}, [this] { ApplyBuffExit(); }}},
        {BossState::Flinched, {[this] { FlinchedEnter(); }, [this] { FlinchedUpdate(); }}},
        {BossState::Stunned, {{}, [this] { StunnedUpdate(); }, [this] { EndStun(); }}},
        {BossState::Dead, {}},
    };
}

// A first call builds the table and goes straight into the fight. A reset keeps the table and
// leaves him in Idle until AttackTarget is called.
void BossPremanCategoryA::InitializeEnemy(bool reset) {
    EnemyBaseClass::InitializeEnemy(reset);
    if (!reset) _fsm.Initialize(StateTable());
    // Idle has to come before the buffs are cleared below: leaving ApplyBuff activates the
    // invincibility, so a reset in the middle of a drink would otherwise carry it into the next
    // fight.
    _fsm.ChangeState(BossState::Idle);
    _skillTimer = GetSkillTimer();
    _canCastSkill = false;
    skillCounterActive = true;
    _isDead = false;
    if (HasBuffEffect) {
        if (buffManager) {
            buffManager->RemoveAllBuff();
            _onBuffCooldown = false;
            if (InvincibleFX) InvincibleFX->Stop();
        }
        // The first potion is a full useBuffInterval away. With 20 he drinks after 20 counted
        // seconds, and time spent in Idle is not counted.
        _onBuffCooldown = true;
        _buffCooldownTimer = useBuffInterval;
    }
    if (!reset) AttackTarget();
}

// Raising isCombating opens him to damage, since TakeDamage turns hits away until then. The target
// is set before the change of state because TargetingEnter heads for it at once.
void BossPremanCategoryA::AttackTarget() {
    TellHowToFightOnce();
    isCombating = isPunchable = true;
    target = PlayerBody();
    if (EnemyBossHealthDisplay* bar = BossBar()) bar->DisplayHealth();
    _fsm.ChangeState(BossState::Targeting);
}

void BossPremanCategoryA::OnUpdate() {
    if (!_fsm.StateInitialized) return;
    // The state is read after the machine has run, so a boss whom this update sends to Dead or
    // Idle no longer moves or counts in the same frame.
    _fsm.Update();
    // A boss that waits to be called does not count down to his skill or his potion.
    if (_fsm.currentstate != BossState::Dead && _fsm.currentstate != BossState::Idle) {
        Move();
        SkillTimerCountdown();
        if (HasBuffEffect) BuffCooldownCountdown();
        if (TriesSkillEachFrame() && _canCastSkill) {
            // Lowered before the attempt, so one raised flag gives one cast and not one in each
            // following frame.
            _canCastSkill = false;
            TryCastSkill();
        }
    }
    AfterFrame();
}

// He keeps closing in while he punches. In the other states Move returns at once, so it does not
// steer him during a charge, a drink, a flinch or a stun.
bool BossPremanCategoryA::_canMove() const {
    return _fsm.currentstate == BossState::Targeting || _fsm.currentstate == BossState::Punching ||
           _fsm.currentstate == BossState::HeavyPunching;
}

void BossPremanCategoryA::Move() {
    if (!_canMove() || !target) return;
    const float distance = DistanceTo(*target);
    // At exactly distanceToTarget neither branch runs and targetInRange keeps its last value. With
    // a limit of 2, a distance of 1.9 stops him, 2.1 sends him after the player and 2.0 changes
    // nothing.
    if (distance < distanceToTarget) {
        targetInRange = true;
        StopMoving(false);
        PlayCombatIdle();
    } else if (distance > distanceToTarget) {
        targetInRange = false;
        SetDestinationToTarget(*target);
        PlayCombatMove();
    }
}

void BossPremanCategoryA::TargetingEnter() {
    if (target) SetDestinationToTarget(*target);
    PlayCombatIdle();
    ChooseAttack();
}

void BossPremanCategoryA::TargetingUpdate() {
    // An attackType of 1 gives the heavy blow and any other value the light one.
    if (IsAttackDue()) _fsm.ChangeState(attackType == 1 ? BossState::HeavyPunching : BossState::Punching);
}

void BossPremanCategoryA::TakeDamage(int value) {
    if (invincible || !isCombating || IgnoresDamage()) return;
    EnemyBaseClass::TakeDamage(value);
    // Asked after the damage is applied, so a boss whom the hit has brought to Dead does not
    // flinch. During a charge or a stun the damage counts but the flinch is left out.
    if (HoldsStill()) return;
    FlinchIfAllowed(static_cast<int>(_fsm.currentstate));
}

bool BossPremanCategoryA::HoldsStill() const {
    const BossState state = _fsm.currentstate;
    return state == BossState::ChargingAbility || state == BossState::Stunned || state == BossState::Dead;
}

bool BossPremanCategoryA::IsAttacking() const {
    return _fsm.currentstate == BossState::Punching || _fsm.currentstate == BossState::HeavyPunching;
}

void BossPremanCategoryA::OnParried(int damageTaken, float) {
    _fsm.ChangeState(BossState::Flinched);
    TakeDamage(damageTaken);
}

// The potion and the skill counter stand still during the flinch, and FlinchedUpdate starts both
// again once it is over.
void BossPremanCategoryA::FlinchedEnter() {
    BeginFlinch();
    PausePotion();
    skillCounterActive = false;
}

void BossPremanCategoryA::FlinchedUpdate() {
    if (!IsFlinchOver()) return;
    // lastState keeps a BossState as an int. A flinch that broke into a punch returns to the same
    // punch, whose entry starts the swing afresh; one from any other state ends in Targeting.
    const auto was = static_cast<BossState>(lastState);
    _fsm.ChangeState(was == BossState::Punching || was == BossState::HeavyPunching ? was : BossState::Targeting);
    ResumePotion();
    skillCounterActive = true;
}

void BossPremanCategoryA::TryCastSkill() {
    if (IsAttacking()) StopAttackAnimation();
    // Keeps the potion from coming due in the middle of the skill; OnSkillAnimationDone resumes
    // it.
    PausePotion();
    skillOnExecute = ChooseASkill();
    if (IsChargableSkill(skillOnExecute))
        ChargeSkill();
    else
        CastSkill(skillOnExecute);
}

void BossPremanCategoryA::ChargeSkill() {
    StopMoving(false);
    bossAnimator->SetChargingSkill(true);
    const SkillConfig* skill = GetSkillConfig(SkillType::JumpSmash);
    // ChargingAbilityUpdate counts this down. OnDead stores the despawn delay in the same field,
    // so its value has a meaning only together with the current state.
    _timer = skill ? skill->castingDuration : 0;
    _fsm.ChangeState(BossState::ChargingAbility);
}

void BossPremanCategoryA::SkillJumpSmash() { bossAnimator->SetChargingSkill(false); }

void BossPremanCategoryA::ChargingAbilityEnter() {
    _chargeSuccess = false;
    PausePotion();
    if (skillOnExecute != SkillType::JumpSmash) return;
    const SkillConfig* skill = GetSkillConfig(SkillType::JumpSmash);
    if (AOETarget && skill) {
        AOETarget->InitializeAOETarget(skill->skillRadius);
        AOETarget->SetTarget(target.Get());
        AOETarget->ExecuteAOE(1, true, skill->castingDuration, false, nullptr);
        // The handler outlives this call, so it takes the damage as a copied number and not
        // through the local skill pointer.
        const int damageDealt = skill->skillDamage;
        AOETarget->onTargetInsideAOE.Add(this, [this, damageDealt] { DealAbilityDamage(damageDealt); });
    }
    // The top of the leap is straight above where he stands now, at the height _jumpHeight itself
    // and not that much above his feet: from y 3 with 25 he rises to 25, not to 28.
    _jumpPosition = {Position().x, _jumpHeight, Position().z};
}

// With a castingDuration of 3 the marker follows the player for 2 seconds and lies still for 1,
// then the leap starts. He stays in ChargingAbility while he jumps, and the test for a timer
// already at zero keeps later frames from starting the leap again.
void BossPremanCategoryA::ChargingAbilityUpdate() {
    if (_timer <= 0) return;
    _timer -= Time().Delta();
    if (_timer > MARKER_HOLD_SECONDS && AOETarget && target) {
        const Vec3 at = AOETarget->Position();
        AOETarget->GetEntity()->SetPosition({target->Position().x, at.y, target->Position().z});
    }
    if (_timer > 0) return;
    // Taken from the marker and not from the player, so he comes down on the circle even if the
    // player has left it. Without a marker he lands where he stood.
    _landPosition = AOETarget ? AOETarget->Position() : Position();
    _chargeSuccess = true;
    bossAnimator->SetChargingSkill(false);
    CastSkill(skillOnExecute);
    Jump();
    _skillTimer = GetSkillTimer();
    skillCounterActive = true;
}

// Two tweens in a row move the body, 0.15 seconds up and 0.25 down, so he lands about 0.4 seconds
// after the start. jumpTween takes the second one when the first ends, which lets OnDead cancel
// whichever half is running.
void BossPremanCategoryA::Jump() {
    bossAnimator->SetJumpSmashAnim(true);
    const Vec3 from = Position();
    jumpTween = TweenValue(this, from, _jumpPosition, JUMP_UP_SECONDS, [this](Vec3 at) {
                    GetEntity()->SetPosition(at);
                }).OnComplete([this] {
        bossAnimator->SetJumpSmashAnim(false);
        jumpTween = TweenValue(this, _jumpPosition, _landPosition, JUMP_DOWN_SECONDS, [this](Vec3 at) {
                        GetEntity()->SetPosition(at);
                    }).OnComplete([this] {
            bossAnimator->PlayLandingAnim();
            if (nmAgent) nmAgent->SetEnabled(true);
            if (JumpsmashFX) JumpsmashFX->Play();
        });
    });
}

void BossPremanCategoryA::ChargingAbilityExit() {
    if (_isDead) {
        bossAnimator->SetChargingSkill(false);
        if (AOETarget) AOETarget->DisableAOE();
        return;
    }
    ResumePotion();
    // A finished charge had its next skill time drawn in ChargingAbilityUpdate. One that was cut
    // short never got that far, so the time is drawn here.
    if (_chargeSuccess) {
        bossAnimator->SetChargingSkill(false);
    } else {
        _skillTimer = GetSkillTimer();
        skillCounterActive = true;
    }
}

void BossPremanCategoryA::OnSkillAnimationDone() {
    // A boss killed in the air lies where he fell, and one reset meanwhile waits.
    if (_isDead || IsWaiting()) return;
    ResumePotion();
    if (_onBuffRemoved) {
        // Moved out and cleared before the call, so the callback runs once. It puts him in
        // Stunned, and the return keeps the change to Targeting below from cutting the stun off.
        auto removed = std::move(_onBuffRemoved);
        _onBuffRemoved = nullptr;
        removed();
        return;
    }
    _fsm.ChangeState(BossState::Targeting);
}

void BossPremanCategoryA::BuffCooldownCountdown() {
    // Nor does his potion come nearer while the player reads how to fight.
    if (!_onBuffCooldown || IsHeldByTheLesson()) return;
    _buffCooldownTimer -= Time().Delta();
    if (_buffCooldownTimer > 0) return;
    _fsm.ChangeState(BossState::ApplyBuff);
    // No further drink comes due until this is raised again.
    _onBuffCooldown = false;
    _buffCooldownTimer = 0;
}

void BossPremanCategoryA::ApplyBuffEnter() {
    StopMoving(false);
    skillCounterActive = false;
    StopAttackAnimation();
    bossAnimator->UsePostion();
}

// The invincibility starts on leaving the drink, not on entering it. If it runs out while
// HoldsEndOfBuff is true, the shrinking and the stun are stored for later; otherwise both follow
// at once.
void BossPremanCategoryA::ApplyBuffExit() {
    if (_isDead) return;
    if (buffManager) {
        buffManager->ActivateBuff(BuffType::Invincibility, nullptr, [this] {
            if (HoldsEndOfBuff()) {
                _onBuffRemoved = [this] { RemovedBuff(); };
                return;
            }
            OnBodyShapeLoss();
            Stunned(debuffStunnDuration);
        });
    }
    skillCounterActive = true;
}

// Covers the drink itself, before the buff is active: TakeDamage returns before any damage or
// flinch.
bool BossPremanCategoryA::IgnoresDamage() const { return _fsm.currentstate == BossState::ApplyBuff; }

bool BossPremanCategoryA::HoldsEndOfBuff() const {
    return _fsm.currentstate == BossState::ChargingAbility || _fsm.currentstate == BossState::Flinched;
}

void BossPremanCategoryA::RemovedBuff() {
    OnBodyShapeLoss();
    Stunned(debuffStunnDuration);
}

void BossPremanCategoryA::ResetSkillTimer() {
    _skillTimer = GetSkillTimer();
    skillCounterActive = true;
}

void BossPremanCategoryA::Stunned(float duration) {
    if (IsAttacking()) StopAttackAnimation();
    BeginStun(duration);
    _fsm.ChangeState(BossState::Stunned);
}

void BossPremanCategoryA::StunnedUpdate() {
    if (StunCountdown()) _fsm.ChangeState(BossState::Targeting);
}

void BossPremanCategoryA::OnDead() {
    // Raised before the change of state because the exits read it: otherwise death in mid-charge
    // would leave the marker running, and death in mid-drink would activate the buff.
    _isDead = true;
    _fsm.ChangeState(BossState::Dead);
    OnStunnedDone();
    OnAttackAnimDone();
    OnDeathAnimationsOff();
    // Nor does he finish a jump that was under way: he drops where he is.
    if (IsRunning(jumpTween)) {
        Cancel(jumpTween);
        // Only the height changes: killed at y 12 above a landing spot at y 0, he drops to 0 and
        // keeps his x and z. _landPosition is valid here because it is set before Jump starts the
        // tween.
        GetEntity()->SetPosition({Position().x, _landPosition.y, Position().z});
    }
    StopMoving(false);
    if (nmAgent) nmAgent->SetEnabled(false);
    bossAnimator->PlayDeadAnim();
    _timer = despawnDelay;
    if (hitBox) hitBox->SetEnabled(false);
    if (HasBuffEffect) {
        if (buffManager) buffManager->RemoveAllBuff();
        _onBuffCooldown = false;
        if (InvincibleFX) InvincibleFX->Stop();
    }
    onDead.Invoke();
}

void BossPremanCategoryA::OnStartDrinkPotion() {
    if (buffBottle) buffBottle->SetActive(true);
}

void BossPremanCategoryA::OnBodyShapeGain() {
    if (InvincibleFX) InvincibleFX->Play();
    if (hasBuffedBody) bossAnimator->SetBuffedBody(true);
}

void BossPremanCategoryA::OnFinishDrinkPorion() {
    if (buffBottle) buffBottle->SetActive(false);
}

void BossPremanCategoryA::OnApplyBuffAnimDone() {
    // Going back to Targeting leaves ApplyBuff, and it is that exit which activates the buff.
    if (!_isDead) ReturnToTargeting();
}

void BossPremanCategoryA::OnBodyShapeLoss() {
    if (InvincibleFX) InvincibleFX->Stop();
    if (hasBuffedBody) bossAnimator->SetBuffedBody(false);
}

void BossPremanCategoryA::PlayAttackAnimation(bool heavy) { bossAnimator->SetAttacking(true, heavy ? 1 : 0); }

void BossPremanCategoryA::StopAttackAnimation() { bossAnimator->SetAttacking(false); }

void BossPremanCategoryA::PlayFlinchAnimation() { bossAnimator->SetFlinced(); }

float BossPremanCategoryA::FlinchLength() const { return bossAnimator->GetAnimationDuration(kFlinchClip); }

void BossPremanCategoryA::PlayCombatIdle() { bossAnimator->SetMoveState(0); }

void BossPremanCategoryA::PlayCombatMove() { bossAnimator->SetMoveState(2); }

} // namespace quellora
