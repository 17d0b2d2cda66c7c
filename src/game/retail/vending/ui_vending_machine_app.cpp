/*
 * Runs the PC app in which the player orders vending machine stock and buys machine upgrades.
 * Water and soda each have a page with a stock tab and an upgrade tab, and _currentMachine picks
 * the page that the cart, sort and summary code works on. Initialize builds the entries once, and
 * later calls only refresh them. Cart changes come back through onCartListChange to
 * UpdateCartStatus. Stock orders and upgrades share one confirm popup, and _isPurchaseUpgrade
 * tells ConfirmPurchase which of the two was asked.
 */
#include "game/retail/vending/ui_vending_machine_app.h"

#include "engine/base/color.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/button_with_sound.h"
#include "game/core/game_manager.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/player/input/input_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/retail/vending/vending_machine_cart_manager.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {
namespace {

std::string Plain(float amount) { return fmt::format("{}", amount); }

std::string Money(float amount) { return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount); }

// Null when there is no manager. Initialize then leaves the upgrade entry out, and
// UpdateSlotVisual shows no open slots.
VendingMachineContainer* ContainerOf(VendingMachineType type) {
    VendingMachineManager* machines = VendingMachineManager::Existing();
    return machines ? machines->GetVendingMachine(type) : nullptr;
}

} // namespace

REGISTER_COMPONENT(UIVendingMachineRow);
REGISTER_COMPONENT(UIVendingMachineUpgradeEntry);
REGISTER_COMPONENT(UIVendingMachineOptionTab);
REGISTER_COMPONENT(UIVendingMachineSelectionButton);
REGISTER_COMPONENT(UIVendingMachineProductEntry);
REGISTER_COMPONENT(UIVendingMachineOrderSummary);
REGISTER_COMPONENT(UIVendingMachineApp);

void UIVendingMachineRow::Describe(Fields& fields) {
    fields.Required("content", content);
    fields.Value("unlockColor", unlockColor);
    fields.Value("lockColor", lockColor);
}

// Colours the first count slots as unlocked: a count of 2 in a row of 5 opens slots 0 and 1 and
// locks the other three. A count of 0 locks them all.
void UIVendingMachineRow::SetUnlocSlotVisual(int count) {
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i]) content[i]->SetColor(static_cast<int>(i) < count ? unlockColor : lockColor);
    }
}

void UIVendingMachineUpgradeEntry::Describe(Fields& fields) {
    UpgradeTabEntry::Describe(fields);
    fields.Value("tittleText", tittleText);
    fields.Value("unlockDescription", unlockDescription);
    fields.Required("unlockedStock", unlockedStock);
    fields.Value("vendingMachineType", vendingMachineType);
    fields.Required("upgradeTier", upgradeTier);
    fields.Value("unlockedStockCount", unlockedStockCount);
    fields.Required("lockText", lockText);
}

// Zero when the entry has no container or the container does not know the tier. The same figure
// serves the money check, the question and the charge.
float UIVendingMachineUpgradeEntry::Price() const {
    const VendingMachineTier* tier = upgradeContainer ? upgradeContainer->GetTier(upgradeTier) : nullptr;
    return tier ? tier->upgradePrice.BuyPrice() : 0;
}

// With the current tier at 2, only the entry for tier 3 passes, and only on a machine that is
// already unlocked.
bool UIVendingMachineUpgradeEntry::IsNextTier() const {
    return upgradeContainer && upgradeContainer->isUnlock && upgradeContainer->currentTier + 1 == upgradeTier;
}

std::string UIVendingMachineUpgradeEntry::Title() const { return tittleText ? tittleText->Text() : std::string(); }

void UIVendingMachineUpgradeEntry::FillEntry(VendingMachineContainer& container) {
    unlockedStock->SetText(std::to_string(unlockedStockCount));
    // Titles count upgrades rather than tiers, so the entry for tier 2 carries index 1.
    if (tittleText)
        tittleText->SetStringIDText("vending-machine-upgrade-title", {{"{index}", std::to_string(upgradeTier - 1)}});
    if (unlockDescription && !container.machineUnlockDesc.empty())
        unlockDescription->SetStringID(container.machineUnlockDesc);
}

