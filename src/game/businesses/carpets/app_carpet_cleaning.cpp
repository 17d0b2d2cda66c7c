/*
 * Sells the next tier of the feature named by featureID on a PC page. A click checks for a next
 * tier and enough money, OpenConfirmPopup then checks that no carpet customer is present before it
 * asks, and ConfirmPurchase does the upgrade. The tier is looked up anew at each stage, so nothing
 * is carried over between the click and the confirmation.
 */
#include "game/businesses/carpets/app_carpet_cleaning.h"

#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(AppCarpetCleaning);

void AppCarpetCleaning::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Required("featureID", featureID);
    fields.Required("page", page);
    fields.Operation("OnClickUpgrade", [this] { ClickUpgradeFeature(featureID); });
    fields.Operation("ConfirmPurchase", &AppCarpetCleaning::ConfirmPurchase);
}

void AppCarpetCleaning::RefreshUI() {
    if (const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID)) page.RefreshUI(*feature);
}

// The popup goes by featureID and not by id; the upgrade button passes featureID, so both mean the
// same feature.
void AppCarpetCleaning::ClickUpgradeFeature(LaundryFeatureIDEnum id) {
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(id);
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    // A missing feature leaves next null, so this returns before feature is dereferenced.
    if (!next || feature->IsMaxUpgrade()) return;
    // Having exactly the price is enough. The balance is read in the currency of that tier's
    // price.
    if (GameManager::Instance()->GetCurrency(next->upgradePrice.moneyType) >= next->upgradePrice.BuyPrice()) {
        return OpenConfirmPopup();
    }
    _noMoneyPopup->OpenMenu();
}

void AppCarpetCleaning::OpenConfirmPopup() {
    // The stand must not change under a customer being served.
    if (!CustomerSpawnerScript::Instance()->CustomersOf(CustomerKind::Carpet).empty()) {
        return ShowForcedNotice("popup-atas-cant-upgrade-delivery-while-in-order");
    }
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID);
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    // A next tier implies a feature, so NameID is reached with feature set. At the last tier
    // nothing is asked.
    if (next) AskToBuy(next->upgradePrice, "ui-staff-confirm-popup-basic-upgrade", feature->NameID());
}

void AppCarpetCleaning::ConfirmPurchase() {
    // On a failed upgrade the page stays open and unchanged; it is redrawn and left just after a
    // successful one.
    if (!LaundryUpgradeManager::Instance()->UpgradeFeature(featureID)) return;
    RefreshUI();
    LeavePc();
}

} // namespace quellora
