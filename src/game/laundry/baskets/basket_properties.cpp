/*
 * Turns a basket's changing values into one line of text split by "|" and back, so that a basket
 * can be destroyed and made again from it.
 */
#include "game/laundry/baskets/basket_properties.h"

#include "engine/base/strings.h"

#include <fmt/format.h>

namespace quellora {

std::optional<BasketProperties> BasketProperties::Parse(std::string_view text) { return Parse(text, {}); }

std::optional<BasketProperties> BasketProperties::Parse(std::string_view text, const BasketProperties& before) {
    const std::vector<std::string> fields = Split(text, "|");
    const auto number = [&](size_t index) { return index < fields.size() ? ParseInt(fields[index]) : std::nullopt; };
    if (!number(0) || !number(1)) return std::nullopt;

    // A missing pile becomes -1, which has the basket pick one at random.
    BasketProperties read{static_cast<LaundryBasketStateEnum>(*number(0)), *number(1), number(2).value_or(-1)};
    if (fields.size() >= 5) {
        read.buluHealth = number(3).value_or(0);
        read.buluMaxHealth = number(4).value_or(before.buluMaxHealth);
    }
    // "1|7|2|3|5" has five fields, so fur is 3 of 5 and the delivery flag comes from `before`.
    read.isDelivery = fields.size() > 5 ? fields[5] == "true" : before.isDelivery;
    return read;
}

std::string BasketProperties::ToString() const {
    // fmt writes a bool as "true" or "false", and Parse compares with "true".
    return fmt::format("{}|{}|{}|{}|{}|{}", static_cast<int>(state), custNum, pileIdx, buluHealth, buluMaxHealth,
                       isDelivery);
}

BasketProperties BasketProperties::WithState(LaundryBasketStateEnum newState) const {
    BasketProperties changed = *this;
    changed.state = newState;
    return changed;
}

} // namespace quellora