// With the current tier at 1, tier 2 is open and tier 3 is locked. Unlike Price and IsNextTier,
// this needs the container to be set, so call it only on entries that went through InitEntry.
bool UIVendingMachineUpgradeEntry::IsLocked() const {
    return !upgradeContainer->IsMachineCanBeUnlock() || upgradeContainer->currentTier + 1 < upgradeTier;
}

// Only the next tier is for sale: a bought one or a later one would charge for a tier that it does not give.
bool UIVendingMachineUpgradeEntry::IsBought() const { return upgradeContainer->currentTier >= upgradeTier; }

void UIVendingMachineUpgradeEntry::ShowLock(bool isLocked) {
    UpgradeTabEntry::ShowLock(isLocked);
    if (!isLocked) return;
    // The level holds back every tier, so it is named first; with it reached, what is left is the tier before.
    if (!upgradeContainer->IsMachineCanBeUnlock()) {
        lockText->SetStringIDText("vending-machine-upgrade-needs-level",
                                  {{"{value}", std::to_string(upgradeContainer->unlockLevelRequirement)}});
    } else {
        // The current tier doubles as the title index of the upgrade to buy next. At tier 1 the
        // entry for tier 3 names index 1, which is the title of tier 2.
        lockText->SetStringIDText("vending-machine-upgrade-needs-earlier",
                                  {{"{index}", std::to_string(upgradeContainer->currentTier)}});
    }
}

// The order matters: the tier is checked before any money is taken, and the machine is upgraded
// only once the payment succeeded. On false the container has not been touched, and the caller
// opens the no-money popup.
bool UIVendingMachineUpgradeEntry::ConfirmUpgrade() {
    if (!IsNextTier()) return false;
    // The game goes on behind the PC: the money may have gone since the question was asked.
    if (!GameManager::Instance()->ReduceCurrency(MoneyType::Lp, Price(), false)) return false;
    upgradeContainer->UpgradeMachine();
    return true;
}

void UIVendingMachineOptionTab::Describe(Fields& fields) {
    UITabButton::Describe(fields);
    // Compared with the tab index in SelectTab, so a stock button must carry 0 and an upgrade
    // button 1.
    fields.Value("tabType", tabType);
}

void UIVendingMachineSelectionButton::Describe(Fields& fields) {
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("button", button);
    fields.Required("lockIndicator", lockIndicator);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("unlockDescText", unlockDescText);
    fields.Required("machineType", machineType);
    fields.Operation("OnClick", &UIVendingMachineSelectionButton::OnClick);
}

// Any type other than Water is looked up as soda, so a further machine type needs its own case
// here.
bool UIVendingMachineSelectionButton::IsUnlocked() const {
    return LaundryUpgradeManager::Instance()->IsFeatureUnlocked(machineType == VendingMachineType::Water
                                                                    ? LaundryFeatureIDEnum::VendingMachineWater
                                                                    : LaundryFeatureIDEnum::VendingMachineSoda);
}

// Runs at setup and again on each refresh, replacing the click handler rather than adding one. It
// also clears the selection, so RefreshUI has to mark the current machine again afterwards.
void UIVendingMachineSelectionButton::InitButton(std::function<void(UIVendingMachineSelectionButton&)> onClick) {
    IsSelected(false);
    const bool unlocked = IsUnlocked();
    lockIndicator->SetActive(!unlocked);
    unlockDescText->SetStringID(unlockDescription);
    button->SetInteractable(unlocked);
    _onClick = std::move(onClick);
}

void UIVendingMachineSelectionButton::IsSelected(bool selected) {
    _isSelected = selected;
    canvasGroup->SetAlpha(selected ? 1 : 0.3f);
}

void UIVendingMachineSelectionButton::OnClick() {
    // The button's interactable state dates from the last InitButton, so the lock is asked again
    // at the click.
    if (!IsUnlocked()) return;
    IsSelected(true);
    if (_onClick) _onClick(*this);
}

