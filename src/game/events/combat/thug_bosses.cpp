/*
 * Runs the fights of two brawling bosses, each through its own state table of enter, update and
 * exit handlers. The shared base works on state numbers and reaches the tables through small
 * virtual methods such as StartAttack and EnterFlinched. Each frame the current state updates
 * first, then the boss moves if that state allows it; targeting starts the drawn attack, and
 * damage or a parry may lead into a flinch. The popcorn boss adds a countdown outside his table
 * that sends him to drink, which leads on to invincibility and then a stun. InitializeEnemy must
 * first run without reset, since only that fills the table.
 */
#include "game/events/combat/thug_bosses.h"

#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/timing/clock.h"
#include "game/events/combat/animation_controller_boss.h"
#include "game/events/combat/buff_manager.h"
#include "game/events/combat/how_to_fight.h"
#include "game/player/controller/player.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(BossPremanMinuman);
REGISTER_COMPONENT(BossPremanPopcorn);

namespace {

constexpr std::string_view kFlinchClip = "NPC Enemy Flinched";
constexpr float kStanding = 0;
constexpr float kRunning = 2;

// Null while there is no player or no movement script, so users of the target have to test it.
Entity* PlayerBody() {
    const PlayerScript* player = PlayerScript::Existing();
    return player && player->playerMovementScript ? player->playerMovementScript->GetEntity() : nullptr;
}

// A punch that was cut short is taken up again, and everything else goes back to aiming: 2 gives
// Punching, while 4, which is a different state in each boss, gives Targeting.
template <class BossState>
BossState AfterFlinch(int lastState) {
    const auto was = static_cast<BossState>(lastState);
    return was == BossState::Punching || was == BossState::HeavyPunching ? was : BossState::Targeting;
}

template <class BossState>
constexpr bool BeginsWithTheSharedStates() {
    return static_cast<int>(BossState::Targeting) == BrawlingBoss::kTargeting &&
           static_cast<int>(BossState::Punching) == BrawlingBoss::kPunching &&
           static_cast<int>(BossState::HeavyPunching) == BrawlingBoss::kHeavyPunching;
}
// The base compares plain numbers, so reordering a boss's enum must stop the build instead of
// letting CanMove test the wrong state.
static_assert(BeginsWithTheSharedStates<BossPremanMinuman::BossState>());
static_assert(BeginsWithTheSharedStates<BossPremanPopcorn::BossState>());

} // namespace

void BrawlingBoss::Describe(Fields& fields) {
    BossBaseClass::Describe(fields);
    fields.Value("onDead", onDead);
}

void BrawlingBoss::Move() {
    if (CanMove()) ChaseTarget();
}

void BrawlingBoss::TakeDamage(int value) {
    if (invincible || !isCombating || IgnoresDamage()) return;
    EnemyBaseClass::TakeDamage(value);
    // Asked after the damage, which may have killed him: a dead boss must not flinch. A stunned
    // one is hurt but stays in his stun.
    if (_isDead || HoldsStill()) return;
    FlinchIfAllowed(StateNumber());
}

void BrawlingBoss::targetingUpdate() {
    if (IsAttackDue()) StartAttack(attackType == 1);
}

// The flinch is entered before the damage, because entering it afterwards would pull a boss killed
// by this blow out of Dead. He flinches even when TakeDamage then drops the damage, as it does for
// an invincible boss.
void BrawlingBoss::OnParried(int damageTaken, float) {
    // The parried blow is over: its clip must not cut the flinch short, and after it he takes aim again.
    StopAttackAnimation();
    // AfterFlinch reads this number, and a punch left in it would be resumed after the flinch.
    lastState = kTargeting;
    EnterFlinched();
    TakeDamage(damageTaken);
}

bool BrawlingBoss::CanMove() const {
    const int state = StateNumber();
    return state == kTargeting || state == kPunching || state == kHeavyPunching;
}

