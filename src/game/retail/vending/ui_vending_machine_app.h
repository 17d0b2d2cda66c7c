#pragma once

#include "game/phone/shops/shop_app.h"
#include "game/retail/products/shop_product.h"

namespace quellora {

class Image;
class Label;
class LanguageText;
struct VendingMachineContainer;

/// A picture of one machine row: an image for each place, lit for the places that the machine's tier gives.
class UIVendingMachineRow final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetUnlocSlotVisual(int count);

    std::vector<Ref<Image>> content;
    Color unlockColor{1, 1, 1, 1};
    Color lockColor{1, 1, 1, 1};
};

/// One tier of a vending machine on the app's upgrade tab, with the places per row that it brings.
///
/// Only the tier after the machine's own can be bought: bought tiers show their label, and the others no button.
class UIVendingMachineUpgradeEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once.
    void InitEntry(VendingMachineContainer& container, std::function<void(UIVendingMachineUpgradeEntry&)> onClick);
    void SetLockIndicator();
    void UpdateUnlockButton();
    void RefreshEntry();
    void OnButtonClick();
    /// Charges the tier's price and raises the machine by one tier; false, with nothing charged, when the wallet is
    /// short or the tier is not the next one.
    bool ConfirmUpgrade();

    float Price() const;
    bool IsNextTier() const;
    std::string Title() const;
    bool IsButtonShown() const;

    VendingMachineType vendingMachineType = VendingMachineType::Soda;
    int upgradeTier = 2;
    int unlockedStockCount = 0;

private:
    Ref<LanguageText> tittleText;
    Ref<LanguageText> unlockButtonText;
    Ref<LanguageText> unlockDescription;
    Ref<Label> unlockedStock;
    Ref<Entity> unlockButton;
    Ref<Entity> unlockLabel;
    Ref<Entity> lockIndicator;

    VendingMachineContainer* machineContainer = nullptr;
    std::function<void(UIVendingMachineUpgradeEntry&)> _onClick;
    bool _isInit = false;
};

/// The vending app's upgrade tab: the tiers of both machines, and the places that their rows have now.
class UIVendingMachineUpgradePage final : public ShopUpgradePage {
public:
    void Describe(Fields& fields) override;

    LaundryFeatureIDEnum Feature() const override;
    void RefreshUI(ShopApp& app) override;
    bool CanUpgradeNow() const override { return _currentUpgradeEntry; }
    bool WordConfirmation(LanguageText& text) const override;
    bool Purchase() override;

    void UpgradeSlotConfirm(UIVendingMachineUpgradeEntry& entry);
    void UpdateSlotVisual(VendingMachineType type);

private:
    std::vector<Ref<UIVendingMachineUpgradeEntry>> upgradeEntries;
    std::vector<Ref<UIVendingMachineRow>> vmSodaRowDisplay;
    std::vector<Ref<UIVendingMachineRow>> vmWaterRowDisplay;
    Ref<ShopApp> blueprint;
    Ref<UIVendingMachineUpgradeEntry> _currentUpgradeEntry;
    bool _isInit = false;
};

} // namespace quellora