void UIVendingMachineProductEntry::Describe(Fields& fields) {
    CartEntry::Describe(fields);
    fields.Required("deliveryDurationStringID", deliveryDurationStringID);
    fields.Required("unlockRequirement", unlockRequirement);
    fields.Required("deliveryDuration", deliveryDuration);
    fields.Required("lockIndicator", lockIndicator);
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("stepper", stepper);
}

void UIVendingMachineProductEntry::InitEntry(const Product* product, CartManager* manager) {
    CartEntry::InitEntry(product, manager);
    CheckIfItemUnlock();
}

// Needs an entry that has a product, as the product is read without a check.
void UIVendingMachineProductEntry::SetEntryInfo() {
    CartEntry::RefreshEntry();
    const Product& product = *ProductData();
    unlockDescription->SetStringIDText(unlockRequirement, {{"{value}", std::to_string(product.requiredLevel)}});
    const int days = DeliverySystem::EffectiveDays(product.deliveryDuration);
    // Less than one day reads as instant, in white. A delivery of 3 days uses the entry's own text
    // with 3 filled in, in red.
    deliveryDuration->SetStringIDText(days < 1 ? "ui-amazin-pacage-duration-instant" : deliveryDurationStringID,
                                      {{"{duration}", std::to_string(days)}});
    deliveryDuration->SetColor(days < 1 ? Color::White() : Color{1, 0, 0, 1});
    CheckIfItemUnlock();
}

// The lock and the stepper exclude each other, so a locked product offers no stepper to change its
// count.
void UIVendingMachineProductEntry::CheckIfItemUnlock() {
    const bool isLocked = !ProductData()->IsUnlocked();
    lockIndicator->SetActive(isLocked);
    stepper->SetActive(!isLocked);
}

// Clears the texts that this class adds to the base entry, so that an entry given another product
// by SortStock shows nothing of the old one.
void UIVendingMachineProductEntry::ResetEntry() {
    CartEntry::ResetEntry();
    deliveryDuration->SetLiteral("");
    unlockDescription->SetLiteral("");
}

void UIVendingMachineOrderSummary::Describe(Fields& fields) {
    CartEntry::Describe(fields);
    fields.Required("totalPrice", totalPrice);
    fields.Operation("CancelButton", &UIVendingMachineOrderSummary::CancelButton);
}

// Marking the line as used keeps GetSummaryEntry from handing it out again until ResetEntry frees
// it.
void UIVendingMachineOrderSummary::InitSummaryEntry(const Product* product, CartManager* manager) {
    InitEntry(product, manager);
    isUsed = true;
}

void UIVendingMachineOrderSummary::UpdateProductCount() {
    // A freed line stays in the list without a product, and there is nothing to count or price for
    // it.
    if (!ProductData()) return;
    CartEntry::UpdateProductCount();
    totalPrice->SetLiteral(Money(_appManager->CalculateProductPrice(ProductData())));
}

// Frees the line for reuse but does not hide it; the callers switch the entity off themselves.
void UIVendingMachineOrderSummary::ResetEntry() {
    CartEntry::ResetEntry();
    totalPrice->SetLiteral("");
    isUsed = false;
}

void UIVendingMachineOrderSummary::CancelButton() {
    if (!ProductData()) return;
    // The cart must be told while the line still has its product, so this comes before the reset.
    // The line itself is kept, hidden, for a later summary.
    _appManager->RemoveProductFromCartList(ProductData());
    ResetEntry();
    SetActive(false);
}

