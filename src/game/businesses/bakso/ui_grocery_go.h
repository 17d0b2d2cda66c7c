#pragma once

#include "game/phone/shops/shop_app.h"

namespace quellora {

class Label;
class LanguageText;
struct LaundryUpgradeFeatureContainer;

/// One tier of the bakso stall on the grocery app's upgrade tab, with the seats that it brings.
///
/// Only the next tier's button can be pressed: bought tiers show their label, and later ones lie under their lock.
class UIGroceryUpgradeEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once.
    void InitEntry(LaundryUpgradeFeatureContainer& feature, std::function<void(UIGroceryUpgradeEntry&)> onClick);
    void SetLockIndicator();
    void UpdateUnlockButton();
    void RefreshEntry();
    void OnButtonClick();
    /// Buys the feature's next tier.
    bool ConfirmUpgrade();

    float Price() const;
    int upgradeTier = 1;

private:
    Ref<LanguageText> unlockButtonText;
    Ref<LanguageText> unlockDescText;
    Ref<Label> unlockedStock;
    Ref<Entity> unlockButton;
    Ref<Entity> unlockLabel;
    Ref<Entity> lockIndicator;
    int unlockedStockCount = 0;

    LaundryUpgradeFeatureContainer* upgradeContainer = nullptr;
    std::function<void(UIGroceryUpgradeEntry&)> _onClick;
    bool _isInit = false;
};

/// The grocery app's upgrade tab, which buys the bakso stall's tiers one at a time.
class UIGroceryGo final : public ShopUpgradePage {
public:
    void Describe(Fields& fields) override;

    LaundryFeatureIDEnum Feature() const override;
    void RefreshUI(ShopApp& app) override;
    bool CanUpgradeNow() const override { return _currentUpgradeEntry; }
    bool WordConfirmation(LanguageText& text) const override;
    /// Whatever the result, the held record is saved and the PC closes.
    bool Purchase() override;

    void UpgradeSeatConfirm(UIGroceryUpgradeEntry& selectedEntry);
    void UnlockSeat(UIGroceryUpgradeEntry& entry);

private:
    std::vector<Ref<UIGroceryUpgradeEntry>> groceryUpgradeEntry;
    std::vector<Ref<UIGroceryUpgradeEntry>> _upgradeEntries;
    Ref<UIGroceryUpgradeEntry> _currentUpgradeEntry;
    Ref<ShopApp> blueprint;
};

} // namespace quellora
