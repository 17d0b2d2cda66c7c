/*
 * Supplies a small concrete enemy that fills in the hooks of EnemyBaseClass with a six-state
 * machine. It starts in Idle and stays there until AttackTarget; from then on Targeting picks an
 * attack and starts it when it is due, and blows lead to Flinched or Dead. The machine and the
 * death count are public so that a test can read them.
 */
#pragma once

#include "engine/navigation/nav_agent.h"
#include "game/core/simple_fsm.h"
#include "game/events/combat/enemy_base_class.h"

namespace quellora {

/// A punching enemy with just the melee states, which tells what it went through.
class TestBrawler final : public EnemyBaseClass {
public:
    void InitializeEnemy(bool reset) override {
        EnemyBaseClass::InitializeEnemy(reset);
        fsm.Initialize({
            {EnemyState::Idle, {}},
            {EnemyState::Targeting, {[this] { targetingEnter(); }, [this] { targetingUpdate(); }}},
            {EnemyState::Punching, {[this] { PlayAttackAnimation(false); }}},
            {EnemyState::HeavyPunching, {[this] { PlayAttackAnimation(true); }}},
            {EnemyState::Flinched, {[this] { flinchedEnter(); }, [this] { flinchedUpdate(); }}},
            {EnemyState::Dead, {}},
        });
        fsm.ChangeState(EnemyState::Idle);
    }
    void AttackTarget() override {
        isCombating = isPunchable = true;
        if (nmAgent) nmAgent->speed = mobileSpeed;
        fsm.ChangeState(EnemyState::Targeting);
    }
    void targetingEnter() override { ChooseAttack(); }
    void targetingUpdate() override {
        if (IsAttackDue()) StartAttack(attackType == 1);
    }
    void flinchedEnter() override { BeginFlinch(); }
    void flinchedUpdate() override {
        if (!IsFlinchOver()) return;
        // A flinch that broke off a punch starts that punch over; from any other state he goes
        // back to Targeting and chooses anew.
        const auto was = static_cast<EnemyState>(lastState);
        fsm.ChangeState(was == EnemyState::Punching || was == EnemyState::HeavyPunching ? was : EnemyState::Targeting);
    }
    void TakeDamage(int value) override {
        EnemyBaseClass::TakeDamage(value);
        // Tested after the base has taken the damage, so a blow that kills him does not pull him
        // out of Dead into a flinch.
        if (!isDead) FlinchIfAllowed(static_cast<int>(fsm.currentstate));
    }
    void OnDead() override {
        isDead = true;
        // Counts each call, so a second death would show.
        ++deaths;
        fsm.ChangeState(EnemyState::Dead);
    }

    void DealDamage() override { DealMeleeDamage(); }
    void Move() override { ChaseTarget(); }
    /// The damage first, as a thug takes it.
    void OnParried(int damageTaken, float) override { TakeDamage(damageTaken); }

    void StartAttack(bool heavy) override { fsm.ChangeState(heavy ? EnemyState::HeavyPunching : EnemyState::Punching); }
    void ReturnToTargeting() override { fsm.ChangeState(EnemyState::Targeting); }
    void EnterFlinched() override { fsm.ChangeState(EnemyState::Flinched); }

    using EnemyBaseClass::attackType;
    using EnemyBaseClass::heavyAttackChance;
    using EnemyBaseClass::OnAttackAnimDone;
    using EnemyBaseClass::OnPunchDealDamage;

    simpleFSM<EnemyState> fsm;
    int deaths = 0;

private:
    void OnStart() override { InitializeEnemy(false); }
    void OnUpdate() override {
        fsm.Update();
        // The state update may have killed him or left him idle, so both are checked afterwards;
        // otherwise he would still take a step.
        if (!isDead && fsm.currentstate != EnemyState::Idle) Move();
    }
};

} // namespace quellora
