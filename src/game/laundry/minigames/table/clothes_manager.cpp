/*
 * Draws the pieces of a basket: config gives the count for the basket's size, and each piece is
 * then picked separately from the pictures of its type.
 */
#include "game/laundry/minigames/table/clothes_manager.h"

#include "engine/base/random.h"
#include "game/core/collections.h"

namespace quellora {

void ClothesVisual::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Required("folded", folded);
    fields.Required("unfolded", unfolded);
}

void ClothesCountConfig::Describe(Fields& fields) {
    fields.Value("basketSize", basketSize);
    fields.Value("clothesCount", clothesCount);
}

REGISTER_COMPONENT(ClothesManager);

void ClothesManager::Describe(Fields& fields) {
    fields.Value("clothes", clothes);
    fields.Value("config", config);
    fields.Value("wrinkleSprite", wrinkleSprite);
    fields.Value("costumeWrinkleSprite", costumeWrinkleSprite);
}

std::vector<ClothesVisual> ClothesManager::GetClothesList(LaundryBasketSizeEnum size, ClothesType type) const {
    const ClothesCountConfig* entry = FindBy(config, &ClothesCountConfig::basketSize, size);
    // A clothesCount of 0 or below is raised to 1, so the list is never empty.
    std::vector<ClothesVisual> pieces(entry ? std::max(entry->clothesCount, 1) : 1);
    std::ranges::generate(pieces, [&] { return GetClothes(type); });
    return pieces;
}

ClothesVisual ClothesManager::GetClothes(ClothesType type) const {
    // A copy, because erase_if strips the other types from it and clothes must stay whole for the
    // fallback and for later draws.
    std::vector<ClothesVisual> candidates = clothes;
    std::erase_if(candidates, [type](const ClothesVisual& piece) { return piece.type != type; });
    if (!candidates.empty()) return Random().Pick(candidates);
    return clothes.empty() ? ClothesVisual() : Random().Pick(clothes);
}

} // namespace quellora
