#pragma once

#include "engine/ui/sprite.h"
#include "game/core/scene_instance.h"
#include "game/laundry/baskets/basket_properties.h"

namespace quellora {

/// The two pictures of one piece of laundry.
struct ClothesVisual {
    void Describe(Fields& fields);

    ClothesType type = ClothesType::Cloth;
    Sprite folded;
    Sprite unfolded;
};

struct ClothesCountConfig {
    void Describe(Fields& fields);

    LaundryBasketSizeEnum basketSize{};
    int clothesCount = 1;
};

/// Holds the pictures of the clothes, and decides which and how many a basket holds.
class ClothesManager final : public SceneInstance<ClothesManager> {
public:
    void Describe(Fields& fields) override;

    /// Drawn at random, with repeats. A size that has no count gets one piece.
    std::vector<ClothesVisual> GetClothesList(LaundryBasketSizeEnum size, ClothesType type) const;
    /// For a type that has no pictures it draws from all, so that any basket can be finished.
    ClothesVisual GetClothes(ClothesType type) const;
    const Sprite& WrinklesOf(ClothesType type) const {
        return type == ClothesType::Costume ? costumeWrinkleSprite : wrinkleSprite;
    }

private:
    std::vector<ClothesVisual> clothes;
    std::vector<ClothesCountConfig> config;
    Sprite wrinkleSprite;
    Sprite costumeWrinkleSprite;
};

} // namespace quellora
