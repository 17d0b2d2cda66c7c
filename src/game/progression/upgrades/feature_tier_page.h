#pragma once

#include "game/progression/upgrades/upgrade_containers.h"
#include "game/ui/widgets/basic_upgrade_ui_grid.h"

namespace quellora {

class Image;
class UnlockRequirementsPanel;

/// A business's feature as a page of its own app: the tier that it has, the next one with its price or the rank that
/// it waits for, and what a locked feature still needs. Its layout is `progression/upgrades/tier_page`.
struct FeatureTierPage {
    void Describe(Fields& fields);
    void RefreshUI(const LaundryUpgradeFeatureContainer& feature) const;

    Ref<LanguageText> featureName;
    Ref<LanguageText> featureDesc;
    Ref<Image> featureImg;
    Ref<Entity> upgradeBtn;
    Ref<LanguageText> upgradeBtnText;
    Ref<Entity> maxUpgradeIndicator;
    Ref<Entity> upgradeBtnLockedPanel;
    Ref<LanguageText> upgradeBtnReqDescText;
    BasicUpgradeUIGrid basicUpgradeGridLeft;
    Ref<Entity> basicUpgradeArrow;
    BasicUpgradeUIGrid basicUpgradeGridRight;
    /// Without one, a locked feature shows only its first tier.
    Ref<UnlockRequirementsPanel> lockedPanel;
};

} // namespace quellora
