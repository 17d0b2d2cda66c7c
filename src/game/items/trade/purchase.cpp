/*
 * Decides whether the player may buy an item, and what the item brings when sold or trashed. Both
 * payouts turn to a share of the buy price where selling would earn a profit in the same currency.
 */
#include "game/items/trade/purchase.h"

#include "game/core/game_manager.h"
#include "game/items/item_price.h"
#include "game/progression/level/level_xp_manager.h"

namespace quellora {
namespace {

constexpr float kSellPointShare = 0.2f;
constexpr float kTrashShare = 0.1f;

bool SellsAtAProfit(const ItemPrice& price) {
    return price.moneyTypeSell == price.moneyType && price.SellPrice() > price.BuyPrice();
}

} // namespace

bool CanPurchase(const ItemPrice& price) {
    const auto level = static_cast<float>(LevelXPManager::Instance()->currPlayerLevel);
    return price.CheckPurchase({GameManager::Instance()->GetCurrency(price.moneyType), level}) == PurchaseCode::Allowed;
}

// Bought at 100 and sold at 150 in one currency, it pays 20. A sell price of 0 also pays 20.
float SellPointPayout(const ItemPrice& price) {
    return price.SellPrice() == 0 || SellsAtAProfit(price) ? price.BuyPrice() * kSellPointShare : price.SellPrice();
}

// Here 100 against 150 pays 10, and a sell price of 0 stays 0.
float TrashPayout(const ItemPrice& price) {
    return SellsAtAProfit(price) ? price.BuyPrice() * kTrashShare : price.SellPrice();
}

} // namespace quellora
