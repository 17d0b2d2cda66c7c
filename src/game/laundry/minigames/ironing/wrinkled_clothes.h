#pragma once

#include "game/laundry/minigames/table/clothes_minigame.h"

namespace quellora {

class Image;

/// A piece with a few wrinkled spots, each of which goes at a touch of the iron.
class WrinkledClothes final : public ClothesPiece {
public:
    void Describe(Fields& fields) override;

    void Initialize(const ClothesVisual& visual, int spotCount);
    void ResetClothes() override;
    /// False, with nothing done, for anything but one of its own spots.
    bool Ironed(Entity* spot);

    bool isIroningDone() const { return _wrinkledSpot.empty(); }
    const std::vector<Ref<Entity>>& SpotsLeft() const { return _wrinkledSpot; }

private:
    Ref<Entity> spotTemplate;
    Ref<MaskedPicture> wrinkleFX;
    Ref<Image> neatVisual;
    /// Spots appear within it, so it must lie inside the outline of every piece.
    Ref<Rectangle> ironingArea;
    Ref<Entity> wrinkleSpotVisualRoot;

    int wrinkledSpotCount = 0;
    std::vector<Ref<Entity>> _wrinkledSpot;
};

} // namespace quellora
