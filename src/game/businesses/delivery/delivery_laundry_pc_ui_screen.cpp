/*
 * Shows the delivery service on the PC and sells its next upgrade. Initialize picks the order
 * status and calls RefreshUI, which fills the two tier columns and decides whether the button, the
 * locked panel or the maximum mark is shown. While a driver is on the road, OnUpdate keeps feeding
 * the status panel. A purchase passes from ClickUpgradeFeature through a confirmation to
 * OnClickConfirmPurchase, which upgrades the feature, refreshes the columns and leaves the PC.
 */
#include "game/businesses/delivery/delivery_laundry_pc_ui_screen.h"

#include "engine/base/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/delivery/delivery_laundry_ui_status_panel.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {
namespace {

constexpr LaundryFeatureIDEnum kFeature = LaundryFeatureIDEnum::Delivery;

/// The driver of an order that it has been handed, or null.
const DeliveryLaundryStaff* DriverOnTheRoad() {
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing();
    const DeliveryLaundryStaff* driver = service && service->IsInOrder() ? service->Staff() : nullptr;
    // An order can exist before the driver has taken it. In ReadyAccOrder there is no trip to
    // report yet, so this counts as no driver on the road.
    if (!driver || driver->State() == DeliveryLaundryStaff::StaffDeliveryStateEnum::ReadyAccOrder) return nullptr;
    return driver;
}

} // namespace

REGISTER_COMPONENT(DeliveryLaundryPcUiScreen);

void DeliveryLaundryPcUiScreen::DeliveryLaundryUpgradeGrid::Describe(Fields& fields) {
    fields.Required("panel", panel);
    fields.Required("levelText", levelText);
    fields.Required("priceText", priceText);
    fields.Required("basketText", basketText);
    fields.Required("speedText", speedText);
}

void DeliveryLaundryPcUiScreen::DeliveryLaundryUpgradeGrid::SetUI(int level, const DeliveryLaundryUpgradeTier* tier) {
    levelText->SetLiteral(fmt::format("Level {}", level));
    // The other texts keep what they last showed, since there are no figures to replace them.
    if (!tier) return;
    priceText->SetText(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, tier->pricePerKm) + "/km");
    basketText->SetText(std::to_string(tier->basketAmt));
    speedText->SetText(FloatText(tier->speed) + " km/h");
}

void DeliveryLaundryPcUiScreen::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Required("statusPanel", statusPanel);
    fields.Required("currLevelMotorIcon", currLevelMotorIcon);
    fields.Required("currentLevelUpgradeGrid", currentLevelUpgradeGrid);
    fields.Required("nextLevelUpgradeGrid", nextLevelUpgradeGrid);
    fields.Required("upgradeArrow", upgradeArrow);
    fields.Required("maxUpgradeIndicator", maxUpgradeIndicator);
    fields.Required("upgradeBtnLockedPanel", upgradeBtnLockedPanel);
    fields.Required("upgradeBtn", upgradeBtn);
    fields.Required("upgradeBtnText", upgradeBtnText);
    fields.Required("upgradeBtnReqDescText", upgradeBtnReqDescText);
    // These handlers are registered by name. ClickUpgradeFeature is not among them because
    // RefreshUI binds it to the button directly.
    fields.Operation("OnClickConfirmPurchase", &DeliveryLaundryPcUiScreen::OnClickConfirmPurchase);
    fields.Operation("OnClickCloseConfirmPopup", &DeliveryLaundryPcUiScreen::OnClickCloseConfirmPopup);
    fields.Operation("OnClickCloseNoMoneyPopUp", &DeliveryLaundryPcUiScreen::OnClickCloseNoMoneyPopUp);
    fields.Operation("OpenNoMoneyPopUp", &DeliveryLaundryPcUiScreen::OpenNoMoneyPopUp);
}

// Chooses among three states: no order, an order still waiting for the driver, and an order under
// way. Only the last needs the distance, and only that one is updated afterwards by OnUpdate.
void DeliveryLaundryPcUiScreen::Initialize() {
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing();
    if (service && service->IsInOrder()) {
        if (DriverOnTheRoad()) {
            statusPanel->SetInOrder(service->currOrderDeliveryDistance);
        } else {
            statusPanel->SetReadyAccOrder();
        }
    } else {
        statusPanel->SetNoOrder();
    }
    RefreshUI();
}

void DeliveryLaundryPcUiScreen::OnUpdate() {
    if (const DeliveryLaundryStaff* driver = DriverOnTheRoad())
        statusPanel->OnUpdate(driver->GetOtwProgress(), driver->GetStatus(), driver->GetRemainingTime());
}