namespace {

/// The names of one page's fields, which differ only by the machine's name.
struct PageFieldNames {
    // The two tables below fill these by position and every member has the same type, so a name in
    // the wrong place still compiles and binds the wrong field. A new member needs its name at the
    // same position in both tables.
    std::string_view page, tabButtons, upgradeEntry, rowDisplay, stockTab, upgradeTab, cartButton, upgradeInfo,
        stockEntryRoot, orderSummaryRoot, sortToggle, sortOptions, cartItemCountIndicator, cartSubtotal,
        summarySubtotal, cartItemCount, confirmPurchaseButton, orderSummaryPopup;
};

constexpr PageFieldNames kWaterFields{"vendingMachineWaterTab",
                                      "vmWaterTabButtons",
                                      "vmWaterUpgradeEntry",
                                      "vmWaterRowDisplay",
                                      "vmWaterStockTab",
                                      "vmWaterUpgradeTab",
                                      "vmWaterCartButton",
                                      "vmWaterUpgradeInfo",
                                      "vmWaterStockEntryRoot",
                                      "vmWaterOrderSummaryRoot",
                                      "vmWaterSortToggle",
                                      "vmWaterSortOptions",
                                      "vmWaterCartItemCountIndicator",
                                      "vmWaterCartSubtotal",
                                      "vmWaterSummarySubtotal",
                                      "vmWaterCartItemCount",
                                      "vmWaterConfirmPurchaseButton",
                                      "vmWaterOrderSummaryPopup"};
constexpr PageFieldNames kSodaFields{"vendingMachineSodaTab",
                                     "vmSodaTabButtons",
                                     "vmSodaUpgradeEntry",
                                     "vmSodaRowDisplay",
                                     "vmSodaStockTab",
                                     "vmSodaUpgradeTab",
                                     "vmSodaCartButton",
                                     "vmSodaUpgradeInfo",
                                     "vmSodaStockEntryRoot",
                                     "vmSodaOrderSummaryRoot",
                                     "vmSodaSortToggle",
                                     "vmSodaSortOptions",
                                     "vmSodaCartItemCountIndicator",
                                     "vmSodaCartSubtotal",
                                     "vmSodaSummarySubtotal",
                                     "vmSodaCartItemCount",
                                     "vmSodaConfirmPurchaseButton",
                                     "vmSodaOrderSummaryPopup"};

// Binds either page through one list, so both pages have the same fields. All are Required, and
// the page code uses these fields largely without null checks.
void DescribePage(Fields& fields, VendingMachinePage& page, const PageFieldNames& name) {
    fields.Required(name.page, page.page);
    fields.Required(name.tabButtons, page.tabButtons);
    fields.Required(name.upgradeEntry, page.upgradeEntry);
    fields.Required(name.rowDisplay, page.rowDisplay);
    fields.Required(name.stockTab, page.stockTab);
    fields.Required(name.upgradeTab, page.upgradeTab);
    fields.Required(name.cartButton, page.cartButton);
    fields.Required(name.upgradeInfo, page.upgradeInfo);
    fields.Required(name.stockEntryRoot, page.stockEntryRoot);
    fields.Required(name.orderSummaryRoot, page.orderSummaryRoot);
    fields.Required(name.sortToggle, page.sortToggle);
    fields.Required(name.sortOptions, page.sortOptions);
    fields.Required(name.cartItemCountIndicator, page.cartItemCountIndicator);
    fields.Required(name.cartSubtotal, page.cartSubtotal);
    fields.Required(name.summarySubtotal, page.summarySubtotal);
    fields.Required(name.cartItemCount, page.cartItemCount);
    fields.Required(name.confirmPurchaseButton, page.confirmPurchaseButton);
    fields.Required(name.orderSummaryPopup, page.orderSummaryPopup);
}

// Takes the first free line under the root and creates one only when none is left: for three
// products and two free lines, two are reused and one is made. The caller must pass the result to
// InitSummaryEntry before asking again, or the same line comes back.
UIVendingMachineOrderSummary& GetSummaryEntry(VendingMachinePage& page, const Ref<UIVendingMachineOrderSummary>& line) {
    for (Entity* child : page.orderSummaryRoot->Children()) {
        auto* free = child->Get<UIVendingMachineOrderSummary>();
        if (!free || free->isUsed) continue;
        child->SetActive(true);
        return *free;
    }
    return *Instantiate(line, page.orderSummaryRoot);
}

} // namespace

