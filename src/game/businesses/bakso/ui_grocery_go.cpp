/*
 * Fills the grocery app's upgrade tab with the bakso stall's tiers and carries out their purchase.
 * The page sets up its entries on the first refresh and afterwards just refreshes them; an entry
 * works out its state by comparing its own upgradeTier with the currTier of the shared feature
 * container. A purchase goes from the page through UnlockSeat to the entry's ConfirmUpgrade, then
 * to a save, and at last back to a refresh of the whole list.
 */
#include "game/businesses/bakso/ui_grocery_go.h"

#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
REGISTER_COMPONENT(UIGroceryUpgradeEntry);
REGISTER_COMPONENT(UIGroceryGo);

void UIGroceryUpgradeEntry::Describe(Fields& fields) {
    UpgradeTabEntry::Describe(fields);
    fields.Required("unlockDescText", unlockDescText);
    fields.Required("unlockedStock", unlockedStock);
    fields.Required("upgradeTier", upgradeTier);
    fields.Value("unlockedStockCount", unlockedStockCount);
}

// Gives 0 while the entry has no container or the container has no such tier.
float UIGroceryUpgradeEntry::Price() const {
    const LaundryFeatureUpgradeTier* tier = upgradeContainer ? upgradeContainer->GetTier(upgradeTier) : nullptr;
    return tier ? tier->upgradePrice.BuyPrice() : 0;
}

void UIGroceryUpgradeEntry::FillEntry(LaundryUpgradeFeatureContainer&) {
    unlockedStock->SetText(std::to_string(unlockedStockCount));
    unlockDescText->SetStringIDText("ui-bakshop-unlock-upgrade-req", {{"{#}", std::to_string(upgradeTier + 1)}});
}

// Needs upgradeContainer to be set, as does IsBought. With currTier at 1, tier 1 is bought, tier 2
// is neither bought nor locked, and tier 3 is locked because 1 < 3 - 1.
bool UIGroceryUpgradeEntry::IsLocked() const { return upgradeContainer->currTier < upgradeTier - 1; }

bool UIGroceryUpgradeEntry::IsBought() const { return upgradeContainer->currTier >= upgradeTier; }

// The manager is told the feature and not the tier, so this fits the entry pressed just as long as
// that entry is the next tier.
bool UIGroceryUpgradeEntry::ConfirmUpgrade() {
    const bool isBought = LaundryUpgradeManager::Instance()->UpgradeFeature(LaundryFeatureIDEnum::GerobakBakso);
    UpdateUnlockButton();
    return isBought;
}

void UIGroceryGo::Describe(Fields& fields) {
    fields.Required("groceryUpgradeEntry", groceryUpgradeEntry);
    UpgradeTabPage::Describe(fields);
}

LaundryFeatureIDEnum UIGroceryGo::Feature() const { return LaundryFeatureIDEnum::GerobakBakso; }

void UIGroceryGo::RefreshUI(ShopApp&) {
    // Entries are initialised once. If the feature was not found, the list stays empty and the
    // next refresh tries again.
    if (!_upgradeEntries.empty()) {
        for (UIGroceryUpgradeEntry* entry : _upgradeEntries) entry->RefreshEntry();
        return;
    }
    LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(Feature());
    if (!feature) return;
    for (const Ref<UIGroceryUpgradeEntry>& entry : groceryUpgradeEntry) {
        entry->InitEntry(*feature, [this](UIGroceryUpgradeEntry& clicked) { UpgradeSeatConfirm(clicked); });
        _upgradeEntries.push_back(entry);
    }
}

std::string UIGroceryGo::ItemName(const UIGroceryUpgradeEntry&) const {
    return LanguageLibraryManager::GetText("ui-grocery-app-upgrade-tab");
}

bool UIGroceryGo::Purchase() {
    if (_currentUpgradeEntry) UnlockSeat(*_currentUpgradeEntry);
    // One purchase changes more than the entry bought: the tier after it loses its lock, so the
    // whole list is refreshed.
    for (UIGroceryUpgradeEntry* entry : _upgradeEntries) entry->RefreshEntry();
    // Cleared so that another call without a new selection buys nothing.
    _currentUpgradeEntry = nullptr;
    return true;
}

void UIGroceryGo::UnlockSeat(UIGroceryUpgradeEntry& entry) {
    entry.ConfirmUpgrade();
    OfflineDataManager::Instance()->SaveAllData(
        {.getAllData = false, .saveToCloud = false, .showAutoSaveIcon = false, .forceSaveEvenWhenLaundryOpen = false});
}

} // namespace quellora
