#pragma once

namespace quellora {

struct ItemPrice;

/// Whether the player's wallet and level allow it.
bool CanPurchase(const ItemPrice& price);
/// In the sell currency. Neither pays more than the item costs, so buying to sell never earns.
float SellPointPayout(const ItemPrice& price);
float TrashPayout(const ItemPrice& price);

} // namespace quellora
