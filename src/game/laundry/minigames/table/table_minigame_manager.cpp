/*
 * Raises the start event of each listed minigame in list order, but does not itself call
 * StartMinigame on them.
 */
#include "game/laundry/minigames/table/table_minigame_manager.h"

namespace quellora {

REGISTER_COMPONENT(MinigameManager);

void MinigameManager::Describe(Fields& fields) {
    fields.Value("minigameList", minigameList);
    fields.Operation("OnStartMinigame", &MinigameManager::OnStartMinigame);
}

void MinigameManager::OnStartMinigame() {
    for (Minigame* minigame : minigameList) minigame->onMinigameStart.Invoke();
}

} // namespace quellora
