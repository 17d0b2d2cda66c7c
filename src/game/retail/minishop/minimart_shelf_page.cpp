/*
 * Fills the mini shop's upgrade tab with one entry per shelf that is not a default one, and sells
 * those shelves. The first refresh builds the entries and later ones redraw them. A click leads to
 * UnlockShelfConfirm, which asks the player; Purchase then acts on _currentUpgradeEntry, pays,
 * unlocks the shelf through ShopSystem and saves. Entries take their state from the shelf's
 * container, so a refresh after the purchase shows the new state.
 */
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

// Prints the shortest form, such as 1.5, where std::to_string would give 1.500000.
std::string Plain(float amount) { return fmt::format("{}", amount); }

} // namespace

REGISTER_COMPONENT(UIMinimartUpgradeEntry);
REGISTER_COMPONENT(UIMinimart);

void UIMinimartUpgradeEntry::Describe(Fields& fields) {
    UpgradeTabEntry::Describe(fields);
    fields.Required("itemIcon", itemIcon);
    fields.Required("itemName", itemName);
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("lockText", lockText);
    fields.Value("iconLockedColor", iconLockedColor);
    fields.Value("iconUnlockedColor", iconUnlockedColor);
    fields.Operation("OnUnlockButtonClick", &UIMinimartUpgradeEntry::OnButtonClick);
}

// An entry without a container costs 0, so the price can be read before the entry is filled.
float UIMinimartUpgradeEntry::Price() const { return upgradeContainer ? upgradeContainer->unlockPrice.BuyPrice() : 0; }

std::string UIMinimartUpgradeEntry::NameText() const { return itemName->Text(); }

void UIMinimartUpgradeEntry::FillEntry(ShelfContainer& shelf) {
    // The ID is copied as text and is what UnlockShelf later hands to the shop. It stays empty
    // when the container has no shelf object.
    shelfID = shelf.shelf ? shelf.shelf->ShelfID : std::string();
    itemIcon->SetSprite(shelf.shelfIcon);
    itemName->SetStringIDText(shelf.shelfNameID, {{"{index}", std::to_string(shelf.shelfIndex)}});
    // The description is the shop tier's that the shelf comes with, and its value that tier's.
    auto* upgrades = LaundryUpgradeManager::Existing();
    const auto* feature = upgrades ? upgrades->GetFeature(LaundryFeatureIDEnum::MiniShop) : nullptr;
    const auto* tier = feature ? feature->GetTier(shelf.laundryUpgradeTierIdx) : nullptr;
    // The value falls back to 0 when the manager, the feature or the tier is missing, so the text
    // can still be set.
    unlockDescription->SetStringIDText(shelf.shelfUnlockDesc, {{"{value}", Plain(tier ? tier->genericValue : 0)}});
    lockText->SetStringIDText("ui-mini-shop-item-unlock-requirement",
                              {{"{value}", std::to_string(shelf.unlockLevelRequirement)}});
}

// Unlike Price, this and IsBought dereference the container unchecked, so the entry must have been
// given its shelf first.
bool UIMinimartUpgradeEntry::IsLocked() const { return !upgradeContainer->isShelfCanBeUnlock(); }

bool UIMinimartUpgradeEntry::IsBought() const { return upgradeContainer->isUnlock; }

void UIMinimartUpgradeEntry::ShowLock(bool isLocked) {
    UpgradeTabEntry::ShowLock(isLocked);
    itemIcon->SetColor(isLocked ? iconLockedColor : iconUnlockedColor);
}

void UIMinimart::Describe(Fields& fields) {
    fields.Required("upgradeEntryTemplate", upgradeEntryTemplate);
    fields.Required("upgradeRoot", upgradeRoot);
    UpgradeTabPage::Describe(fields);
}

LaundryFeatureIDEnum UIMinimart::Feature() const { return LaundryFeatureIDEnum::MiniShop; }

void UIMinimart::RefreshUI(ShopApp&) {
    // Entries are built once, and shelves added to the shop afterwards get no entry. An empty list
    // is tried again at the next refresh, which covers a shop that did not exist yet.
    if (!_upgradeEntryList.empty()) {
        for (UIMinimartUpgradeEntry* entry : _upgradeEntryList) entry->RefreshEntry();
        return;
    }
    ShopSystem* shop = ShopSystem::Existing();
    if (!shop) return;
    // Iterates by reference, so InitEntry receives the shop's own record and not a copy that dies
    // with the loop.
    for (ShelfContainer& shelf : shop->shoppingShelves) {
        if (shelf.isDefault) continue;
        auto* entry = Instantiate(upgradeEntryTemplate.Get(), upgradeRoot.Get());
        entry->GetEntity()->SetActive(true);
        // The callback captures the page itself, so the page has to outlive the clicks of its
        // entries.
        entry->InitEntry(shelf, [this](UIMinimartUpgradeEntry& clicked) { UnlockShelfConfirm(clicked); });
        _upgradeEntryList.push_back(entry);
    }
}

void UIMinimart::UnlockShelfConfirm(UIMinimartUpgradeEntry& selectedEntry) {
    // AskAbout returns false when it does not take up the entry, and the sound is then the answer
    // to the click.
    if (!AskAbout(selectedEntry)) AudioManager::Instance()->PlaySFX("Duck Fail");
}

bool UIMinimart::Purchase() {
    if (_currentUpgradeEntry) {
        UnlockShelf(*_currentUpgradeEntry);
        // Redrawn after the attempt, whether or not the payment took, so the entry shows the
        // shelf's actual state.
        _currentUpgradeEntry->RefreshEntry();
    }
    // Cleared so that another Purchase without a new question cannot charge for the same shelf
    // again.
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
