/*
 * Replaces the jump smash with a dash: the boss charges up facing the player, then runs at raised
 * speed to a pin set where the player stood. The inherited ChargingAbility state does the
 * charging, and the added Charging state does the run, deals its damage on arrival and ends
 * through OnSkillAnimationDone. The agent's normal settings are stored in InitializeEnemy and put
 * back when the dash is left.
 */
#include "game/events/combat/boss_preman_category_c.h"

#include "engine/navigation/nav_agent.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/animation_controller_boss.h"
#include "game/events/combat/aoe_target_visual.h"
#include "game/player/controller/player.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(BossPremanCategoryC);

namespace {

Entity* PlayerBody() {
    const PlayerScript* player = PlayerScript::Existing();
    return player && player->playerMovementScript ? player->playerMovementScript->GetEntity() : nullptr;
}

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

} // namespace

void BossPremanCategoryC::Describe(Fields& fields) {
    BossPremanCategoryA::Describe(fields);
    fields.Required("chargeDestinationPin", chargeDestinationPin);
    fields.Value("_chargeSpeed", _chargeSpeed);
    fields.Value("_chargeAngularSpeed", _chargeAngularSpeed);
    fields.Value("_chargeHitRadius", _chargeHitRadius);
}

std::map<BossPremanCategoryA::BossState, State> BossPremanCategoryC::StateTable() {
    std::map<BossState, State> table = BossPremanCategoryA::StateTable();
    table[BossState::Charging] = {[this] { ChargingEnter(); }, [this] { ChargingUpdate(); },
                                  [this] { ChargingExit(); }};
    return table;
}

void BossPremanCategoryC::InitializeEnemy(bool reset) {
    if (nmAgent) {
        _defaultSpeed = nmAgent->speed;
        _defaultAngularSpeed = nmAgent->angularSpeed;
        _defaultAvoidanceType = nmAgent->avoidsOthers;
    }
    BossPremanCategoryA::InitializeEnemy(reset);
}

// The stun that follows the buff would stop him halfway to the pin, so it waits until the dash is
// over.
bool BossPremanCategoryC::HoldsEndOfBuff() const {
    return BossPremanCategoryA::HoldsEndOfBuff() || _fsm.currentstate == BossState::Charging;
}

// During the dash TakeDamage returns before damage or flinch, so hits do not interrupt the run.
bool BossPremanCategoryC::IgnoresDamage() const {
    return BossPremanCategoryA::IgnoresDamage() || _fsm.currentstate == BossState::Charging;
}

void BossPremanCategoryC::ChargeSkill() {
    StopMoving(false);
    bossAnimator->SetChargingSkill(true);
    const SkillConfig* skill = GetSkillConfig(SkillType::Charge);
    _timer = skill ? skill->castingDuration : 0;
    _fsm.ChangeState(BossState::ChargingAbility);
}

void BossPremanCategoryC::SkillCharge() {
    bossAnimator->SetChargingSkill(false);
    _fsm.ChangeState(BossState::Charging);
}

void BossPremanCategoryC::ChargingAbilityEnter() {
    _chargeSuccess = false;
    PausePotion();
}

void BossPremanCategoryC::ChargingAbilityUpdate() {
    if (target) LookAtTarget(*target);
    if (_timer <= 0) return;
    _timer -= Time().Delta();
    if (_timer > 0) return;
    // Set before the state is left, because the exit reads it: left false, it would make the exit
    // treat a full charge as one cut short and draw the skill time a second time.
    _chargeSuccess = true;
    bossAnimator->SetChargingSkill(false);
    CastSkill(skillOnExecute);
    _skillTimer = GetSkillTimer();
    skillCounterActive = true;
    // Its entry runs once more, now that the pin stands where the player was.
    _fsm.ChangeState(BossState::Charging);
}

void BossPremanCategoryC::ChargingAbilityExit() {
    // The pin is fixed at the moment the charge ends, so the dash goes to where the player was and
    // can be sidestepped.
    if (target) chargeDestinationPin->SetPosition(target->Position());
    if (_isDead) {
        bossAnimator->SetChargingSkill(false);
        if (AOETarget) AOETarget->DisableAOE();
        return;
    }
    // Unlike the jump smash, the potion is not resumed here: it stays paused through the dash, and
    // OnSkillAnimationDone resumes it.
    if (_chargeSuccess) {
        bossAnimator->SetChargingSkill(false);
    } else {
        _skillTimer = GetSkillTimer();
        skillCounterActive = true;
    }
}

// Raises speed and turning rate and switches avoidance off for the run. ChargingExit undoes all
// three, so a setting added here needs its counterpart there.
void BossPremanCategoryC::ChargingEnter() {
    if (nmAgent) {
        nmAgent->speed = _chargeSpeed;
        nmAgent->angularSpeed = _chargeAngularSpeed;
        nmAgent->avoidsOthers = false;
    }
    SetDestinationToTarget(*chargeDestinationPin);
    bossAnimator->SetChargeAnim(true);
}

void BossPremanCategoryC::ChargingUpdate() {
    const bool arrived = FlatDistance(Position(), chargeDestinationPin->Position()) < PIN_REACHED;
    // A pin off the walkable floor is reached as near as the floor goes.
    const bool noNearer = _fsm.StateElapseTime > 0.1f && nmAgent && !nmAgent->HasPath();
    if (!arrived && !noNearer) return;
    StopMoving(false);
    bossAnimator->SetChargeAnim(false);
    Entity* player = PlayerBody();
    const SkillConfig* skill = GetSkillConfig(SkillType::Charge);
    // Tested once, on arrival, and against where the player is now and not against the pin: a
    // player who has moved out of _chargeHitRadius takes nothing.
    if (player && skill && FlatDistance(Position(), player->Position()) < _chargeHitRadius)
        DealAbilityDamage(skill->skillDamage);
    OnSkillAnimationDone();
}

void BossPremanCategoryC::ChargingExit() {
    // Comes before the check for the agent, so the target is looked up again even for a boss
    // without one.
    target = PlayerBody();
    if (!nmAgent) return;
    nmAgent->speed = _defaultSpeed;
    nmAgent->angularSpeed = _defaultAngularSpeed;
    nmAgent->avoidsOthers = _defaultAvoidanceType;
}

} // namespace quellora
