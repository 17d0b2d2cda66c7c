#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AimConstraint;

/// Turns a character's head and upper body towards the player, or towards what a cut-scene names.
class NPCRigSystem final : public Component {
public:
    static constexpr float DefaultWeight = 1;
    static constexpr float MinWeight = 0;

    void Describe(Fields& fields) override;

    /// True stops the reactions to the player.
    void SetPlayerDetection(bool active) { disablePlayerDetection = active; }
    void PlayerTriggerEnter();
    void PlayerTriggerExit();

    // These fade in, or out when `reverse` is set.
    void RiggingHeadAnimation(bool reverse) { Fade(headConstraint, ltIDHead, headWeight, reverse); }
    void RiggingBodyAnimation(bool reverse) { Fade(bodyConstraint, ltIDBody, bodyWeight, reverse); }
    void RiggingBodyHeadAnimation(bool reverse);

    void SetOnlyOneTarget(Entity* target, float defaultWeight = DefaultWeight);
    void AddMoreTarget(Entity* target, float defaultWeight = DefaultWeight);
    void RemoveATarget(Entity* target);

    // These act at once and leave a running fade alone.
    void EnableHeadRigging();
    void DisableHeadRigging();
    void EnableBodyRigging();
    void DisableBodyRigging();

    bool disablePlayerDetection = false;

private:
    void OnStart() override;
    void Fade(Ref<AimConstraint> constraint, TweenId& running, float customWeight, bool reverse);

    Ref<AimConstraint> headConstraint;
    Ref<AimConstraint> bodyConstraint;
    /// Independent switches: what turns when the player comes near.
    bool onlyHead = false;
    bool onlyBody = false;
    bool useCustomWeight = false;
    float headWeight = 1;
    float bodyWeight = 1;
    TweenId ltIDHead{};
    TweenId ltIDBody{};
};

} // namespace quellora
