#pragma once

#include "game/laundry/baskets/basket_properties.h"

namespace quellora {

/// Customers pay this many times what content says, for prices and tips alike.
inline constexpr float kPayFactor = 2;

/// A basket's price with the player's price skills. Not yet multiplied by kPayFactor.
float RaisedPrice(float base, LaundryBasketSizeEnum size);
/// A tip with the tip skill and today's boost. Not yet multiplied by kPayFactor.
float RaisedTip(float base);

/// A side business, or its kind of customer, whose price stands on a board.
class IHasListPrice {
public:
    /// The most that is paid for one service, as content gives it.
    virtual float ListPrice() const = 0;

protected:
    ~IHasListPrice() = default;
};

} // namespace quellora
