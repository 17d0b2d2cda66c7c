/*
 * Fills a page that shows one feature, taking all it displays from the container passed to
 * RefreshUI. An unlocked feature is drawn in one of three ways: at its last tier, with the next
 * tier on sale, or with the next tier waiting for a rank; a locked one takes a path of its own and
 * returns early. Nothing here charges or changes the feature, so RefreshUI has to run again after
 * a purchase for the page to follow.
 */
#include "game/progression/upgrades/feature_tier_page.h"

#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "game/progression/upgrades/upgrade_cards.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

void FeatureTierPage::Describe(Fields& fields) {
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
    // Read with Value rather than Required because a page may lack this panel; RefreshUI tests it
    // for null before each use.
    fields.Value("lockedPanel", lockedPanel);
}

void FeatureTierPage::RefreshUI(const LaundryUpgradeFeatureContainer& feature) const {
    const auto show = [](const BasicUpgradeUIGrid& grid, int level, const LaundryFeatureUpgradeTier* tier) {
        // A null tier leaves the grid's old text in place, so the right grid is hidden further
        // down when there is no next tier.
        if (tier) grid.SetUI(level, tier->tierDescStringID, tier->genericValue);
    };
    featureName->SetStringID(feature.NameID());
    featureDesc->SetStringID(feature.featureDescStringID);
    featureImg->SetSprite(feature.featureIcon);
    // Turned off first because only the last branch turns it on again, and the paths for a locked
    // feature and for the last tier return before that branch.
    upgradeBtnLockedPanel->SetActive(false);
    if (lockedPanel) lockedPanel->SetActive(!feature.isUnlocked);

    if (!feature.isUnlocked) {
        upgradeBtn->SetActive(false);
        maxUpgradeIndicator->SetActive(false);
        // Before the first tier is bought, the one that unlocking brings.
        show(basicUpgradeGridLeft, feature.currTier + 1, feature.GetTier(std::max(feature.currTier, 0)));
        basicUpgradeArrow->SetActive(false);
        basicUpgradeGridRight.gridPanel->SetActive(false);
        if (lockedPanel) lockedPanel->Show(feature);
        return;
    }
    show(basicUpgradeGridLeft, feature.currTier, feature.GetCurrUpgradeTier());
    const LaundryFeatureUpgradeTier* next = feature.GetNextUpgradeTier();
    basicUpgradeArrow->SetActive(next);
    basicUpgradeGridRight.gridPanel->SetActive(next);
    maxUpgradeIndicator->SetActive(!next);
    upgradeBtn->SetActive(next && next->IsLevelRequirementMet());
    if (!next) return;
    show(basicUpgradeGridRight, feature.currTier + 1, next);
    if (next->IsLevelRequirementMet()) {
        // A plain number, unlike the wallet's form: "$1400".
        upgradeBtnText->SetStringIDText("staff-ui-upgrade-btn",
                                        {{"{price}", "$" + FloatText(next->upgradePrice.BuyPrice())}});
    } else {
        upgradeBtnLockedPanel->SetActive(true);
        upgradeBtnReqDescText->SetStringIDText("blueprint-unlock-req-lvl",
                                               {{"{level}", std::to_string(next->laundryRankRequirement)}});
    }
}

} // namespace quellora