void BrawlingBoss::PlayAttackAnimation(bool heavy) {
    if (bossAnimator) bossAnimator->SetAttacking(true, heavy ? 1.0f : 0.0f);
}

void BrawlingBoss::StopAttackAnimation() {
    if (bossAnimator) bossAnimator->SetAttacking(false);
}

void BrawlingBoss::PlayFlinchAnimation() {
    if (bossAnimator) bossAnimator->SetFlinced();
}

// Without an animator the flinch has no length.
float BrawlingBoss::FlinchLength() const { return bossAnimator ? bossAnimator->GetAnimationDuration(kFlinchClip) : 0; }

void BrawlingBoss::PlayCombatIdle() {
    if (bossAnimator) bossAnimator->SetMoveState(kStanding);
}

void BrawlingBoss::PlayCombatMove() {
    if (bossAnimator) bossAnimator->SetMoveState(kRunning);
}

void BrawlingBoss::EnterTargeting() {
    if (target) SetDestinationToTarget(*target);
    PlayCombatIdle();
    ChooseAttack();
}

void BrawlingBoss::FaceTarget() {
    if (target) LookAtTarget(*target);
}

void BrawlingBoss::FallDead() {
    StopMoving(false);
    if (nmAgent) nmAgent->SetEnabled(false);
    if (bossAnimator) bossAnimator->PlayDeadAnim();
    _timer = despawnDelay;
    if (hitBox) hitBox->SetEnabled(false);
}

// The handlers capture `this` and stay valid across resets, so the table is filled only the first
// time. A reset leaves him in Idle until AttackTarget is called.
void BossPremanMinuman::InitializeEnemy(bool reset) {
    EnemyBaseClass::InitializeEnemy(reset);
    if (!reset) {
        _fsm.Initialize({
            {BossState::Idle, {}},
            {BossState::Targeting, {[this] { targetingEnter(); }, [this] { targetingUpdate(); }}},
            {BossState::Punching, {[this] { punchingEnter(); }, [this] { punchingUpdate(); }}},
            {BossState::HeavyPunching, {[this] { heavyPunchingEnter(); }, [this] { heavyPunchingUpdate(); }}},
            {BossState::Flinched, {[this] { flinchedEnter(); }, [this] { flinchedUpdate(); }}},
            {BossState::Dead, {}},
        });
    }
    _fsm.ChangeState(BossState::Idle);
    _isDead = false;
    if (hitBox) hitBox->SetEnabled(true);
    // Comes last, since the change to Idle above would undo the Targeting that it sets.
    if (!reset) AttackTarget();
}

void BossPremanMinuman::AttackTarget() {
    TellHowToFightOnce();
    isCombating = isPunchable = true;
    // Set before the change of state, because entering Targeting heads for this target.
    target = PlayerBody();
    if (healthDisplay) healthDisplay->DisplayHealth();
    _fsm.ChangeState(BossState::Targeting);
}

void BossPremanMinuman::StartAttack(bool heavy) {
    _fsm.ChangeState(heavy ? BossState::HeavyPunching : BossState::Punching);
}

void BossPremanMinuman::flinchedUpdate() {
    if (IsFlinchOver()) _fsm.ChangeState(AfterFlinch<BossState>(lastState));
}

void BossPremanMinuman::OnDead() {
    _isDead = true;
    if (healthDisplay) healthDisplay->HideHealth(false);
    _fsm.ChangeState(BossState::Dead);
    StopAttackAnimation();
    if (bossAnimator) bossAnimator->SetStunned(false);
    FallDead();
    onDead.Invoke();
}

// The state updates before the move, so a change made in this frame already decides whether he may
// walk.
void BossPremanMinuman::OnUpdate() {
    if (!_fsm.StateInitialized) return;
    _fsm.Update();
    if (!_isDead) Move();
}

