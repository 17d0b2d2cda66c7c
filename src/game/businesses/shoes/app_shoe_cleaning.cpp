/*
 * Shows the shoe corner's upgrade page on the PC and takes the player through the purchase. A
 * click on upgrade compares the player's currency with the next tier's price and opens either the
 * confirm popup or the one for too little money. Confirming upgrades the feature, redraws the
 * page, has the shoe corner replace its machines and leaves the PC.
 */
#include "game/businesses/shoes/app_shoe_cleaning.h"

#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_price.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

constexpr auto kFeature = LaundryFeatureIDEnum::ShoeCleaning;

} // namespace

REGISTER_COMPONENT(AppShoeCleaning);

void AppShoeCleaning::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Value("featureID", featureID);
    fields.Required("page", page);
    fields.Operation("OnClickUpgrade", &AppShoeCleaning::OnClickUpgrade);
    fields.Operation("ConfirmPurchase", &AppShoeCleaning::ConfirmPurchase);
    fields.Operation("CloseConfirmPopup", &AppShoeCleaning::CloseConfirmPopup);
    fields.Operation("CloseNoMoneyPopUp", &AppShoeCleaning::CloseNoMoneyPopUp);
}

void AppShoeCleaning::CloseUI() {
    CloseMenu();
    // The desktop is switched off at once, and must not show the end of the animation when it next opens.
    SetActive(false);
    UIScreen::CloseUI();
}

void AppShoeCleaning::RefreshUI() {
    if (const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID)) page.RefreshUI(*feature);
}

void AppShoeCleaning::ClickUpgradeFeature(int id) {
    const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(static_cast<LaundryFeatureIDEnum>(id));
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    // No next tier, or an id without a feature, makes the click do nothing.
    if (!next) return;
    const ItemPrice& price = next->upgradePrice;
    // Having exactly the price is enough: at a price of 500, 500 opens the confirm popup and 499
    // the other. This check only picks the popup; the upgrade waits for ConfirmPurchase.
    if (GameManager::Instance()->GetCurrency(price.moneyType) >= price.BuyPrice()) {
        OpenConfirmPopup();
    } else {
        OpenNoMoneyPopUp();
    }
}

void AppShoeCleaning::OpenConfirmPopup() {
    if (!CustomerSpawnerScript::Instance()->CustomersOf(CustomerKind::Shoes).empty())
        return ShowForcedNotice("popup-atas-cant-upgrade-delivery-while-in-order");
    // Always the shoe corner's, whichever feature the page shows.
    const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(kFeature);
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    if (!next) return;
    const GameManager& game = *GameManager::Instance();
    _confirmPopupText->SetStringIDText(
        "ui-staff-confirm-popup-basic-upgrade",
        {{"{name}", LanguageLibraryManager::GetText(feature->NameID())},
         {"{price}", game.GetFormattedCurrency(next->upgradePrice.moneyType, next->upgradePrice.BuyPrice(), true)}});
    _confirmPopup->OpenMenu();
}

void AppShoeCleaning::ConfirmPurchase() {
    // A refused upgrade stops here, before the page or the machines change and with the PC still
    // open. The later steps rely on the feature having reached its new tier, so this call comes
    // first.
    if (!LaundryUpgradeManager::Instance()->UpgradeFeature(kFeature)) return;
    RefreshUI();
    if (ShoeCleaningManager::HasInstance()) ShoeCleaningManager::Instance()->UpgradeMachine();
    LeavePc();
}

} // namespace quellora
