/*
 * Runs a shop's screen: tabs of product entries, the order summary, and the questions asked before
 * a purchase. Initialize builds the entries on its first call, and after that the cart's change
 * event keeps the counts and totals up to date through UpdateCartStatus. A cart purchase goes from
 * ComposeOrderSummary to ChekcoutOrder to ConfirmPurchase. Upgrades share the same confirm and
 * no-money popups, and _isPurchaseUpgrade tells ConfirmPurchase which of the two was asked about,
 * so it must be set before a popup opens.
 */
#include "game/phone/shops/shop_app.h"

#include "engine/base/strings.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/button_with_sound.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_price.h"
#include "game/phone/pc/row_pool.h"
#include "game/phone/shops/cart_manager.h"
#include "game/phone/shops/product.h"
#include "game/phone/shops/shop_entries.h"
#include "game/player/input/input_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {
namespace {

// The position in this array is the `target` of SetFilter, which also indexes filterIDs, so both
// must keep the same order.
constexpr std::array kFilters = {ClothesType{}, ClothesType::Cloth, ClothesType::Suit, ClothesType::Sheet,
                                 ClothesType::Costume};

} // namespace

REGISTER_COMPONENT(ShopApp);

void ShopPage::Describe(Fields& fields) {
    fields.Value("tabType", tabType);
    fields.Required("entryRoot", entryRoot);
    fields.Value("hasClothesFilter", hasClothesFilter);
}

void ShopApp::Describe(Fields& fields) {
    // The base screen and the tab strip add their own fields to the same set.
    PcAppScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Required("appManager", appManager);
    fields.Required("pages", pages);
    fields.Value("sortsEachTab", sortsEachTab);
    fields.Required("productEntryTemplate", productEntryTemplate);
    fields.Required("summaryEntryTemplate", summaryEntryTemplate);
    fields.Required("cartItemCountIndicator", cartItemCountIndicator);
    fields.Required("cartItemCount", cartItemCount);
    fields.Required("cartSubtotal", cartSubtotal);
    fields.Required("summarySubtotal", summarySubtotal);
    fields.Required("orderSummaryPopup", orderSummaryPopup);
    fields.Required("orderSummaryRoot", orderSummaryRoot);
    fields.Required("emptyCartText", emptyCartText);
    fields.Required("confirmPurchaseButton", confirmPurchaseButton);
    fields.Required("filterToggle", filterToggle);
    fields.Required("currentFilterText", currentFilterText);
    fields.Required("filterOptions", filterOptions);
    fields.Required("sortOptions", sortOptions);
    fields.Required("filterIDs", filterIDs);
    fields.Required("sortItemFilterID", sortItemFilterID);
    fields.Value("upgradeGrid", upgradeGrid);
    fields.Operation("SelectTab", &ShopApp::SelectTab);
    fields.Operation("ToggleFilter", &ShopApp::ToggleFilter);
    fields.Operation("SetFilter", &ShopApp::SetFilter);
    fields.Operation("SortItems", &ShopApp::SortItems);
    fields.Operation("ComposeOrderSummary", &ShopApp::ComposeOrderSummary);
    fields.Operation("CloseOrderSummary", &ShopApp::CloseOrderSummary);
    fields.Operation("ChekcoutOrder", &ShopApp::ChekcoutOrder);
    fields.Operation("ConfirmPurchase", &ShopApp::ConfirmPurchase);
    fields.Operation("ClickUpgradeFeature", &ShopApp::ClickUpgradeFeature);
}

void ShopApp::Initialize() {
    if (upgradeGrid) upgradeGrid->RefreshUI(*this);
    // exchange sets the flag and gives its former value, so the first call goes on to build and
    // later ones just refresh. Building twice would double the entries and the subscription.
    if (std::exchange(_isInitialize, true)) {
        for (ShopProductEntry* entry : entries) entry->RefreshEntry();
        return UpdateCartStatus();
    }
    for (const Product* product : appManager->ProductList()) {
        for (const ShopPage& page : pages) {
            // Availability is judged here, once, so a later refresh adds no entries. Coming-soon
            // products count as available and get one too. A product whose type matches no page
            // gets none.
            if (page.tabType != product->TabType() || !product->IsAvailable()) continue;
            entries.emplace_back(Instantiate(productEntryTemplate, page.entryRoot))->InitEntry(product, appManager);
        }
    }
    // After the entries are made, because choosing a tab filters them and may sort them.
    SelectTab(0);
    // Called directly, as the cart raises its event only on a change.
    UpdateCartStatus();
    appManager->onCartListChange.Add(this, &ShopApp::UpdateCartStatus);
}