void BossPremanPopcorn::Describe(Fields& fields) {
    BrawlingBoss::Describe(fields);
    fields.Value("hasBuffedBodyBlendshape", hasBuffedBodyBlendshape);
    fields.Value("buffBottle", buffBottle);
    fields.Value("InvincibleFX", InvincibleFX);
    fields.Operation("OnStartDrinkPotion", &BossPremanPopcorn::OnStartDrinkPotion);
    fields.Operation("OnFinishDrinkPorion", &BossPremanPopcorn::OnFinishDrinkPorion);
    fields.Operation("OnBodyShapeGain", &BossPremanPopcorn::OnBodyShapeGain);
    fields.Operation("OnApplyBuffAnimDone", &BossPremanPopcorn::OnApplyBuffAnimDone);
}

// ApplyBuff has no update because the drinking clip ends it through OnApplyBuffAnimDone. Stunned
// has no enter because its length is known only to the Stunned method, which prepares the stun
// before it changes state.
void BossPremanPopcorn::InitializeEnemy(bool reset) {
    EnemyBaseClass::InitializeEnemy(reset);
    if (!reset) {
        _fsm.Initialize({
            {BossState::Idle, {}},
            {BossState::Targeting, {[this] { targetingEnter(); }, [this] { targetingUpdate(); }}},
            {BossState::Punching, {[this] { punchingEnter(); }, [this] { punchingUpdate(); }}},
            {BossState::HeavyPunching, {[this] { heavyPunchingEnter(); }, [this] { heavyPunchingUpdate(); }}},
            {BossState::ApplyBuff, {[this] { ApplyBuffEnter(); }, {}, [this] { ApplyBuffExit(); }}},
            {BossState::Flinched, {[this] { flinchedEnter(); }, [this] { flinchedUpdate(); }}},
            {BossState::Stunned, {{}, [this] { stunnedUpdate(); }, [this] { stunnedExit(); }}},
            {BossState::Dead, {}},
        });
    }
    _fsm.ChangeState(BossState::Idle);
    _isDead = false;
    _skillTimer = GetSkillTimer();
    _canCastSkill = false;
    BuffCooldown();
    // A boss that waits holds both countdowns until he is told to attack.
    skillCounterActive = _onBuffCooldown = !reset;
    if (!reset) AttackTarget();
}

void BossPremanPopcorn::AttackTarget() {
    TellHowToFightOnce();
    // Only a waiting boss has his countdowns started here. The potion's starts only with time left
    // on it, as a timer at 0 would send him drinking on the next countdown step.
    if (_fsm.currentstate == BossState::Idle) {
        skillCounterActive = true;
        if (_buffCooldownTimer > 0) _onBuffCooldown = true;
    }
    isCombating = isPunchable = true;
    target = PlayerBody();
    if (EnemyBossHealthDisplay* bar = BossBar()) bar->DisplayHealth();
    _fsm.ChangeState(BossState::Targeting);
}

void BossPremanPopcorn::StartAttack(bool heavy) {
    _fsm.ChangeState(heavy ? BossState::HeavyPunching : BossState::Punching);
}

void BossPremanPopcorn::flinchedEnter() {
    BeginFlinch();
    PausePotion();
}

void BossPremanPopcorn::flinchedUpdate() {
    if (!IsFlinchOver()) return;
    // The invincibility ran out during the flinch: its end comes now.
    if (_onBuffRemoved) {
        // Emptied before the call, so that a later flinch does not run the same ending again.
        auto pending = std::move(_onBuffRemoved);
        _onBuffRemoved = nullptr;
        pending();
        // The pending call has put him into Stunned; going on would replace that with the state
        // from before the flinch.
        return;
    }
    _fsm.ChangeState(AfterFlinch<BossState>(lastState));
    ResumePotion();
}

