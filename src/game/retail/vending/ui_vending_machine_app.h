#pragma once

#include "game/phone/shops/product.h"
#include "game/phone/shops/shop_entries.h"
#include "game/phone/shops/upgrade_tab_entry.h"
#include "game/retail/products/shop_product.h"
#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {

class AlphaGroup;
class ButtonWithSound;
class Image;
class Label;
class LanguageText;
class OpenClosePopUp;
class VendingMachineCartManager;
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
/// Only the tier after the machine's own can be bought: bought tiers show their label, and later ones lie under the
/// lock, as every tier does while the player's level is short of the machine's, so that no row shows nothing. The lock
/// says what opens it: the level to reach, or else the tier to buy first.
class UIVendingMachineUpgradeEntry final
    : public UpgradeTabEntry<UIVendingMachineUpgradeEntry, VendingMachineContainer> {
public:
    void Describe(Fields& fields) override;

    /// Charges the tier's price and raises the machine by one tier; false, with nothing charged, when the wallet is
    /// short or the tier is not the next one.
    bool ConfirmUpgrade();

    float Price() const override;
    bool IsNextTier() const;
    std::string Title() const;

    VendingMachineType vendingMachineType = VendingMachineType::Soda;
    int upgradeTier = 2;
    int unlockedStockCount = 0;

private:
    void FillEntry(VendingMachineContainer& container) override;
    bool IsLocked() const override;
    bool IsForSale() const override { return IsNextTier(); }
    bool IsBought() const override;
    void ShowLock(bool isLocked) override;

    Ref<LanguageText> tittleText;
    Ref<LanguageText> unlockDescription;
    Ref<Label> unlockedStock;
    Ref<LanguageText> lockText;
};

/// A tab button of a machine's page: 0 for its stock, 1 for its tiers.
class UIVendingMachineOptionTab final : public UITabButton {
public:
    void Describe(Fields& fields) override;

    int tabType = 0;
};

/// The button that shows one machine's page. It cannot be pressed, and shows its lock, until the machine is open.
class UIVendingMachineSelectionButton final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes the machine's lock state again; the last handler given is the one that a click runs.
    void InitButton(std::function<void(UIVendingMachineSelectionButton&)> onClick);
    void OnClick();
    bool IsSelected() const { return _isSelected; }
    /// Full strength when selected, else dimmed.
    void IsSelected(bool selected);
    bool IsUnlocked() const;

    VendingMachineType machineType = VendingMachineType::Soda;

private:
    std::string unlockDescription;
    Ref<ButtonWithSound> button;
    Ref<Entity> lockIndicator;
    Ref<AlphaGroup> canvasGroup;
    Ref<LanguageText> unlockDescText;
    std::function<void(UIVendingMachineSelectionButton&)> _onClick;
    bool _isSelected = false;
};

/// A box of drinks on a machine's stock tab.
class UIVendingMachineProductEntry final : public CartEntry {
public:
    void Describe(Fields& fields) override;

    void InitEntry(const Product* product, CartManager* manager);
    /// Its texts, and its lock again, so that a rank reached since the last look shows.
    void RefreshEntry() override { SetEntryInfo(); }
    void ResetEntry() override;
    void SetEntryInfo();
    void CheckIfItemUnlock();

private:
    std::string deliveryDurationStringID;
    std::string unlockRequirement;
    Ref<LanguageText> deliveryDuration;
    Ref<Entity> lockIndicator;
    Ref<LanguageText> unlockDescription;
    /// Hidden under the lock, where the focus could otherwise reach it.
    Ref<Entity> stepper;
};

/// A line of a machine's order summary. A free line (`isUsed` false) is taken again before a new one is made.
class UIVendingMachineOrderSummary final : public CartEntry {
public:
    void Describe(Fields& fields) override;

    void InitSummaryEntry(const Product* product, CartManager* manager);
    void ResetEntry() override;
    /// Drops the whole line from the cart, and frees this line.
    void CancelButton();

    bool isUsed = false;

private:
    void UpdateProductCount() override;