void ShopApp::OnUpdate() {
    const InputManager* input = InputManager::Instance();
    if (!input || !IsOpen() || GameUIScreensManager::Instance()->isPCShortcutDisabled) return;
    // A step of zero means that no tab key was pressed; otherwise its sign gives the direction.
    if (const int step = TabStrip::PressedStep()) NextPrevTab(step > 0);
    if (!input->additionalUiConfirmAction->WasPressedThisFrame() || IsPopupOpen()) return;
    // The same action serves twice: the first press opens the summary, and a press with the
    // summary open goes on to checkout.
    orderSummaryPopup->IsOpen() ? ChekcoutOrder() : ComposeOrderSummary();
}

void ShopApp::BackBtnPressed() {
    // Each press steps back by one layer: a question first, then the summary, then the app itself.
    if (IsPopupOpen()) {
        // The upgrade is dropped along with its question.
        _isPurchaseUpgrade = false;
        // A popup that is still animating is left alone, and the press is used up all the same.
        if (_confirmPopup->IsActiveAndNotAnimating()) return _confirmPopup->CloseMenu();
        if (_noMoneyPopup->IsActiveAndNotAnimating()) _noMoneyPopup->CloseMenu();
        return;
    }
    orderSummaryPopup->IsOpen() ? CloseOrderSummary() : CloseMenu();
}

void ShopApp::SelectTab(int tab) {
    // The switch comes first because the steps below read CurrentPage(). If it is refused, the
    // filter, the order and the sound are left as they are.
    if (!tabs.Switch(tab)) return;
    ShowFilterOptions(false);
    SetFilter(0);
    if (sortsEachTab) SortItems(ProductOrder::AToZ);
    AudioManager::Instance()->PlaySFX("Click Select");
}

void ShopApp::ToggleFilter() { ShowFilterOptions(!_isFilterToggle); }

void ShopApp::ShowFilterOptions(bool isShown) {
    _isFilterToggle = isShown;
    isShown ? filterToggle->TabSelected() : filterToggle->TabUnSelected();
    // One toggle serves both lists: a page with a clothes filter shows the filter options, any
    // other page the sort options.
    filterOptions->SetActive(isShown && CurrentPage().hasClothesFilter);
    sortOptions->SetActive(isShown && !CurrentPage().hasClothesFilter);
}

void ShopApp::SetFilter(int target) {
    // Goes over the entries of all pages, not just the current one. SelectTab sets the filter back
    // to 0, so a choice made on one tab does not carry over to the next.
    for (ShopProductEntry* entry : entries)
        entry->SetActive(HasFlags(entry->ProductData()->clothesType, kFilters.at(target)));
    currentFilterText->SetStringID(CurrentPage().hasClothesFilter ? filterIDs.at(target) : sortItemFilterID);
}

void ShopApp::SortItems(ProductOrder order) {
    std::vector<const Product*> sorted;
    for (const ShopProductEntry* entry : entries) {
        // Entries of other tabs keep their places.
        if (entry->ProductData()->TabType() == CurrentPage().tabType) sorted.push_back(entry->ProductData());
    }
    SortProducts(sorted, order);
    for (const Product* product : sorted) {
        for (ShopProductEntry* entry : entries) {
            // Moving each entry to the end in turn leaves them in sorted order. From C, A, B,
            // moving A gives C, B, A, moving B gives C, A, B, and moving C gives A, B, C.
            if (entry->ProductData() == product) entry->GetEntity()->SetAsLastSibling();
        }
    }
}

void ShopApp::UpdateCartStatus() {
    const int count = appManager->TotalProductCount();
    cartItemCountIndicator->SetActive(count > 0);
    emptyCartText->SetActive(count == 0);
    // An empty cart cannot be confirmed with this button.
    confirmPurchaseButton->SetInteractable(count > 0);
    cartItemCount->SetLiteral(std::to_string(count));
    const std::string total =
        GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, appManager->TotalCartValue());
    cartSubtotal->SetLiteral(total);
    summarySubtotal->SetLiteral(total);
}

