#pragma once

namespace quellora {

enum class MoneyType {
    /// The main money, shown with "$".
    Lp,
    /// Golden tickets.
    Crystal,
    Ticket,
    Coin,
};

} // namespace quellora
