/*
 * Shows one garment with an arrow and folds it on a matching swipe. Initialize dresses the piece
 * and draws its direction, Fold compares that with the swipe and counts, and isFoldingDone
 * compares the counts. ResetClothes returns the piece to a state that needs Initialize before it
 * is used again.
 */
#include "game/laundry/minigames/folding/folding_clothes.h"

#include "engine/base/random.h"
#include "engine/scene/entity_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/masked_picture.h"
#include "game/core/audio/audio_manager.h"

namespace quellora {
namespace {

/// By FoldDirection: the turn that makes the arrow, which is drawn upwards, point that way.
constexpr float kTurns[] = {90, -90, 0, 180};
/// The folded picture starts as large as the open piece, and snaps together.
constexpr Vec3 kOpenScale{1.35f, 1.7f, 1};
constexpr float kFoldSeconds = 0.16f;

} // namespace

REGISTER_COMPONENT(FoldingClothes);

void FoldingClothes::Describe(Fields& fields) {
    fields.Required("unfoldedShirt", unfoldedShirt);
    fields.Required("wrinkledFX", wrinkledFX);
    fields.Required("foldedVisual", foldedVisual);
    fields.Required("unfoldedVisual", unfoldedVisual);
    fields.Required("directionVisual", directionVisual);
}

void FoldingClothes::Initialize(const ClothesVisual& visual, bool isIroned) {
    isUsed = true;
    requiredFold = 1;
    currentFoldCount = 0;
    unfoldedVisual->SetSprite(visual.unfolded);
    foldedVisual->SetSprite(visual.folded);
    Crumple(*wrinkledFX, visual);
    wrinkledFX->SetActive(!isIroned);
    ShowFolded(false);

    // The draw indexes kTurns and FoldDirection alike, so both must keep the same order: 1 is
    // Right and turns the entity by -90 degrees.
    const int direction = Random().Range(0, int(std::size(kTurns)));
    wantedDirection = FoldDirection(direction);
    entity->SetLocalEuler({0, 0, kTurns[direction]});
}

void FoldingClothes::ResetClothes() {
    ClothesPiece::ResetClothes();
    // Both counts are 0 now, so isFoldingDone is true until Initialize asks for one fold.
    requiredFold = currentFoldCount = 0;
    wantedDirection = FoldDirection::None;
}

void FoldingClothes::Fold(FoldDirection direction) {
    // A wrong swipe leaves the count at 0, so the piece stays unfinished and open.
    if (direction != wantedDirection) return;
    ++currentFoldCount;
    ShowFolded(true);
    foldedVisual->GetEntity()->SetLocalScale(kOpenScale);
    TweenScale(this, foldedVisual->GetEntity(), Vec3(1), kFoldSeconds).Eased(Ease::OutBack);
    AudioManager::Instance()->PlaySFX("Fold");
}

void FoldingClothes::ShowFolded(bool isFolded) {
    foldedVisual->SetActive(isFolded);
    unfoldedShirt->SetActive(!isFolded);
    directionVisual->SetActive(!isFolded);
}

} // namespace quellora
