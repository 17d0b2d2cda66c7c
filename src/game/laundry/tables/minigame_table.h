#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// A workstation at which a table minigame is played.
class MinigameTable : public Component {
public:
    void Describe(Fields& fields) override;

    /// The player has left the minigame unfinished.
    virtual void CancelMinigame() = 0;

    /// Hands the held item to the table.
    Ref<Entity> giveItemInteraction;
    Ref<Entity> minigameInteraction;
    /// The close-up of the table top.
    Ref<Entity> minigameCamera;
};

} // namespace quellora
