/*
 * Feeds swipes and keys into one path, FoldClothes, which folds the current piece and moves the
 * run on. The overrides fill in the steps of ClothesMinigame, which holds the pieces and their
 * counts. Swipes arrive through handlers added in InitMinigame and keys through ReadInput, so both
 * obey the same check that a piece lies in place. The table must be set before FinishAtTable uses
 * it.
 */
#include "game/laundry/minigames/folding/minigame_folding_clothes.h"

#include "engine/render/camera.h"
#include "engine/ui/rectangle.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/minigames/table/table_minigame_ui.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/player/input/click_events_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"

namespace quellora {

/// There is nothing to point at, so the gamepad's cursor stays away.
class MinigameFoldingUI final : public TableMinigameUI {
    void EnableGameInput(bool enable) override {
        TableMinigameUI::EnableGameInput(enable);
        // The flag is the reverse of enable, so turning the input on takes the cursor away and
        // turning it off withdraws that request.
        if (PlayerScript* player = PlayerScript::Existing()) player->DisableGamepadCursor(!enable, "folding");
    }
};

REGISTER_COMPONENT(MinigameFoldingUI);
REGISTER_COMPONENT(MinigameFoldingClothes);

void MinigameFoldingClothes::Describe(Fields& fields) {
    ClothesMinigame::Describe(fields);
    fields.Required("foldingClothesCacheRoot", cacheRoot);
    fields.Required("clickController", clickController);
    fields.Required("foldingPos", workPos);
}

void MinigameFoldingClothes::InitMinigame() {
    ClothesMinigame::InitMinigame();
    // The controller reports only while a piece lies in place.
    clickController->OnSwipeUp.Add(this, [this] { FoldClothes(FoldDirection::Top); });
    clickController->OnSwipeDown.Add(this, [this] { FoldClothes(FoldDirection::Bottom); });
    clickController->OnSwipeLeft.Add(this, [this] { FoldClothes(FoldDirection::Left); });
    clickController->OnSwipeRight.Add(this, [this] { FoldClothes(FoldDirection::Right); });
}

void MinigameFoldingClothes::SetTargetFoldingTable(FoldingTableScript* targetTable) { table = targetTable; }

int MinigameFoldingClothes::Prepare() {
    if (const PlayerScript* player = PlayerScript::Existing()) clickController->SetCamera(player->playerCamera);
    return ClothesMinigame::Prepare();
}

void MinigameFoldingClothes::InitializePiece(ClothesPiece& piece, const ClothesVisual& visual) {
    // Without a basket the piece counts as not ironed and shows its wrinkles.
    const bool isIroned = Basket() && Basket()->state == LaundryBasketStateEnum::Ironed;
    static_cast<FoldingClothes&>(piece).Initialize(visual, isIroned);
}

void MinigameFoldingClothes::EnableWork(bool isEnabled) { clickController->SetEnabled(isEnabled); }

void MinigameFoldingClothes::ReadInput() {
    const InputManager& input = *InputManager::Instance();
    const std::pair<const InputAction*, FoldDirection> keys[] = {{input.foldingUpAction, FoldDirection::Top},
                                                                 {input.foldingLeftAction, FoldDirection::Left},
                                                                 {input.foldingRightAction, FoldDirection::Right},
                                                                 {input.foldingDownAction, FoldDirection::Bottom}};
    // The first pressed key in the list wins, so up and left in one frame fold only towards the
    // top.
    for (const auto& [action, direction] : keys) {
        if (action->WasPressedThisFrame()) return FoldClothes(direction);
    }
}

void MinigameFoldingClothes::FoldClothes(FoldDirection direction) {
    if (!IsPieceInPlace()) return;
    CurrentClothes()->Fold(direction);
    // A wrong direction ends here, with 0 folds of the 1 required, and the player may try again.
    if (!CurrentClothes()->isFoldingDone()) return;
    CompletePiece();
    // The pause lets the folded piece be seen before the next one is sought.
    After(FOLD_DONE_DELAY, [this] { CheckForNextClothes(); });
}

// The cast holds because SetTargetFoldingTable, the setter here, accepts just this type.
void MinigameFoldingClothes::FinishAtTable() { static_cast<FoldingTableScript&>(*table).FoldingFinished(); }

} // namespace quellora
