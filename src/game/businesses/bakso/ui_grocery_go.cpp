#include "game/businesses/bakso/ui_grocery_go.h"

#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

std::string Plain(float amount) { return fmt::format("{}", amount); }

} // namespace

REGISTER_COMPONENT(UIGroceryUpgradeEntry);
REGISTER_COMPONENT(UIGroceryGo);

void UIGroceryUpgradeEntry::Describe(Fields& fields) {
    fields.Required("unlockButtonText", unlockButtonText);
    fields.Required("unlockDescText", unlockDescText);
    fields.Required("unlockedStock", unlockedStock);
    fields.Required("unlockButton", unlockButton);
    fields.Required("unlockLabel", unlockLabel);
    fields.Required("lockIndicator", lockIndicator);
    fields.Required("upgradeTier", upgradeTier);
    fields.Value("unlockedStockCount", unlockedStockCount);
    fields.Operation("OnButtonClick", &UIGroceryUpgradeEntry::OnButtonClick);
}

float UIGroceryUpgradeEntry::Price() const {
    const LaundryFeatureUpgradeTier* tier = upgradeContainer ? upgradeContainer->GetTier(upgradeTier) : nullptr;
    return tier ? tier->upgradePrice.BuyPrice() : 0;
}

void UIGroceryUpgradeEntry::InitEntry(LaundryUpgradeFeatureContainer& feature,
                                      std::function<void(UIGroceryUpgradeEntry&)> onClick) {
    if (std::exchange(_isInit, true)) return;
    upgradeContainer = &feature;
    unlockedStock->SetText(std::to_string(unlockedStockCount));
    unlockButtonText->SetStringIDText("ui-mini-shop-app-shelf-unlock-price", {{"{price}", Plain(Price())}});
    unlockDescText->SetStringIDText("ui-bakshop-unlock-upgrade-req", {{"{#}", std::to_string(upgradeTier + 1)}});
    _onClick = std::move(onClick);
    SetLockIndicator();
    UpdateUnlockButton();
}

void UIGroceryUpgradeEntry::SetLockIndicator() {
    if (upgradeContainer) lockIndicator->SetActive(upgradeContainer->currTier < upgradeTier - 1);
}

void UIGroceryUpgradeEntry::UpdateUnlockButton() {
    if (!upgradeContainer) return;
    const bool isBought = upgradeContainer->currTier >= upgradeTier;
    unlockButton->SetActive(!isBought);
    unlockLabel->SetActive(isBought);
}

void UIGroceryUpgradeEntry::RefreshEntry() {
    SetLockIndicator();
    UpdateUnlockButton();
}

void UIGroceryUpgradeEntry::OnButtonClick() {
    if (_onClick) _onClick(*this);
}

bool UIGroceryUpgradeEntry::ConfirmUpgrade() {
    const bool isBought = LaundryUpgradeManager::Instance()->UpgradeFeature(LaundryFeatureIDEnum::GerobakBakso);
    UpdateUnlockButton();
    return isBought;
}

void UIGroceryGo::Describe(Fields& fields) {
    fields.Required("groceryUpgradeEntry", groceryUpgradeEntry);
    fields.Required("blueprint", blueprint);
}

LaundryFeatureIDEnum UIGroceryGo::Feature() const { return LaundryFeatureIDEnum::GerobakBakso; }

void UIGroceryGo::RefreshUI(ShopApp&) {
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

void UIGroceryGo::UpgradeSeatConfirm(UIGroceryUpgradeEntry& selectedEntry) {
    _currentUpgradeEntry = &selectedEntry;
    blueprint->StartUpgrade(selectedEntry.Price() <= GameManager::Instance()->GetCurrency(MoneyType::Lp));
}

bool UIGroceryGo::WordConfirmation(LanguageText& text) const {
    text.SetStringIDText("ui-mini-shop-app-upgrade-popup-confirm",
                         {{"{item}", LanguageLibraryManager::GetText("ui-grocery-app-upgrade-tab")},
                          {"{amount}", Plain(_currentUpgradeEntry->Price())}});
    return true;
}

bool UIGroceryGo::Purchase() {
    if (_currentUpgradeEntry) UnlockSeat(*_currentUpgradeEntry);
    for (UIGroceryUpgradeEntry* entry : _upgradeEntries) entry->RefreshEntry();
    _currentUpgradeEntry = nullptr;
    return true;
}

void UIGroceryGo::UnlockSeat(UIGroceryUpgradeEntry& entry) {
    entry.ConfirmUpgrade();
    OfflineDataManager::Instance()->SaveAllData(
        {.getAllData = false, .saveToCloud = false, .showAutoSaveIcon = false, .forceSaveEvenWhenLaundryOpen = false});
}

} // namespace quellora
