#pragma once

#include "engine/scene/component.h"

namespace quellora {

enum class PlayerBuffTypeEnum { OneHitPunch, MoveSpeed };

/// An advantage that wears off. It is not saved, and ends with the scene.
/// An override of ActivateBuff, DeactivateBuff or Describe calls this one's.
class PlayerBuffBaseClass : public Component {
public:
    void Describe(Fields& fields) override;

    /// A duration that is not above 0 means the default one. A running buff starts over: times do not add up.
    virtual void ActivateBuff(float duration);
    virtual void DeactivateBuff();
    void UpdateTimer();

    PlayerBuffTypeEnum type = PlayerBuffTypeEnum::OneHitPunch;
    float buffValuePercentage = 0;
    bool isActive = false;
    float defaultDuration = 60;
    /// Seconds left.
    float timer = 0;

    Event<> OnBuffActivate;
    Event<float> OnTimerUpdate;
    Event<> OnBuffDeactivate;

private:
    std::vector<Ref<Entity>> objToActivateWhenActive;
};

/// Counts the player's buffs down.
class PlayerBuffManager final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("buffsList", buffsList); }
    void ActivateBuff(PlayerBuffTypeEnum type, float duration);

private:
    void OnUpdate() override;

    std::vector<Ref<PlayerBuffBaseClass>> buffsList;
};

} // namespace quellora
