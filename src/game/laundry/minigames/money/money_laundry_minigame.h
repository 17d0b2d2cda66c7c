#pragma once

#include "game/laundry/minigames/money/money_pieces.h"
#include "game/laundry/minigames/table/table_minigame.h"
#include "game/laundry/minigames/table/table_minigame_ui.h"

namespace quellora {

class MoneyLaundryTable;
class Rectangle;

class MoneyLaundryMinigameUI final : public TableMinigameUI {
public:
    void Describe(Fields& fields) override;
    void ShowUI(Entity* minigameCamera, std::function<void()> onUIShow) override;

    Ref<TrashHole> trashHole;

private:
    std::string_view ReturnLookSource() const override { return "minigame-money-laundry"; }

    std::vector<Sprite> pileOfMoneySprite;
    Ref<Image> moneyBackground;
};

/// A bag of banknotes is tipped onto the table, and the player drags the trash among them into a hole.
class MoneyLaundryMinigame final : public TableMinigame {
public:
    void Describe(Fields& fields) override;
    void InitMinigame() override;
    void ResetMinigame() override;
    void SetTargetMoneyLaundryTable(MoneyLaundryTable* targetTable);

    int TrashToClean() const { return piecesToDo; }
    int CleanedTrash() const { return piecesDone; }
    /// The piece that the keys move; null when none lies on the table.
    MoneyBagTrash* FirstTrash() const;
    TrashHole& Hole() const;

private:
    int Prepare() override;
    void OnPanelShown() override { SpawnMoneyAndTrash(); }
    void ReadInput() override;
    void FinishAtTable() override;

    void SpawnMoneyAndTrash();
    Entity* CreateMoney();
    MoneyBagTrash* CreateTrash();
    void FlyIn(Entity* object);
    void ThrowClothes(MoneyBagTrash* trash);

    Ref<Entity> spawnedTrashRoot;
    Ref<Entity> spawnedMoneyRoot;
    /// Neither it nor the way to it from the points below may touch the hole.
    Ref<Rectangle> spawnArea;
    std::vector<Ref<Rectangle>> outSideTablePos;
    Ref<Entity> moneyTemplate;
    Ref<MoneyBagTrash> trashTemplate;
    /// The top is excluded.
    int minTrashSpawn = 1;
    int maxTrashSpawn = 3;

    std::vector<Ref<MoneyBagTrash>> _trashPool;
    std::vector<Ref<Entity>> _moneyPool;
    int _randMoneySpawn = 0;
};

} // namespace quellora