void BossPremanPopcorn::BuffCooldownCountdown() {
    // Nor does his potion come nearer while the player reads how to fight.
    if (!_onBuffCooldown || IsHeldByTheLesson()) return;
    // With 0.01 left and a frame of 0.016 the timer falls to -0.006: he drinks now, and the timer
    // is set back to 0 so that no negative rest remains.
    _buffCooldownTimer -= Time().Delta();
    if (_buffCooldownTimer > 0) return;
    _fsm.ChangeState(BossState::ApplyBuff);
    _onBuffCooldown = false;
    _buffCooldownTimer = 0;
}

// The countdown runs beside the state table, so the drink can begin in the middle of a punch; its
// clip is stopped here. The skill counter rests until ApplyBuffExit.
void BossPremanPopcorn::ApplyBuffEnter() {
    StopMoving(false);
    skillCounterActive = false;
    StopAttackAnimation();
    if (bossAnimator) bossAnimator->UsePostion();
}

// Invincibility starts on leaving the state, not with the first sip; until then IgnoresDamage
// drops the damage. Death leaves the state too, and must not grant the buff.
void BossPremanPopcorn::ApplyBuffExit() {
    if (_isDead) return;
    if (buffManager)
        buffManager->ActivateBuff(BuffType::Invincibility, {}, [this] {
            // A stun now would break off the flinch, so the ending is stored and flinchedUpdate
            // runs it once the flinch is over.
            if (_fsm.currentstate == BossState::Flinched) {
                _onBuffRemoved = [this] { RemovedBuff(); };
                return;
            }
            RemovedBuff();
        });
    skillCounterActive = true;
}

void BossPremanPopcorn::RemovedBuff() {
    OnBodyShapeLoss();
    Stunned(debuffStunnDuration);
}

void BossPremanPopcorn::OnStartDrinkPotion() {
    if (buffBottle) buffBottle->SetActive(true);
}

void BossPremanPopcorn::OnFinishDrinkPorion() {
    if (buffBottle) buffBottle->SetActive(false);
}

void BossPremanPopcorn::OnBodyShapeGain() {
    if (InvincibleFX) InvincibleFX->Play();
    if (hasBuffedBodyBlendshape && bossAnimator) bossAnimator->SetBuffedBody(true);
}

void BossPremanPopcorn::OnBodyShapeLoss() {
    if (InvincibleFX) InvincibleFX->Stop();
    if (hasBuffedBodyBlendshape && bossAnimator) bossAnimator->SetBuffedBody(false);
}

// Leaving ApplyBuff this way is what sets off the invincibility, through ApplyBuffExit.
// ReturnToTargeting refuses only in Idle, so without the test a clip that ends after his death
// would bring him back to Targeting.
void BossPremanPopcorn::OnApplyBuffAnimDone() {
    if (!_isDead) ReturnToTargeting();
}

void BossPremanPopcorn::Stunned(float duration) {
    StopAttackAnimation();
    // Prepared before the change of state, since stunnedUpdate counts this stun down.
    BeginStun(duration);
    _fsm.ChangeState(BossState::Stunned);
}

void BossPremanPopcorn::stunnedUpdate() {
    if (StunCountdown()) _fsm.ChangeState(BossState::Targeting);
}

void BossPremanPopcorn::OnDead() {
    // Must be set before the change of state: dying while he drinks runs ApplyBuffExit, which
    // tests it.
    _isDead = true;
    _fsm.ChangeState(BossState::Dead);
    OnStunnedDone();
    OnAttackAnimDone();
    FallDead();
    if (HasBuffEffect) {
        if (buffManager) buffManager->RemoveAllBuff();
        _onBuffCooldown = false;
        if (InvincibleFX) InvincibleFX->Stop();
    }
    onDead.Invoke();
}

void BossPremanPopcorn::OnUpdate() {
    if (!_fsm.StateInitialized) return;
    _fsm.Update();
    // Also keeps the potion's countdown from taking a dead boss out of Dead.
    if (_isDead) return;
    Move();
    if (HasBuffEffect) BuffCooldownCountdown();
}

} // namespace quellora
