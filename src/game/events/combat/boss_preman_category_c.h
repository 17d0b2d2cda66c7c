#pragma once

#include "game/events/combat/boss_preman_category_a.h"

namespace quellora {

/// The punching boss who charges: after his wind-up he dashes at speed to where the player stood, and hits him if he
/// is still near.
class BossPremanCategoryC final : public BossPremanCategoryA {
public:
    /// The dash ends this near its pin, in the ground plane.
    static constexpr float PIN_REACHED = 0.1f;

    void Describe(Fields& fields) override;

    void InitializeEnemy(bool reset) override;
    void ChargeSkill() override;
    void SkillJumpSmash() override {}
    void SkillCharge() override;

    /// Placed where the dash ends.
    Ref<Entity> chargeDestinationPin;
    float _chargeSpeed = 10;
    float _chargeAngularSpeed = 800;
    float _defaultSpeed = 0;
    float _defaultAngularSpeed = 0;
    float _chargeHitRadius = 1;
    bool _defaultAvoidanceType = true;

protected:
    std::map<BossState, State> StateTable() override;
    bool HoldsEndOfBuff() const override;
    bool IgnoresDamage() const override;
    void ChargingAbilityEnter() override;
    void ChargingAbilityUpdate() override;
    void ChargingAbilityExit() override;

private:
    void ChargingEnter();
    void ChargingUpdate();
    void ChargingExit();
};

} // namespace quellora
