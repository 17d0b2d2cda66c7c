#pragma once

#include "game/core/enum_flags.h"

namespace quellora {

/// The values are stored in saves.
enum class LaundryBasketStateEnum { Dirty, Washed, Dried, Folded, Ironed, FoldedIroned };
enum class LaundryBasketSizeEnum { Small, Medium, Large };

/// Flags. `None` has a bit of its own, and as a filter it means any type.
enum class ClothesType { None = 1, Cloth = 2, Suit = 4, Sheet = 8, Costume = 16, Shoe = 32 };
template <>
struct Codec<ClothesType> : FlagsCodec<ClothesType> {};

/// All that changes on a basket's way through the shop. With the item's definition it is the whole basket.
struct BasketProperties {
    /// Nothing when the state or the number does not parse.
    static std::optional<BasketProperties> Parse(std::string_view text);
    /// The same for a basket that exists: it keeps its delivery flag and full fur where the text gives none.
    static std::optional<BasketProperties> Parse(std::string_view text, const BasketProperties& before);
    /// "0|12|1|0|0|false", in the order of the fields.
    std::string ToString() const;

    bool IsFolded() const {
        return state == LaundryBasketStateEnum::Folded || state == LaundryBasketStateEnum::FoldedIroned;
    }
    BasketProperties WithState(LaundryBasketStateEnum newState) const;

    LaundryBasketStateEnum state = LaundryBasketStateEnum::Dirty;
    /// Negative for a basket without a number.
    int custNum = -1;
    /// Out of range picks a pile at random.
    int pileIdx = -1;
    int buluHealth = 0;
    int buluMaxHealth = 0;
    bool isDelivery = false;
};

} // namespace quellora