void UIVendingMachineApp::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Required("appManager", appManager);
    fields.Required("machineSelectionButton", machineSelectionButton);
    fields.Required("productEntryTemplate", productEntryTemplate);
    fields.Required("summaryEntryTemplate", summaryEntryTemplate);
    DescribePage(fields, water, kWaterFields);
    DescribePage(fields, soda, kSodaFields);
    fields.Operation("SelectTab", &UIVendingMachineApp::SelectTab);
    fields.Operation("NextPrevTab", &UIVendingMachineApp::NextPrevTab);
    fields.Operation("ComposeOrderSummary", &UIVendingMachineApp::ComposeOrderSummary);
    fields.Operation("CloseOrderSummary", &UIVendingMachineApp::CloseOrderSummary);
    fields.Operation("ChekcoutOrder", &UIVendingMachineApp::ChekcoutOrder);
    fields.Operation("ConfirmPurchase", &UIVendingMachineApp::ConfirmPurchase);
    fields.Operation("CloseConfirmPopup", &UIVendingMachineApp::CloseConfirmPopup);
    fields.Operation("CloseNoMoneyPopUp", &UIVendingMachineApp::CloseNoMoneyPopUp);
    // ToggleSort is overloaded, and the lambda picks the version without an argument.
    fields.Operation("ToggleSort", [this] { ToggleSort(); });
    fields.Operation("SortItemFromAToZ", &UIVendingMachineApp::SortItemFromAToZ);
    fields.Operation("SortItemFromZToA", &UIVendingMachineApp::SortItemFromZToA);
    fields.Operation("SortItemFromHighPrizeToLowPrice", &UIVendingMachineApp::SortItemFromHighPrizeToLowPrice);
    fields.Operation("SortItemFromLowPrizeToHighPrice", &UIVendingMachineApp::SortItemFromLowPrizeToHighPrice);
}

void UIVendingMachineApp::Initialize() {
    // Building twice would add every entry and the cart listener a second time, so later calls
    // only refresh.
    if (_isInitialize) return RefreshUI();
    _isInitialize = true;
    _currentTab = -1;
    for (const Product* product : appManager->ProductList()) {
        // Products without a machine type belong to neither page.
        if (!product->machineType) continue;
        VendingMachinePage& page = PageOf(*product->machineType);
        UIVendingMachineProductEntry* entry = Instantiate(productEntryTemplate, page.stockEntryRoot);
        entry->InitEntry(product, appManager);
        page.stockProductEntries.emplace_back(entry);
    }
    for (VendingMachinePage* page : {&water, &soda}) {
        for (UIVendingMachineUpgradeEntry* entry : page->upgradeEntry) {
            VendingMachineContainer* container = ContainerOf(entry->vendingMachineType);
            // An entry without a container stays out of setUpUpgradeEntries, so the refresh loops
            // skip it. Its lock and bought checks read the container without testing it.
            if (!container) continue;
            entry->InitEntry(*container,
                             [this](UIVendingMachineUpgradeEntry& clicked) { UpgradeSlotConfirm(clicked); });
            page->setUpUpgradeEntries.emplace_back(entry);
        }
    }
    for (UIVendingMachineSelectionButton* button : machineSelectionButton)
        button->InitButton([this](UIVendingMachineSelectionButton& clicked) { SelectMachine(clicked); });
    // Both pages start hidden, and they stay so while no machine is unlocked.
    for (VendingMachinePage* page : {&water, &soda}) page->page->SetActive(false);
    UpdateSlotVisual(VendingMachineType::Water);
    UpdateSlotVisual(VendingMachineType::Soda);
    CheckForUnlockedMachineAndSelect();
    appManager->onCartListChange.Add(this, &UIVendingMachineApp::UpdateCartStatus);
}

// Brings an app that is already built up to date with levels, tiers and unlocks that changed
// since, without creating entries again.
void UIVendingMachineApp::RefreshUI() {
    for (VendingMachinePage* page : {&water, &soda}) {
        for (UIVendingMachineProductEntry* entry : page->stockProductEntries) entry->RefreshEntry();
    }
    for (VendingMachinePage* page : {&water, &soda}) {
        for (UIVendingMachineUpgradeEntry* entry : page->setUpUpgradeEntries) entry->RefreshEntry();
    }
    for (UIVendingMachineSelectionButton* button : machineSelectionButton)
        button->InitButton([this](UIVendingMachineSelectionButton& clicked) { SelectMachine(clicked); });
    UpdateSlotVisual(VendingMachineType::Water);
    UpdateSlotVisual(VendingMachineType::Soda);
    // An app first opened before either machine was open selects the first one opened since.
    if (!_hasMachine) return CheckForUnlockedMachineAndSelect();
    for (UIVendingMachineSelectionButton* button : machineSelectionButton) {
        // Only the highlight is restored. Going through OnClick would select the machine anew and
        // throw the player back to the first tab.
        if (button->machineType == _currentMachine) button->IsSelected(true);
    }
    UpdateCartStatus();
}

