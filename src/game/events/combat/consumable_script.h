#pragma once

#include "game/items/tools/held_tools.h"

namespace quellora {

/// Food that the player eats from the hand, and is the better for.
class ConsumableScript final : public InteractablePickableWithAnimBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override;
    /// The end of the eating clip.
    void AnimEventDoneInteract() override;

private:
    int consumableHealth = 0;
    Event<> OnConsumed;
};

} // namespace quellora
