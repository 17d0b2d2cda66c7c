/*
 * Registers the scene references common to minigame tables; MoneyLaundryTable calls this before
 * adding its own.
 */
#include "game/laundry/tables/minigame_table.h"

namespace quellora {

void MinigameTable::Describe(Fields& fields) {
    fields.Required("giveItemInteraction", giveItemInteraction);
    fields.Required("minigameInteraction", minigameInteraction);
    fields.Required("minigameCamera", minigameCamera);
}

} // namespace quellora