void DeliveryLaundryPcUiScreen::RefreshUI() {
    // Kept in the member because the click handlers read it later. It is null until the first
    // refresh, and they check for that.
    feature = LaundryUpgradeManager::Instance()->GetFeature(kFeature);
    upgradeBtnLockedPanel->SetActive(false);
    if (!feature || !feature->isUnlocked) return;

    // RefreshUI runs again after a purchase. Without clearing the old listener first, one click
    // would then call ClickUpgradeFeature more than once.
    upgradeBtn->onClick.RemoveAll();
    const int index = feature->GetCurrUpgradeIdx(false);
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Instance();
    const DeliveryLaundryUpgradeTier* current = service->GetUpgradeTierStat(index);
    // Indexes count from zero and shown levels from one: index 0 shows "Level 1" here and "Level
    // 2" in the next column.
    currentLevelUpgradeGrid.SetUI(index + 1, current);
    if (current) currLevelMotorIcon->SetSprite(current->uiUpgradeIcon);

    // At the top there is no next tier, so this returns before index + 1 is looked up and hides
    // everything that would point to it.
    if (feature->IsMaxUpgrade()) {
        upgradeBtn->GetEntity()->SetActive(false);
        maxUpgradeIndicator->SetActive(true);
        upgradeArrow->SetActive(false);
        nextLevelUpgradeGrid.panel->SetActive(false);
        return;
    }
    const LaundryFeatureUpgradeTier* next = feature->GetNextUpgradeTier();
    maxUpgradeIndicator->SetActive(false);
    // The button gets its listener only when the rank requirement is met. Otherwise the locked
    // panel takes its place and names the level needed, provided a next tier was found.
    if (next && next->IsLevelRequirementMet()) {
        upgradeBtn->GetEntity()->SetActive(true);
        upgradeBtn->onClick.Add(this, [this] { ClickUpgradeFeature(); });
        // A plain number, unlike the wallet's form: "$3000".
        upgradeBtnText->SetStringIDText("staff-ui-upgrade-btn",
                                        {{"{price}", "$" + FloatText(next->upgradePrice.BuyPrice())}});
    } else {
        upgradeBtn->GetEntity()->SetActive(false);
        upgradeBtnLockedPanel->SetActive(true);
        if (next) {
            upgradeBtnReqDescText->SetStringIDText("blueprint-unlock-req-lvl",
                                                   {{"{level}", std::to_string(next->laundryRankRequirement)}});
        }
    }
    upgradeArrow->SetActive(true);
    // Both columns are switched on explicitly, as a panel may have been hidden before this
    // refresh.
    currentLevelUpgradeGrid.panel->SetActive(true);
    nextLevelUpgradeGrid.panel->SetActive(true);
    nextLevelUpgradeGrid.SetUI(index + 2, service->GetUpgradeTierStat(index + 1));
}

void DeliveryLaundryPcUiScreen::ClickUpgradeFeature() {
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing();
    // The motorbike must not change under an order.
    if (!service || !service->Staff() || !service->Staff()->IsReadyToReceiveOrder())
        return ShowForcedNotice("popup-atas-cant-upgrade-delivery-while-in-order");
    if (!feature || feature->IsMaxUpgrade()) return;
    const LaundryFeatureUpgradeTier* next = feature->GetNextUpgradeTier();
    if (!next) return;
    // Having exactly the price is enough: 3000 in the wallet buys an upgrade for 3000. Nothing is
    // bought at this point; the result only decides which pop-up opens.
    if (GameManager::Instance()->GetCurrency(next->upgradePrice.moneyType) >= next->upgradePrice.BuyPrice())
        return OpenConfirmPopup();
    OpenNoMoneyPopUp();
}

void DeliveryLaundryPcUiScreen::OpenConfirmPopup() {
    // Looks the tier up again, since this method is public and can be called without the checks in
    // ClickUpgradeFeature.
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    if (next) AskToBuy(next->upgradePrice, "ui-staff-confirm-popup-basic-upgrade", feature->NameID());
}

void DeliveryLaundryPcUiScreen::OnClickConfirmPurchase() {
    // A refused upgrade leaves the screen open and unchanged. After a successful one the columns
    // move up a tier before the PC is left.
    if (!LaundryUpgradeManager::Instance()->UpgradeFeature(kFeature)) return;
    RefreshUI();
    LeavePc();
}

void DeliveryLaundryPcUiScreen::OnClickCloseConfirmPopup() { _confirmPopup->CloseMenu(); }

void DeliveryLaundryPcUiScreen::OnClickCloseNoMoneyPopUp() { _noMoneyPopup->CloseMenu(); }

void DeliveryLaundryPcUiScreen::OpenNoMoneyPopUp() { _noMoneyPopup->OpenMenu(); }

} // namespace quellora
