#include "game/businesses/carpets/app_carpet_cleaning.h"

#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(AppCarpetCleaning);

void AppCarpetCleaning::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Required("featureID", featureID);
    fields.Required("featureName", featureName);
    fields.Required("featureDesc", featureDesc);
    fields.Required("featureImg", featureImg);
    fields.Required("upgradeBtn", upgradeBtn);
    fields.Required("upgradeBtnText", upgradeBtnText);
    fields.Required("maxUpgradeIndicator", maxUpgradeIndicator);
    fields.Required("upgradeBtnLockedPanel", upgradeBtnLockedPanel);
    fields.Required("upgradeBtnReqDescText", upgradeBtnReqDescText);
    fields.Required("basicUpgradeGridLeft", basicUpgradeGridLeft);
    fields.Required("basicUpgradeArrow", basicUpgradeArrow);
    fields.Required("basicUpgradeGridRight", basicUpgradeGridRight);
    fields.Operation("OnClickUpgrade", [this] { ClickUpgradeFeature(featureID); });
    fields.Operation("ConfirmPurchase", &AppCarpetCleaning::ConfirmPurchase);
}

void AppCarpetCleaning::RefreshUI() {
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID);
    if (!feature) return;
    featureName->SetStringID(feature->NameID());
    featureDesc->SetStringID(feature->featureDescStringID);
    featureImg->SetSprite(feature->featureIcon);
    upgradeBtnLockedPanel->SetActive(false);
    const LaundryFeatureUpgradeTier* current = feature->GetCurrUpgradeTier();
    const auto show = [](const BasicUpgradeUIGrid& grid, int level, const LaundryFeatureUpgradeTier* tier) {
        if (tier) grid.SetUI(level, tier->tierDescStringID, tier->genericValue);
    };
    const auto hideNext = [this] {
        basicUpgradeArrow->SetActive(false);
        basicUpgradeGridRight.gridPanel->SetActive(false);
    };
    if (!feature->isUnlocked) {
        upgradeBtn->SetActive(false);
        maxUpgradeIndicator->SetActive(false);
        // A locked feature shows the tier that unlocking gives, numbered as the first one bought.
        show(basicUpgradeGridLeft, feature->currTier + 1, current);
        return hideNext();
    }
    show(basicUpgradeGridLeft, feature->currTier, current);
    const LaundryFeatureUpgradeTier* next = feature->IsMaxUpgrade() ? nullptr : feature->GetNextUpgradeTier();
    if (!next) {
        upgradeBtn->SetActive(false);
        maxUpgradeIndicator->SetActive(true);
        return hideNext();
    }
    basicUpgradeArrow->SetActive(true);
    basicUpgradeGridRight.gridPanel->SetActive(true);
    show(basicUpgradeGridRight, feature->currTier + 1, next);
    maxUpgradeIndicator->SetActive(false);
    const bool isRankMet = next->IsLevelRequirementMet();
    upgradeBtn->SetActive(isRankMet);
    if (isRankMet) {
        upgradeBtnText->SetStringIDText("staff-ui-upgrade-btn",
                                        {{"{price}", "$" + FloatText(next->upgradePrice.BuyPrice())}});
        return;
    }
    upgradeBtnLockedPanel->SetActive(true);
    upgradeBtnReqDescText->SetStringIDText("blueprint-unlock-req-lvl",
                                           {{"{level}", std::to_string(next->laundryRankRequirement)}});
}

void AppCarpetCleaning::ClickUpgradeFeature(LaundryFeatureIDEnum id) {
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(id);
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    if (!next || feature->IsMaxUpgrade()) return;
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
    if (next) AskToBuy(next->upgradePrice, "ui-staff-confirm-popup-basic-upgrade", feature->NameID());
}

void AppCarpetCleaning::ConfirmPurchase() {
    if (!LaundryUpgradeManager::Instance()->UpgradeFeature(featureID)) return;
    RefreshUI();
    LeavePc();
}

} // namespace quellora