// The first unlocked machine in list order wins. It goes through OnClick so that the highlight and
// SelectMachine both run; with none unlocked, _hasMachine stays false and the page code stays
// idle.
void UIVendingMachineApp::CheckForUnlockedMachineAndSelect() {
    for (UIVendingMachineSelectionButton* button : machineSelectionButton) {
        if (button->IsUnlocked()) return button->OnClick();
    }
}

void UIVendingMachineApp::SelectMachine(UIVendingMachineSelectionButton& button) {
    for (UIVendingMachineSelectionButton* other : machineSelectionButton) {
        if (other != &button) other->IsSelected(false);
    }
    // Set before the loop below, because Current() depends on it.
    _currentMachine = button.machineType;
    _hasMachine = true;
    for (VendingMachinePage* page : {&water, &soda}) {
        page->page->SetActive(page == &Current());
        page->stockTab->SetActive(false);
        page->upgradeTab->SetActive(false);
    }
    // Both tabs were just hidden. Without this reset, SelectTab(0) would return early for a player
    // who was already on tab 0, and the page would stay empty.
    _currentTab = -1;
    SelectTab(0);
    UpdateCartStatus();
}

// Tab 0 is the stock with its cart button, tab 1 the upgrades with their info. Picking the tab
// that is already open does nothing, not even the click sound.
void UIVendingMachineApp::SelectTab(int tab) {
    if (tab == _currentTab || !_hasMachine) return;
    _currentTab = tab;
    VendingMachinePage& page = Current();
    for (UIVendingMachineOptionTab* button : page.tabButtons)
        button->tabType == tab ? button->TabSelected() : button->TabUnSelected();
    page.stockTab->SetActive(tab == 0);
    page.cartButton->SetActive(tab == 0);
    page.upgradeTab->SetActive(tab == 1);
    page.upgradeInfo->SetActive(tab == 1);
    ToggleSort(false);
    AudioManager::Instance()->PlaySFX("Click Select");
}

// With two tabs both directions lead to the other one: next turns 0 into 1 and 1 into 0, and so
// does previous, wrapping from 0 to 1.
void UIVendingMachineApp::NextPrevTab(bool isNext) {
    if (isNext) return SelectTab(_currentTab != 0 ? 0 : 1);
    SelectTab(_currentTab <= 0 ? 1 : _currentTab - 1);
}

void UIVendingMachineApp::OnUpdate() {
    const InputManager* input = InputManager::Instance();
    if (!input || !IsOpen() || !_hasMachine || GameUIScreensManager::Instance()->isPCShortcutDisabled) return;
    if (const int step = TabStrip::PressedStep()) NextPrevTab(step > 0);
    if (!input->additionalUiConfirmAction->WasPressedThisFrame() || IsPopupOpen()) return;
    VendingMachinePage& page = Current();
    // The confirm key works in two steps: the first press opens the order summary and the next
    // one, with the summary open, goes to checkout.
    if (page.orderSummaryPopup->IsOpen()) return ChekcoutOrder();
    // The cart button is active only on the stock tab, so the key does nothing on the upgrade tab.
    if (page.cartButton->IsActiveSelf()) ComposeOrderSummary();
}

// Each press closes one layer, from the top down: a popup, then the order summary, then the app.
void UIVendingMachineApp::BackBtnPressed() {
    if (_confirmPopup->IsActiveAndNotAnimating()) return CloseConfirmPopup();
    if (_noMoneyPopup->IsActiveAndNotAnimating()) return CloseNoMoneyPopUp();
    // A popup that is open but was not closed above, as while it is still animating, swallows the
    // press so that nothing beneath it closes.
    if (IsPopupOpen()) return;
    for (VendingMachinePage* page : {&water, &soda}) {
        if (page->orderSummaryPopup->IsActiveAndNotAnimating()) return CloseOrderSummary();
    }
    CloseMenu();
}