    Ref<LanguageText> totalPrice;
};

/// What one machine's page of the app holds.
struct VendingMachinePage {
    Ref<Entity> page;
    std::vector<Ref<UIVendingMachineOptionTab>> tabButtons;
    std::vector<Ref<UIVendingMachineUpgradeEntry>> upgradeEntry;
    std::vector<Ref<UIVendingMachineRow>> rowDisplay;
    Ref<Entity> stockTab;
    Ref<Entity> upgradeTab;
    Ref<Entity> cartButton;
    Ref<Entity> upgradeInfo;
    Ref<Entity> stockEntryRoot;
    Ref<Entity> orderSummaryRoot;
    Ref<UITabButton> sortToggle;
    /// The sort buttons, shown while the toggle is on.
    Ref<Entity> sortOptions;
    Ref<Entity> cartItemCountIndicator;
    Ref<LanguageText> cartSubtotal;
    Ref<LanguageText> summarySubtotal;
    Ref<LanguageText> cartItemCount;
    Ref<ButtonWithSound> confirmPurchaseButton;
    Ref<OpenClosePopUp> orderSummaryPopup;

    /// In the order of the cart's products, and after a sort in the sorted order.
    std::vector<Ref<UIVendingMachineProductEntry>> stockProductEntries;
    /// The tier entries that were set up.
    std::vector<Ref<UIVendingMachineUpgradeEntry>> setUpUpgradeEntries;
};

/// The vending machines' app: a page for each machine, chosen with the machine buttons, with a stock tab that orders
/// boxes of drinks through the one cart, and a tab of the machine's tiers.
class UIVendingMachineApp final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void BackBtnPressed() override;
    void SelectMachine(UIVendingMachineSelectionButton& button);
    /// 0 for the stock, 1 for the tiers.
    void SelectTab(int tab);
    void NextPrevTab(bool isNext);
    void ComposeOrderSummary();
    void CloseOrderSummary();
    void ChekcoutOrder();
    /// The current machine's order, or the tier asked about.
    void ConfirmPurchase();
    void CloseConfirmPopup();
    void CloseNoMoneyPopUp();
    void ToggleSort();
    void ToggleSort(bool isOn);
    void SortItemFromAToZ() { SortStock(ProductOrder::AToZ); }
    void SortItemFromZToA() { SortStock(ProductOrder::ZToA); }
    void SortItemFromHighPrizeToLowPrice() { SortStock(ProductOrder::HighPriceFirst); }
    void SortItemFromLowPrizeToHighPrice() { SortStock(ProductOrder::LowPriceFirst); }
    void UpgradeSlotConfirm(UIVendingMachineUpgradeEntry& entry);
    void UpdateSlotVisual(VendingMachineType type);

    VendingMachineType currentSelectedMachine() const { return _currentMachine; }

private:
    void Initialize() override;
    void OnUpdate() override;
    void RefreshUI();
    void CheckForUnlockedMachineAndSelect();
    void UpdateCartStatus();
    void SortStock(ProductOrder order);
    void OpenConfirmPopup();
    void OpenNoMoneyPopUp();
    VendingMachinePage& PageOf(VendingMachineType type) { return type == VendingMachineType::Water ? water : soda; }
    VendingMachinePage& Current() { return PageOf(_currentMachine); }

    Ref<VendingMachineCartManager> appManager;
    std::vector<Ref<UIVendingMachineSelectionButton>> machineSelectionButton;
    Ref<UIVendingMachineProductEntry> productEntryTemplate;
    Ref<UIVendingMachineOrderSummary> summaryEntryTemplate;
    VendingMachinePage water;
    VendingMachinePage soda;

    VendingMachineType _currentMachine = VendingMachineType::Soda;
    bool _hasMachine = false;
    bool _isInitialize = false;
    bool _isSortToggle = false;
    bool _isPurchaseUpgrade = false;
    int _currentTab = -1;
    Ref<UIVendingMachineUpgradeEntry> _currentUpgradeEntry;
};

} // namespace quellora
