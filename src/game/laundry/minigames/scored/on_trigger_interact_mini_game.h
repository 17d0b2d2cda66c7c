#pragma once

#include "game/laundry/minigames/scored/base_mini_game.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

/// Starts the scored minigames of one kind, and raises the event of their result.
class OnTriggerInteractMiniGame : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;

    MiniGameType miniGameType{};
    MiniGameResultEvents results;

protected:
    void OnExecute() override;
};

} // namespace quellora
