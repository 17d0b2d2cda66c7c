/*
 * Shows one laundry feature's upgrade tier on a shop page and passes upgrade clicks on to the
 * shop. RefreshUI stores the shop in blueprint, which OnClickUpgrade later uses, so clicks before
 * the first refresh do nothing.
 */
#include "game/businesses/shirts/app_custom_shirt_upgrade_grid.h"

#include "game/laundry/customers/customer_spawner_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(AppCustomShirtUpgradeGrid);

void AppCustomShirtUpgradeGrid::Describe(Fields& fields) {
    fields.Value("featureID", featureID);
    fields.Required("page", page);
    fields.Operation("OnClickUpgrade", &AppCustomShirtUpgradeGrid::OnClickUpgrade);
}

void AppCustomShirtUpgradeGrid::RefreshUI(ShopApp& app) {
    blueprint = &app;
    // A featureID that the manager has no feature for leaves the page showing what it showed
    // before.
    if (const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID)) page.RefreshUI(*feature);
}

bool AppCustomShirtUpgradeGrid::CanUpgradeNow() const {
    if (CustomerSpawnerScript::Instance()->CustomersOf(CustomerKind::ShirtPrinting).empty()) return true;
    ShowForcedNotice("popup-atas-cant-upgrade-delivery-while-in-order");
    return false;
}

void AppCustomShirtUpgradeGrid::OnClickUpgrade() {
    if (blueprint) blueprint->ClickUpgradeFeature(static_cast<int>(featureID));
}

} // namespace quellora
