/*
 * Sells larger bags tier by tier and keeps the inventory's slots in step. The tier is the source
 * of truth: loading and upgrading both set it first, then add the slots that are lacking.
 */
#include "game/items/trade/bag_upgrade_manager.h"

#include "engine/platform/analytics.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/trade/purchase.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(BagUpgradeManager);

void BagTierClass::Describe(Fields& fields) {
    fields.Value("slotAddition", slotAddition);
    fields.Value("unlockPrice", unlockPrice);
}

void BagUpgradeManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("tiers", tiers);
}

void BagUpgradeManager::Load(int tier) {
    // With three tiers, a saved 3 or -1 falls back to tier 0.
    currTier = tier >= 0 && tier < std::ssize(tiers) ? tier : 0;
    RefreshBagSlotAmount();
}

bool BagUpgradeManager::UpgradeTier() {
    const ItemPrice* price = GetNextTierPrice();
    if (!price) return false;
    if (!CanPurchase(*price)) {
        ShowForcedRefusal("popup-no-money");
        return false;
    }
    GameManager::Instance()->ReduceCurrency(price->moneyType, price->BuyPrice());
    ++currTier;
    RefreshBagSlotAmount();
    AudioManager::Instance()->PlaySFX("Buy");
    Service<Analytics>().NewDesignEvent(fmt::format("Tool:Bag:Upgrade:Tier-{0}", currTier));
    // Saved last, so that the payment, the tier and the new slots are stored together.
    OfflineDataManager::Instance()->SaveAllData();
    return true;
}

// Adds only the difference, so repeating it changes nothing: a total of 12 against 8 present adds
// 4. It never takes slots away.
void BagUpgradeManager::RefreshBagSlotAmount() {
    InventoryManager& inventory = *InventoryManager::Instance();
    const int missing = GetCurrTierBagSlotAmount() - inventory.SaveListItemSlotAmount(InventoryTypeEnum::GlobalBag);
    if (missing > 0) inventory.AddSlotAmount(missing);
}

// Additions build up from tier 0: with 8, 4 and 4, tier 1 has 12.
int BagUpgradeManager::SlotAmountOf(int tier) const {
    int amount = 0;
    for (int index = 0; index <= tier && index < std::ssize(tiers); ++index) amount += tiers[index].slotAddition;
    return amount;
}

} // namespace quellora
