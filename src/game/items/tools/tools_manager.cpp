/*
 * Keeps the tier of each tool and matches it with an item in the tool's fixed hand slot. Loading,
 * buying and giving set currTier first and then call RefreshToolInInventory, which reads it to
 * choose the item. The tier is an index into tiers, with kNotOwned standing for a tool the player
 * lacks, so a first purchase and an upgrade are the same step to currTier + 1. Unlocking, giving
 * and upgrading save the game once they succeed.
 */
#include "game/items/tools/tools_manager.h"

#include "engine/platform/analytics.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/tools/quest_tutorial_upgrade_tool_scene_instance.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using enum InventoryTypeEnum;

/// To a free slot, or else into a crate outside the shop. False in a scene that has neither.
bool MoveAside(InventoryManager& inventory, int slot) {
    // The hand slots are tried before the bag, so the item stays at hand if it can.
    for (const InventoryTypeEnum type : {Hand, GlobalBag}) {
        if (const auto free = inventory.CheckAnyInventorySlotEmpty(type)) {
            inventory.MoveItem(slot, Hand, *free, type);
            return true;
        }
    }
    DeliverySystem* deliveries = DeliverySystem::Existing();
    if (!deliveries) return false;
    ItemDataRuntime& entry = *inventory.GetItemRuntime(slot, Hand);
    // Must come before the next two calls: the crate is made from the entry's properties, and the
    // slot's item is then destroyed.
    entry.ReadLiveProperties();
    deliveries->SpawnDeliveryCrate(entry.ItemData, entry.ItemProperties);
    return inventory.DestroyItem(slot, Hand);
}

} // namespace

REGISTER_COMPONENT(ToolsManager);

void ToolsTiers::Describe(Fields& fields) {
    fields.Required("itemData", itemData);
    fields.Value("unlockPrice", unlockPrice);
}

void ToolsContainerClass::Describe(Fields& fields) {
    fields.Required("typeEnum", typeEnum);
    fields.Required("slotIdx", slotIdx);
    fields.Required("tiers", tiers);
    fields.Value("defaultTier", defaultTier);
    fields.Value("upgradeAttributeStringID", upgradeAttributeStringID);
}

bool ToolsContainerClass::IsToolUpgradeable() const {
    const ToolsTiers* next = GetNextTierStats();
    // At the top tier there is no level left to ask for, and the answer is true, so a caller must
    // check GetNextTierStats to learn whether anything can be bought.
    return !next || LevelXPManager::Instance()->IsRequiredLevelMet(next->unlockPrice.levelRequiredToBuy);
}

const ToolsTiers* ToolsContainerClass::GetNextTierStats() const {
    // With three tiers, currTier 1 gives tiers[2] and currTier 2 gives null. The signed size keeps
    // the comparison right for negative numbers.
    return currTier + 1 < std::ssize(tiers) ? &tiers[currTier + 1] : nullptr;
}

BuildItem* ToolsContainerClass::GetTier(int tier) const {
    // The item returned is that of the tier after the argument: GetTier(0) gives tiers[1], and the
    // last tier gives null.
    const int next = tier + 1;
    if (next < 0 || next >= std::ssize(tiers)) return nullptr;
    return DataManager::Instance()->GetBuildItemData(tiers[next].itemData);
}

void ToolsContainerClass::RefreshToolInInventory() const {
    InventoryManager& inventory = *InventoryManager::Instance();
    const ItemDataRuntime* slot = inventory.GetItemRuntime(slotIdx, Hand);
    if (!slot) return;
    // Looks for any tier's item, because right after an upgrade the slot still holds the item of
    // the tier before.
    const bool holdsThisTool = std::ranges::any_of(tiers, [&](auto& tier) { return slot->Holds(tier.itemData); });
    // A foreign item that can be put nowhere keeps the slot, and the tool is then not placed.
    if (!slot->IsEmpty() && !holdsThisTool && !MoveAside(inventory, slotIdx)) return;

    if (IsOwned()) {
        inventory.AddItemToSlot(GetCurrTool(), nullptr, slotIdx, Hand);
    } else if (holdsThisTool) {
        // Takes away the item of a tool that the player does not own.
        inventory.DestroyItem(slotIdx, Hand);
    }
}

void ToolsManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("toolsList", toolsList);
    fields.Operation("UnlockTool", &ToolsManager::UnlockTool);
    fields.Operation("ResetToolsTier", &ToolsManager::ResetToolsTier);
}