void UIVendingMachineApp::ToggleSort() { ToggleSort(!_isSortToggle); }

void UIVendingMachineApp::ToggleSort(bool isOn) {
    _isSortToggle = isOn;
    VendingMachinePage& page = Current();
    isOn ? page.sortToggle->TabSelected() : page.sortToggle->TabUnSelected();
    page.sortOptions->SetActive(isOn);
}

// The entries keep their places and only the products move: the first entry gets the first product
// of the new order, and so on. Only the current machine's page is sorted.
void UIVendingMachineApp::SortStock(ProductOrder order) {
    std::vector<const Product*> products;
    for (const Product* product : appManager->ProductList()) {
        // A product without a machine type holds an empty optional, which never equals a machine,
        // so it drops out here too.
        if (product->machineType == _currentMachine) products.push_back(product);
    }
    SortProducts(products, order);
    std::vector<Ref<UIVendingMachineProductEntry>>& entries = Current().stockProductEntries;
    for (std::size_t i = 0; i < entries.size() && i < products.size(); ++i) {
        // The old product is cleared first, so nothing of it remains when the entry takes the new
        // one.
        entries[i]->ResetEntry();
        entries[i]->InitEntry(products[i], appManager);
    }
    AudioManager::Instance()->PlaySFX("Click Select");
}

// Runs on each cart change and whenever a machine is selected or the app refreshed. It counts only
// the current machine's products, and with none of them the order cannot be confirmed.
void UIVendingMachineApp::UpdateCartStatus() {
    if (!_hasMachine) return;
    VendingMachinePage& page = Current();
    const int count = appManager->GetVendingMachineTotalProductCount(_currentMachine);
    page.cartItemCountIndicator->SetActive(count > 0);
    page.confirmPurchaseButton->SetInteractable(count > 0);
    page.cartItemCount->SetLiteral(std::to_string(count));
    const std::string total = Money(appManager->TotalVendingMachineCartValue(_currentMachine));
    page.cartSubtotal->SetLiteral(total);
    page.summarySubtotal->SetLiteral(total);
}

// Builds the summary from the cart each time. Lines still in use are freed and hidden first, so
// the loop below can take them again instead of adding to a list that shows old products.
void UIVendingMachineApp::ComposeOrderSummary() {
    if (!_hasMachine) return;
    VendingMachinePage& page = Current();
    page.orderSummaryPopup->OpenMenu();
    for (Entity* child : page.orderSummaryRoot->Children()) {
        if (auto* line = child->Get<UIVendingMachineOrderSummary>(); line && line->isUsed) {
            line->ResetEntry();
            child->SetActive(false);
        }
    }
    for (const CartContent& line : appManager->CartList()) {
        // One cart holds the products of both machines, and the summary lists only those of the
        // machine on show.
        if (line.product->machineType == _currentMachine)
            GetSummaryEntry(page, summaryEntryTemplate).InitSummaryEntry(line.product, appManager);
    }
}

void UIVendingMachineApp::CloseOrderSummary() {
    VendingMachinePage& page = Current();
    for (Entity* child : page.orderSummaryRoot->Children()) {
        // Every line is freed here, so the next summary can reuse them all.
        if (auto* line = child->Get<UIVendingMachineOrderSummary>()) line->ResetEntry();
        child->SetActive(false);
    }
    page.orderSummaryPopup->CloseMenu();
}

void UIVendingMachineApp::ChekcoutOrder() {
    // An upgrade that was left at its question is over.
    _isPurchaseUpgrade = false;
    _currentUpgradeEntry = nullptr;
    const float total = appManager->TotalVendingMachineCartValue(_currentMachine);
    // Money equal to the total is enough, as it is for upgrades. This only chooses the popup; the
    // payment is decided in ConfirmPurchase.
    GameManager::Instance()->GetCurrency(MoneyType::Lp) >= total ? OpenConfirmPopup() : OpenNoMoneyPopUp();
}