void ShopApp::ComposeOrderSummary() {
    orderSummaryPopup->OpenMenu();
    // The rows are freed before any is taken, so that TakeRow can use them again. After a summary
    // of five lines, one of three reuses three rows and leaves two switched off.
    ReleaseRows(*orderSummaryRoot);
    for (const CartContent& line : appManager->CartList())
        TakeRow(*orderSummaryRoot, summaryEntryTemplate).InitEntry(line.product, appManager);
}

void ShopApp::ChekcoutOrder() {
    // An upgrade that was left at its question is over.
    _isPurchaseUpgrade = false;
    // This only looks at the wallet. The money is taken in ConfirmOrder, once the player has
    // agreed.
    const bool canPay = GameManager::Instance()->GetCurrency(MoneyType::Lp) >= appManager->TotalCartValue();
    canPay ? OpenConfirmPopup() : OpenNoMoneyPopUp();
}

void ShopApp::ClickUpgradeFeature(int featureID) {
    _isPurchaseUpgrade = true;
    const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(static_cast<LaundryFeatureIDEnum>(featureID));
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    if (!next) return;
    const ItemPrice& price = next->upgradePrice;
    // The balance is read in the currency of the upgrade's own price, which need not be the Lp
    // that the cart uses.
    if (GameManager::Instance()->GetCurrency(price.moneyType) >= price.BuyPrice()) {
        OpenConfirmPopup();
    } else {
        _noMoneyPopup->OpenMenu();
    }
}

// False tells ConfirmPurchase that the upgrade was refused.
bool ShopUpgradePage::Purchase() { return LaundryUpgradeManager::Instance()->UpgradeFeature(Feature()); }

// The caller has already compared price and wallet, so only the choice of popup is left.
void ShopApp::StartUpgrade(bool canPay) {
    _isPurchaseUpgrade = true;
    canPay ? OpenConfirmPopup() : _noMoneyPopup->OpenMenu();
}

void ShopApp::OpenConfirmPopup() {
    if (_isPurchaseUpgrade) {
        // Without an upgrade page, or when it cannot upgrade now, no question is asked and the
        // flag is cleared, so that the next purchase is taken as one of the cart. ConfirmPurchase
        // relies on this when it uses upgradeGrid without a check.
        if (!upgradeGrid || !upgradeGrid->CanUpgradeNow()) {
            _isPurchaseUpgrade = false;
            return;
        }
        // The page may word the question itself; otherwise the text is made from the feature's
        // name and the price of its next tier.
        if (upgradeGrid->WordConfirmation(*_confirmPopupText)) return _confirmPopup->OpenMenu();
        const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(upgradeGrid->Feature());
        const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
        if (!next) return;
        const ItemPrice& price = next->upgradePrice;
        _confirmPopupText->SetStringIDText(
            "ui-staff-confirm-popup-basic-upgrade",
            {{"{name}", LanguageLibraryManager::GetText(feature->NameID())},
             {"{price}", GameManager::Instance()->GetFormattedCurrency(price.moneyType, price.BuyPrice(), true)}});
        return _confirmPopup->OpenMenu();
    }
    const float total = appManager->TotalCartValue();
    _confirmPopupText->SetStringIDText(
        "ui-amazin-popup-confirm",
        {{"{amount}", GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, total, false)}});
    _confirmPopup->OpenMenu();
}

void ShopApp::OpenNoMoneyPopUp() {
    AudioManager::Instance()->PlaySFX("Duck Fail");
    _noMoneyPopup->OpenMenu();
}

void ShopApp::ConfirmPurchase() {
    if (_isPurchaseUpgrade) {
        // A refusal leaves the question open.
        if (!upgradeGrid->Purchase()) return;
        // The page is refreshed before the PC is left, so that it shows the new tier.
        upgradeGrid->RefreshUI(*this);
        _isPurchaseUpgrade = false;
        return LeavePc();
    }
    // The question closes before the order is tried, so that the no-money popup does not open over
    // it.
    _confirmPopup->CloseMenu();
    // The game goes on behind the PC, so the money may have gone since the question was asked.
    if (!appManager->ConfirmOrder()) return OpenNoMoneyPopUp();
    CloseOrderSummary();
    // Comes after ConfirmOrder, which reads the lines and leaves them in place. Clearing raises
    // the change event, which sets the count and both totals back to zero.
    appManager->ClearCart();
    AudioManager::Instance()->PlaySFX("Buy");
}

} // namespace quellora