void ToolsManager::Load(const std::vector<ToolsSaveData>& saveData) {
    // Only the first call counts, so a later one cannot overwrite tiers gained since.
    if (std::exchange(hasInit, true)) return;
    for (ToolsContainerClass& tool : toolsList) {
        tool.currTier = tool.defaultTier;
        for (const ToolsSaveData& saved : saveData) {
            // A saved tier past the end of the list is ignored and the default stays: with three
            // tiers, 2 is taken but 3 is not. Numbers below kNotOwned are raised to it.
            if (saved.typeEnum == static_cast<int>(tool.typeEnum) && saved.currTier < std::ssize(tool.tiers))
                tool.currTier = std::max(saved.currTier, ToolsContainerClass::kNotOwned);
        }
        tool.RefreshToolInInventory();
    }
    CheckAchievementUpgradeAllTools();
}

std::vector<ToolsSaveData> ToolsManager::Save() const {
    std::vector<ToolsSaveData> records;
    for (const ToolsContainerClass& tool : toolsList)
        records.push_back({static_cast<int>(tool.typeEnum), tool.currTier});
    return records;
}

// Shared by the first purchase and by upgrades, so callers check ownership themselves. When it
// returns false, neither money nor tier has changed.
bool ToolsManager::BuyNextTier(ToolsContainerClass& tool) {
    const ToolsTiers* next = tool.GetNextTierStats();
    if (!next) return false;
    const ItemPrice& price = next->unlockPrice;
    GameManager& game = *GameManager::Instance();
    const auto level = static_cast<float>(LevelXPManager::Instance()->currPlayerLevel);
    if (price.CheckPurchase({game.GetCurrency(price.moneyType), level}) != PurchaseCode::Allowed) {
        ShowForcedRefusal("popup-no-money");
        return false;
    }
    game.ReduceCurrency(price.moneyType, price.BuyPrice(), false);
    // Raised before the refresh, which places the item of the current tier.
    ++tool.currTier;
    tool.RefreshToolInInventory();
    AudioManager::Instance()->PlaySFX("Buy");
    return true;
}

void ToolsManager::UnlockTool(ToolTypeEnum typeEnum) {
    ToolsContainerClass* tool = GetToolContainer(typeEnum);
    if (!tool || tool->IsOwned() || !BuyNextTier(*tool)) return;
    Service<Analytics>().NewDesignEvent(fmt::format("Tool:{0}:Unlock", EnumName(typeEnum)));
    OfflineDataManager::Instance()->SaveAllData();
}

bool ToolsManager::GiveTool(ToolTypeEnum typeEnum) {
    ToolsContainerClass* tool = GetToolContainer(typeEnum);
    // An already owned tool counts as success without changing its tier; an unknown tool, or one
    // with no tiers, gives false.
    if (!tool || tool->IsOwned() || !tool->GetNextTierStats()) return tool && tool->IsOwned();
    ++tool->currTier;
    tool->RefreshToolInInventory();
    OfflineDataManager::Instance()->SaveAllData();
    return true;
}

bool ToolsManager::UpgradeTool(ToolTypeEnum typeEnum) {
    ToolsContainerClass* tool = GetToolContainer(typeEnum);
    if (!tool || !tool->IsOwned() || !BuyNextTier(*tool)) return false;
    // The tier is read after the purchase, so going from 0 to 1 is reported as Tier-1.
    Service<Analytics>().NewDesignEvent(fmt::format("Tool:{0}:Upgrade:Tier-{1}", EnumName(typeEnum), tool->currTier));
    CheckAchievementUpgradeAllTools();
    OfflineDataManager::Instance()->SaveAllData();
    if (typeEnum == ToolTypeEnum::Wrench) {
        // AtStep gives null unless the lesson has reached its second step. An earlier upgrade is
        // picked up by OpenPcProgressQ1.
        if (auto* lesson = QuestTutorialUpgradeToolSceneInstance::AtStep(2)) lesson->UpgradeWrenchProgressQ2();
    }
    return true;
}

void ToolsManager::ResetToolsTier(int tierToReset) {
    const int highest = std::max(tierToReset, ToolsContainerClass::kNotOwned);
    // Lowers tiers but never raises them to the cap: with 1, a tool at tier 3 drops to 1, while
    // one at tier 0 stays there.
    for (ToolsContainerClass& tool : toolsList) tool.currTier = std::min(tool.currTier, highest);
}

ToolsContainerClass* ToolsManager::GetToolContainer(ToolTypeEnum typeEnum) {
    return FindBy(toolsList, &ToolsContainerClass::typeEnum, typeEnum);
}

int ToolsManager::GetToolCurrTier(ToolTypeEnum typeEnum) {
    const ToolsContainerClass* tool = GetToolContainer(typeEnum);
    return tool ? tool->currTier : ToolsContainerClass::kNotOwned;
}

void ToolsManager::CheckAchievementUpgradeAllTools() const {
    // Also run after loading, so a save in which the tools are already at their top tier is
    // credited.
    if (!std::ranges::all_of(toolsList, &ToolsContainerClass::IsToolMaxTier)) return;
    AchievementManager::Credit(AchievementGroup::UpgradeAllTools);
}

} // namespace quellora
