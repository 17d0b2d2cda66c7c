#pragma once

#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {

class ButtonWithSound;
class CartManager;
class ShopOrderSummaryEntry;
class ShopProductEntry;

enum class ProductOrder;
enum class LaundryFeatureIDEnum;
class ShopApp;

/// A tab of a shop that sells the next tier of the business that the shop supplies. The shop's own confirmation asks
/// about it while an upgrade is under way.
class ShopUpgradePage : public Component {
public:
    virtual LaundryFeatureIDEnum Feature() const = 0;
    virtual void RefreshUI(ShopApp& blueprint) = 0;
    /// False, after saying why, while the business may not change.
    virtual bool CanUpgradeNow() const = 0;
    /// A page that offers more than the next tier asks its own question: true once it has worded it.
    virtual bool WordConfirmation(LanguageText& text) const {
        (void)text;
        return false;
    }
    /// Buys what was asked about; false keeps the question open. By default, the feature's next tier.
    virtual bool Purchase();
};

/// What one tab of a shop lists.
struct ShopPage {
    void Describe(Fields& fields);

    /// A product's TabType.
    int tabType = 0;
    Ref<Entity> entryRoot;
    /// It is filtered by kind of laundry, and not sorted.
    bool hasClothesFilter = false;
};

/// A shop on the PC: tabs of products, a cart, its summary and the checkout. Every shop is this, with its own content.
class ShopApp final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void BackBtnPressed() override;
    /// By position in the strip.
    void SelectTab(int tab);
    void NextPrevTab(bool isNext) { SelectTab(tabs.Neighbour(isNext ? 1 : -1)); }
    void ToggleFilter();
    /// 0 for all, then clothes, suits, sheets and costumes.
    void SetFilter(int target);
    /// What is locked follows in catalogue order.
    void SortItems(ProductOrder order);

    void ComposeOrderSummary();
    void CloseOrderSummary() { orderSummaryPopup->CloseMenu(); }
    void ChekcoutOrder();
    /// The cart's, or the upgrade's while one is under way.
    void ConfirmPurchase();
    /// Starts an upgrade of the page's feature.
    void ClickUpgradeFeature(int featureID);
    /// Starts the purchase on the upgrade page: its question, or the no-money pop-up.
    void StartUpgrade(bool canPay);

private:
    void Initialize() override;
    void OnUpdate() override;
    void UpdateCartStatus();
    void ShowFilterOptions(bool isShown);
    void OpenConfirmPopup();
    void OpenNoMoneyPopUp();
    const ShopPage& CurrentPage() const { return pages.at(tabs.tabSelected); }

    Ref<CartManager> appManager;
    TabStrip tabs;
    std::vector<ShopPage> pages;
    bool sortsEachTab = false;
    Ref<ShopProductEntry> productEntryTemplate;
    Ref<ShopOrderSummaryEntry> summaryEntryTemplate;

    Ref<Entity> cartItemCountIndicator;
    Ref<LanguageText> cartItemCount;
    Ref<LanguageText> cartSubtotal;
    Ref<LanguageText> summarySubtotal;
    Ref<OpenClosePopUp> orderSummaryPopup;
    Ref<Entity> orderSummaryRoot;
    Ref<Entity> emptyCartText;
    Ref<ButtonWithSound> confirmPurchaseButton;
    /// None in a shop without one.
    Ref<ShopUpgradePage> upgradeGrid;

    Ref<UITabButton> filterToggle;
    Ref<LanguageText> currentFilterText;
    Ref<Entity> filterOptions;
    Ref<Entity> sortOptions;
    /// The toggle's caption, by filter.
    std::vector<std::string> filterIDs;
    std::string sortItemFilterID;

    /// In catalogue order.
    std::vector<Ref<ShopProductEntry>> entries;
    bool _isInitialize = false;
    bool _isFilterToggle = false;
    bool _isPurchaseUpgrade = false;
};

} // namespace quellora
