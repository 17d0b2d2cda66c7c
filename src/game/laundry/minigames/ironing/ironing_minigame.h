/*
 * Declares the ironing game and its panel, split so that the panel refers to the iron and its
 * arrow while the game holds the rules and reaches the iron through GetIron. The game fills in
 * steps of ClothesMinigame, such as preparing a run, reading the keys and finishing at the table.
 */
#pragma once

#include "game/laundry/minigames/ironing/wrinkled_clothes.h"
#include "game/laundry/minigames/table/table_minigame_ui.h"

namespace quellora {

class Iron;
class IroningTableScript;

class IroningMinigameUI final : public TableMinigameUI {
public:
    void Describe(Fields& fields) override;
    void ResetUI() override;
    void EnableIronArrow(bool value) { ironArrowIndicator->SetActive(value); }

    Ref<Iron> ironObject;

private:
    std::string_view ReturnLookSource() const override { return "minigame-ironing"; }

    Ref<Entity> ironArrowIndicator;
};

/// The player runs the iron over each piece's wrinkled spots.
class IroningMinigame final : public ClothesMinigame {
public:
    void Describe(Fields& fields) override;
    void InitMinigame() override;
    void ResetMinigame() override;
    // FinishAtTable dereferences this table, so it must be set, and still exist, when a run
    // finishes.
    void SetTargetIroningTable(IroningTableScript* targetTable);

    int ClothesToIron() const { return piecesToDo; }
    int IronedClothes() const { return piecesDone; }
    /// Null between runs.
    WrinkledClothes* CurrentClothes() const { return static_cast<WrinkledClothes*>(currentPiece.Get()); }
    Iron& GetIron() const;

    /// With the spot.
    Event<Entity*> onSpotIroned;

private:
    int Prepare() override;
    void InitializePiece(ClothesPiece& piece, const ClothesVisual& visual) override;
    void EnableWork(bool isEnabled) override;
    void ReadInput() override;
    void FinishAtTable() override;
    void IronClothes(Entity* spot);

    /// Spots on a piece, both ends included.
    int minIroningSpot = 1;
    // Must not be below minIroningSpot, as the two bound one random range.
    int maxIroningSpot = 3;
};

} // namespace quellora
