#pragma once

#include "game/laundry/minigames/folding/folding_clothes.h"

namespace quellora {

class ClickController;
class FoldingTableScript;

/// Each piece shows an arrow, and is folded by a swipe or a key in that direction.
class MinigameFoldingClothes final : public ClothesMinigame {
public:
    void Describe(Fields& fields) override;
    void InitMinigame() override;
    void SetTargetFoldingTable(FoldingTableScript* targetTable);

    int ClothesToFold() const { return piecesToDo; }
    int FoldedClothes() const { return piecesDone; }
    /// Null between runs.
    FoldingClothes* CurrentClothes() const { return static_cast<FoldingClothes*>(currentPiece.Get()); }

private:
    /// Seconds for which a folded piece lies still.
    static constexpr float FOLD_DONE_DELAY = 0.1f;

    int Prepare() override;
    void InitializePiece(ClothesPiece& piece, const ClothesVisual& visual) override;
    void EnableWork(bool isEnabled) override;
    void ReadInput() override;
    void FinishAtTable() override;
    void FoldClothes(FoldDirection direction);

    Ref<ClickController> clickController;
};

} // namespace quellora
