#pragma once

#include "game/phone/shops/shop_app.h"
#include "game/phone/shops/upgrade_tab_entry.h"

namespace quellora {

class Label;
class LanguageText;
struct LaundryUpgradeFeatureContainer;

/// One tier of the bakso stall on the grocery app's upgrade tab, with the seats that it brings.
///
/// Only the next tier's button can be pressed: bought tiers show their label, and later ones lie under their lock.
class UIGroceryUpgradeEntry final : public UpgradeTabEntry<UIGroceryUpgradeEntry, LaundryUpgradeFeatureContainer> {
public:
    void Describe(Fields& fields) override;

    /// Buys the feature's next tier.
    bool ConfirmUpgrade();

    float Price() const override;
    int upgradeTier = 1;

private:
    void FillEntry(LaundryUpgradeFeatureContainer& feature) override;
    bool IsLocked() const override;
    bool IsForSale() const override { return !IsBought(); }
    bool IsBought() const override;

    Ref<LanguageText> unlockDescText;
    Ref<Label> unlockedStock;
    int unlockedStockCount = 0;
};

/// The grocery app's upgrade tab, which buys the bakso stall's tiers one at a time.
class UIGroceryGo final : public UpgradeTabPage<UIGroceryUpgradeEntry> {
public:
    void Describe(Fields& fields) override;

    LaundryFeatureIDEnum Feature() const override;
    void RefreshUI(ShopApp& app) override;
    /// Whatever the result, the held record is saved and the PC closes.
    bool Purchase() override;

    void UpgradeSeatConfirm(UIGroceryUpgradeEntry& selectedEntry) { AskAbout(selectedEntry); }
    void UnlockSeat(UIGroceryUpgradeEntry& entry);

private:
    std::string ItemName(const UIGroceryUpgradeEntry& entry) const override;

    std::vector<Ref<UIGroceryUpgradeEntry>> groceryUpgradeEntry;
    std::vector<Ref<UIGroceryUpgradeEntry>> _upgradeEntries;
};

} // namespace quellora
