#pragma once

#include "game/items/tools/held_tools.h"
#include "game/laundry/minigames/scored/base_mini_game.h"

namespace quellora {

/// A repair that is played as a minigame.
class TargetInteractPickableMinigame final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override;

    /// The end and the start of one turn, in degrees about the wrench's x axis.
    Vec2 rotateValue{60, 120};
    Ref<Entity> minigameCamera;
    Ref<Entity> wrenchObject;
    Ref<Entity> boltObject;
    MiniGameResultEvents results;

private:
    MiniGameType miniGameType = MiniGameType::Wrench;
    int maxScore = 0;
};

/// A wrench that starts such a repair, and says how it handles.
class InteractablePickableWithRaycastWrench final : public InteractablePickableWithRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckRaycastAndInteract() override;

private:
    /// Degrees for each pixel.
    float speed = 1;
    /// For one full turn.
    float score = 10;
};

} // namespace quellora
