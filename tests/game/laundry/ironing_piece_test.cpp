/*
 * Irons a piece with three spots, one after another, and checks that its wrinkles keep their full
 * opacity until the last spot is done and then vanish at once.
 */
#include "engine/scene/templates.h"
#include "engine/ui/masked_picture.h"
#include "game/laundry/minigames/ironing/wrinkled_clothes.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class IroningPiece : public EngineTest {};

TEST_F(IroningPiece, KeepsItsWrinklesWholeUntilTheLastSpot) {
    auto* piece = Instantiate(FindTemplate("laundry/minigames/ironing/piece"))->Get<WrinkledClothes>();
    const auto* wrinkles = piece->GetInChildren<MaskedPicture>(true);
    ASSERT_TRUE(wrinkles);
    const float alpha = wrinkles->GetColor().a;
    piece->Initialize({}, 3);
    for (int left = 2; left >= 0; --left) {
        // The list is read anew each time because ironing a spot takes it off.
        ASSERT_TRUE(piece->Ironed(piece->SpotsLeft().front().Get()));
        EXPECT_EQ(wrinkles->GetEntity()->IsActive(), left > 0) << left;
        EXPECT_EQ(wrinkles->GetColor().a, alpha) << left;
    }
}

} // namespace
} // namespace quellora
