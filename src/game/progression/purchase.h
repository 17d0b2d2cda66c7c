#pragma once

namespace quellora {

struct ItemPrice;

/// Takes the price. A refusal is heard, and explained by a notice.
bool PayForUpgrade(const ItemPrice& price);

} // namespace quellora
