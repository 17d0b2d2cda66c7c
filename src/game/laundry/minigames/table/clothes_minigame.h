#pragma once

#include "game/laundry/minigames/table/clothes_manager.h"
#include "game/laundry/minigames/table/table_minigame.h"

#include <deque>

namespace quellora {

class FoldingIroningTable;
class LaundryBasketPickableScript;
class MaskedPicture;
class Rectangle;

/// One pooled piece of laundry on a minigame's panel.
class ClothesPiece : public Component {
public:
    bool IsUsed() const { return isUsed; }
    virtual void ResetClothes() { isUsed = false; }

protected:
    /// Lays the type's wrinkles over the piece, at a random angle.
    static void Crumple(MaskedPicture& wrinkles, const ClothesVisual& visual);

    bool isUsed = false;
};

/// A minigame in which the clothes of the table's oldest basket slide in, are worked on and slide out, one by one.
class ClothesMinigame : public TableMinigame {
public:
    /// The pieces that its customer brought, or a fresh draw when that customer is gone.
    static std::vector<ClothesVisual> ClothesOf(const LaundryBasketPickableScript& basket);

    void Describe(Fields& fields) override;
    void InitMinigame() override;
    void ResetMinigame() override;

    /// Whether a piece lies in place and can be worked on.
    bool IsPieceInPlace() const { return isPieceInPlace; }

    /// With the piece's entity.
    Event<Entity*> onPieceDone;

protected:
    int Prepare() override;
    void OnPanelShown() override { BringNextPiece(); }
    virtual void InitializePiece(ClothesPiece& piece, const ClothesVisual& visual) = 0;
    /// Switches the player's tool on and off with IsPieceInPlace.
    virtual void EnableWork(bool isEnabled) = 0;

    const LaundryBasketPickableScript* Basket() const;
    void CompletePiece();
    void CheckForNextClothes();

    Ref<Entity> cacheRoot;
    Ref<Rectangle> workPos;
    Ref<ClothesPiece> currentPiece;

private:
    void BringNextPiece();
    void SetPieceInPlace(bool value);
    ClothesPiece* CreatePiece();
    void PutAway(ClothesPiece& piece);
    Tween Slide(ClothesPiece& piece, Rectangle& to, float seconds);

    Ref<ClothesPiece> clothesTemplate;
    Ref<Rectangle> spawnPos;
    Ref<Rectangle> finishPos;

    /// Still to come.
    std::deque<ClothesVisual> _clothesVisual;
    std::vector<Ref<ClothesPiece>> pool;
    bool isPieceInPlace = false;
};

} // namespace quellora
