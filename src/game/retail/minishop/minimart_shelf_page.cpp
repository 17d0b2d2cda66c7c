#include "game/retail/minishop/minimart_shelf_page.h"

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

std::string Plain(float amount) { return fmt::format("{}", amount); }

} // namespace

REGISTER_COMPONENT(UIMinimartUpgradeEntry);
REGISTER_COMPONENT(UIMinimart);

void UIMinimartUpgradeEntry::Describe(Fields& fields) {
    fields.Required("itemIcon", itemIcon);
    fields.Required("itemName", itemName);
    fields.Required("unlockButtonText", unlockButtonText);
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("lockText", lockText);
    fields.Required("unlockButton", unlockButton);
    fields.Required("unlockLabel", unlockLabel);
    fields.Required("lockIndicator", lockIndicator);
    fields.Value("iconLockedColor", iconLockedColor);
    fields.Value("iconUnlockedColor", iconUnlockedColor);
    fields.Operation("OnUnlockButtonClick", &UIMinimartUpgradeEntry::OnUnlockButtonClick);
}

float UIMinimartUpgradeEntry::Price() const { return container ? container->unlockPrice.BuyPrice() : 0; }

std::string UIMinimartUpgradeEntry::NameText() const { return itemName->Text(); }

void UIMinimartUpgradeEntry::InitEntry(ShelfContainer& shelf,
                                       std::function<void(UIMinimartUpgradeEntry&)> upgradeButtonCallback) {
    if (std::exchange(_isInit, true)) return;
    container = &shelf;
    shelfID = shelf.shelf ? shelf.shelf->ShelfID : std::string();
    itemIcon->SetSprite(shelf.shelfIcon);
    itemName->SetStringIDText(shelf.shelfNameID, {{"{index}", std::to_string(shelf.shelfIndex)}});
    unlockButtonText->SetStringIDText("ui-mini-shop-app-shelf-unlock-price", {{"{price}", Plain(Price())}});
    // The description is the shop tier's that the shelf comes with, and its value that tier's.
    auto* upgrades = LaundryUpgradeManager::Existing();
    const auto* feature = upgrades ? upgrades->GetFeature(LaundryFeatureIDEnum::MiniShop) : nullptr;
    const auto* tier = feature ? feature->GetTier(shelf.laundryUpgradeTierIdx) : nullptr;
    unlockDescription->SetStringIDText(shelf.shelfUnlockDesc, {{"{value}", Plain(tier ? tier->genericValue : 0)}});
    lockText->SetStringIDText("ui-mini-shop-item-unlock-requirement",
                              {{"{value}", std::to_string(shelf.unlockLevelRequirement)}});
    _onClick = std::move(upgradeButtonCallback);
    SetLockIndicator();
    UpdateUnlockButton();
}

void UIMinimartUpgradeEntry::SetLockIndicator() {
    if (!container) return;
    const bool canUnlock = container->isShelfCanBeUnlock();
    lockIndicator->SetActive(!canUnlock);
    itemIcon->SetColor(canUnlock ? iconUnlockedColor : iconLockedColor);
}

void UIMinimartUpgradeEntry::UpdateUnlockButton() {
    if (!container) return;
    unlockButton->SetActive(!container->isUnlock);
    unlockLabel->SetActive(container->isUnlock);
}

void UIMinimartUpgradeEntry::RefreshEntry() {
    SetLockIndicator();
    UpdateUnlockButton();
}

void UIMinimartUpgradeEntry::OnUnlockButtonClick() {
    if (_onClick) _onClick(*this);
}

void UIMinimart::Describe(Fields& fields) {
    fields.Required("upgradeEntryTemplate", upgradeEntryTemplate);
    fields.Required("upgradeRoot", upgradeRoot);
    fields.Required("blueprint", blueprint);
}

LaundryFeatureIDEnum UIMinimart::Feature() const { return LaundryFeatureIDEnum::MiniShop; }

void UIMinimart::RefreshUI(ShopApp&) {
    if (!_upgradeEntryList.empty()) {
        for (UIMinimartUpgradeEntry* entry : _upgradeEntryList) entry->RefreshEntry();
        return;
    }
    ShopSystem* shop = ShopSystem::Existing();
    if (!shop) return;
    for (ShelfContainer& shelf : shop->shoppingShelves) {
        if (shelf.isDefault) continue;
        auto* entry = Instantiate(upgradeEntryTemplate.Get(), upgradeRoot.Get());
        entry->GetEntity()->SetActive(true);
        entry->InitEntry(shelf, [this](UIMinimartUpgradeEntry& clicked) { UnlockShelfConfirm(clicked); });
        _upgradeEntryList.push_back(entry);
    }
}

void UIMinimart::UnlockShelfConfirm(UIMinimartUpgradeEntry& selectedEntry) {
    _currentUpgradeEntry = &selectedEntry;
    const bool canPay = GameManager::Instance()->GetCurrency(MoneyType::Lp) >= selectedEntry.Price();
    if (!canPay) AudioManager::Instance()->PlaySFX("Duck Fail");
    blueprint->StartUpgrade(canPay);
}

bool UIMinimart::WordConfirmation(LanguageText& text) const {
    text.SetStringIDText("ui-mini-shop-app-upgrade-popup-confirm", {{"{amount}", Plain(_currentUpgradeEntry->Price())},
                                                                    {"{item}", _currentUpgradeEntry->NameText()}});
    return true;
}

bool UIMinimart::Purchase() {
    if (_currentUpgradeEntry) {
        UnlockShelf(*_currentUpgradeEntry);
        _currentUpgradeEntry->RefreshEntry();
    }
    _currentUpgradeEntry = nullptr;
    AudioManager::Instance()->PlaySFX("Buy");
    return true;
}

void UIMinimart::UnlockShelf(UIMinimartUpgradeEntry& entry) {
    // The game goes on behind the PC, so the money may have gone since the question: then nothing is opened.
    if (GameManager::Instance()->ReduceCurrency(MoneyType::Lp, entry.Price(), true)) {
        if (ShopSystem* shop = ShopSystem::Existing()) shop->UnlockShelf(entry.ShelfID());
    }
    OfflineDataManager::Instance()->SaveAllData(
        {.getAllData = false, .saveToCloud = false, .showAutoSaveIcon = false, .forceSaveEvenWhenLaundryOpen = false});
}

} // namespace quellora
