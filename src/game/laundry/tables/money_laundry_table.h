#pragma once

#include "game/laundry/tables/minigame_table.h"

namespace quellora {

/// Where the trash is picked out of a dirty money bag, one bag at a time.
class MoneyLaundryTable final : public MinigameTable {
public:
    void Describe(Fields& fields) override;

    /// `item` is what the player holds.
    void GiveMoneyBag(Entity* item);
    void InteractMinigame();
    void CancelMinigame() override { minigameInteraction->SetActive(true); }
    /// The player has won the minigame.
    void CleanMoneyFinished();
    void ResetTable();

private:
    void OnCreate() override { ResetTable(); }

    Ref<Entity> bagPos;
    Ref<Entity> spawnedMoneyBag;
};

} // namespace quellora
