#pragma once

#include "game/laundry/minigames/table/clothes_minigame.h"

namespace quellora {

class Image;

enum class FoldDirection { Left, Right, Top, Bottom, None };

/// A piece that one swipe along its arrow folds.
class FoldingClothes final : public ClothesPiece {
public:
    void Describe(Fields& fields) override;

    void Initialize(const ClothesVisual& visual, bool isIroned);
    void ResetClothes() override;
    /// Any direction but the arrow's does nothing.
    void Fold(FoldDirection direction);

    FoldDirection foldDireaction() const { return wantedDirection; }
    bool isFoldingDone() const { return currentFoldCount == requiredFold; }

private:
    void ShowFolded(bool isFolded);

    Ref<Entity> unfoldedShirt;
    Ref<MaskedPicture> wrinkledFX;
    Ref<Image> foldedVisual;
    Ref<Image> unfoldedVisual;
    Ref<Entity> directionVisual;

    int requiredFold = 0;
    int currentFoldCount = 0;
    FoldDirection wantedDirection = FoldDirection::None;
};

} // namespace quellora
