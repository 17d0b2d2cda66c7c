#include "game/retail/vending/ui_vending_machine_app.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

std::string Plain(float amount) { return fmt::format("{}", amount); }

VendingMachineContainer* ContainerOf(VendingMachineType type) {
    VendingMachineManager* machines = VendingMachineManager::Existing();
    return machines ? machines->GetVendingMachine(type) : nullptr;
}

} // namespace

REGISTER_COMPONENT(UIVendingMachineRow);
REGISTER_COMPONENT(UIVendingMachineUpgradeEntry);
REGISTER_COMPONENT(UIVendingMachineUpgradePage);

void UIVendingMachineRow::Describe(Fields& fields) {
    fields.Required("content", content);
    fields.Value("unlockColor", unlockColor);
    fields.Value("lockColor", lockColor);
}

void UIVendingMachineRow::SetUnlocSlotVisual(int count) {
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i]) content[i]->SetColor(static_cast<int>(i) < count ? unlockColor : lockColor);
    }
}

void UIVendingMachineUpgradeEntry::Describe(Fields& fields) {
    fields.Value("tittleText", tittleText);
    fields.Required("unlockButtonText", unlockButtonText);
    fields.Value("unlockDescription", unlockDescription);
    fields.Required("unlockedStock", unlockedStock);
    fields.Required("unlockButton", unlockButton);
    fields.Required("unlockLabel", unlockLabel);
    fields.Required("lockIndicator", lockIndicator);
    fields.Value("vendingMachineType", vendingMachineType);
    fields.Required("upgradeTier", upgradeTier);
    fields.Value("unlockedStockCount", unlockedStockCount);
    fields.Operation("OnButtonClick", &UIVendingMachineUpgradeEntry::OnButtonClick);
}

float UIVendingMachineUpgradeEntry::Price() const {
    const VendingMachineTier* tier = machineContainer ? machineContainer->GetTier(upgradeTier) : nullptr;
    return tier ? tier->upgradePrice.BuyPrice() : 0;
}

bool UIVendingMachineUpgradeEntry::IsNextTier() const {
    return machineContainer && machineContainer->isUnlock && machineContainer->currentTier + 1 == upgradeTier;
}

std::string UIVendingMachineUpgradeEntry::Title() const { return tittleText ? tittleText->Text() : std::string(); }

bool UIVendingMachineUpgradeEntry::IsButtonShown() const { return unlockButton->IsActiveSelf(); }

void UIVendingMachineUpgradeEntry::InitEntry(VendingMachineContainer& container,
                                             std::function<void(UIVendingMachineUpgradeEntry&)> onClick) {
    if (std::exchange(_isInit, true)) return;
    machineContainer = &container;
    unlockedStock->SetText(std::to_string(unlockedStockCount));
    if (tittleText)
        tittleText->SetStringIDText("vending-machine-upgrade-title", {{"{index}", std::to_string(upgradeTier - 1)}});
    unlockButtonText->SetStringIDText("ui-mini-shop-app-shelf-unlock-price", {{"{price}", Plain(Price())}});
    if (unlockDescription && !container.machineUnlockDesc.empty())
        unlockDescription->SetStringID(container.machineUnlockDesc);
    _onClick = std::move(onClick);
    SetLockIndicator();
    UpdateUnlockButton();
}

void UIVendingMachineUpgradeEntry::SetLockIndicator() {
    if (machineContainer) lockIndicator->SetActive(!machineContainer->IsMachineCanBeUnlock());
}

void UIVendingMachineUpgradeEntry::UpdateUnlockButton() {
    if (!machineContainer) return;
    // Only the next tier is for sale: a bought one or a later one would charge for a tier that it does not give.
    unlockButton->SetActive(IsNextTier());
    unlockLabel->SetActive(machineContainer->currentTier >= upgradeTier);
}

void UIVendingMachineUpgradeEntry::RefreshEntry() {
    SetLockIndicator();
    UpdateUnlockButton();
}

void UIVendingMachineUpgradeEntry::OnButtonClick() {
    if (_onClick && IsNextTier()) _onClick(*this);
}

bool UIVendingMachineUpgradeEntry::ConfirmUpgrade() {
    if (!IsNextTier()) return false;
    // The game goes on behind the PC: the money may have gone since the question was asked.
    if (!GameManager::Instance()->ReduceCurrency(MoneyType::Lp, Price(), true)) return false;
    machineContainer->UpgradeMachine();
    return true;
}

void UIVendingMachineUpgradePage::Describe(Fields& fields) {
    fields.Required("upgradeEntries", upgradeEntries);
    fields.Value("vmSodaRowDisplay", vmSodaRowDisplay);
    fields.Value("vmWaterRowDisplay", vmWaterRowDisplay);
    fields.Required("blueprint", blueprint);
}

LaundryFeatureIDEnum UIVendingMachineUpgradePage::Feature() const {
    return _currentUpgradeEntry && _currentUpgradeEntry->vendingMachineType == VendingMachineType::Water
               ? LaundryFeatureIDEnum::VendingMachineWater
               : LaundryFeatureIDEnum::VendingMachineSoda;
}

void UIVendingMachineUpgradePage::RefreshUI(ShopApp&) {
    if (!std::exchange(_isInit, true)) {
        for (const Ref<UIVendingMachineUpgradeEntry>& entry : upgradeEntries) {
            if (VendingMachineContainer* container = ContainerOf(entry->vendingMachineType)) {
                entry->InitEntry(*container,
                                 [this](UIVendingMachineUpgradeEntry& clicked) { UpgradeSlotConfirm(clicked); });
            }
        }
    }
    for (UIVendingMachineUpgradeEntry* entry : upgradeEntries) entry->RefreshEntry();
    UpdateSlotVisual(VendingMachineType::Soda);
    UpdateSlotVisual(VendingMachineType::Water);
}

void UIVendingMachineUpgradePage::UpdateSlotVisual(VendingMachineType type) {
    const VendingMachineContainer* container = ContainerOf(type);
    const VendingMachineTier* tier = container ? container->GetTier(container->currentTier) : nullptr;
    const int count = tier ? tier->maxSlot : 0;
    for (UIVendingMachineRow* row : type == VendingMachineType::Soda ? vmSodaRowDisplay : vmWaterRowDisplay) {
        if (row) row->SetUnlocSlotVisual(count);
    }
}

void UIVendingMachineUpgradePage::UpgradeSlotConfirm(UIVendingMachineUpgradeEntry& entry) {
    _currentUpgradeEntry = &entry;
    blueprint->StartUpgrade(entry.Price() <= GameManager::Instance()->GetCurrency(MoneyType::Lp));
}

bool UIVendingMachineUpgradePage::WordConfirmation(LanguageText& text) const {
    text.SetStringIDText("ui-mini-shop-app-upgrade-popup-confirm", {{"{amount}", Plain(_currentUpgradeEntry->Price())},
                                                                    {"{item}", _currentUpgradeEntry->Title()}});
    return true;
}

bool UIVendingMachineUpgradePage::Purchase() {
    UIVendingMachineUpgradeEntry* entry = _currentUpgradeEntry;
    _currentUpgradeEntry = nullptr;
    if (!entry || !entry->ConfirmUpgrade()) {
        ShowForcedRefusal("popup-no-money");
        return true;
    }
    entry->RefreshEntry();
    UpdateSlotVisual(entry->vendingMachineType);
    AudioManager::Instance()->PlaySFX("Buy");
    OfflineDataManager::Instance()->SaveAllData();
    return true;
}

} // namespace quellora