// The entry and the flag are set before a popup opens, because OpenConfirmPopup takes its wording,
// price and title from them.
void UIVendingMachineApp::UpgradeSlotConfirm(UIVendingMachineUpgradeEntry& entry) {
    _currentUpgradeEntry = &entry;
    _isPurchaseUpgrade = true;
    entry.Price() > GameManager::Instance()->GetCurrency(MoneyType::Lp) ? OpenNoMoneyPopUp() : OpenConfirmPopup();
}

void UIVendingMachineApp::OpenConfirmPopup() {
    if (_isPurchaseUpgrade) {
        _confirmPopupText->SetStringIDText(
            "ui-mini-shop-app-upgrade-popup-confirm",
            {{"{amount}", Plain(_currentUpgradeEntry->Price())}, {"{item}", _currentUpgradeEntry->Title()}});
    } else {
        // The summary's total without its currency sign.
        const std::string total = Money(appManager->TotalVendingMachineCartValue(_currentMachine));
        // Drops exactly one byte, so it counts on the formatted amount starting with a one-byte
        // currency sign.
        _confirmPopupText->SetStringIDText("ui-mini-shop-app-popup-confirm", {{"{amount}", total.substr(1)}});
    }
    _confirmPopup->OpenMenu();
}

void UIVendingMachineApp::OpenNoMoneyPopUp() {
    AudioManager::Instance()->PlaySFX("Duck Fail");
    _noMoneyPopup->OpenMenu();
}

void UIVendingMachineApp::ConfirmPurchase() {
    // Closed before anything is tried, because a failed payment opens the no-money popup next.
    _confirmPopup->CloseMenu();
    // Reads and clears the flag in one step, so whichever way this returns, the next confirmation
    // is not taken for an upgrade.
    if (std::exchange(_isPurchaseUpgrade, false)) {
        UIVendingMachineUpgradeEntry* entry = _currentUpgradeEntry;
        _currentUpgradeEntry = nullptr;
        // The game goes on behind the PC: the money may have gone since the question was asked.
        if (!entry || !entry->ConfirmUpgrade()) return OpenNoMoneyPopUp();
        // Only the next tier has a button, so the one after this shows its own now.
        for (UIVendingMachineUpgradeEntry* each : PageOf(entry->vendingMachineType).setUpUpgradeEntries)
            each->RefreshEntry();
        // The new tier may bring more slots, so the rows are coloured again from the container.
        UpdateSlotVisual(entry->vendingMachineType);
        OfflineDataManager::Instance()->SaveAllData();
        AudioManager::Instance()->PlaySFX("Buy");
        return;
    }
    // A failed order returns before the summary is closed or the cart cleared here, so the player
    // can change it and try again.
    if (!appManager->ConfirmOrder(_currentMachine)) return OpenNoMoneyPopUp();
    CloseOrderSummary();
    appManager->ClearVendingMachineCart(_currentMachine);
    AudioManager::Instance()->PlaySFX("Buy");
}

void UIVendingMachineApp::CloseConfirmPopup() {
    _confirmPopup->CloseMenu();
    // Dropping the flag ends the upgrade question. The entry pointer may stay, as it is read only
    // while the flag is set.
    _isPurchaseUpgrade = false;
}

void UIVendingMachineApp::CloseNoMoneyPopUp() {
    _noMoneyPopup->CloseMenu();
    _isPurchaseUpgrade = false;
}

// Without a container or a known tier the count is 0 and every slot shows as locked. Otherwise
// each row gets the same count: a maxSlot of 4 opens the first four slots of every row.
void UIVendingMachineApp::UpdateSlotVisual(VendingMachineType type) {
    const VendingMachineContainer* container = ContainerOf(type);
    const VendingMachineTier* tier = container ? container->GetTier(container->currentTier) : nullptr;
    const int count = tier ? tier->maxSlot : 0;
    for (UIVendingMachineRow* row : PageOf(type).rowDisplay) {
        if (row) row->SetUnlocSlotVisual(count);
    }
}

} // namespace quellora
