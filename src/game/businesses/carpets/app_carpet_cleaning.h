#pragma once

#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/basic_upgrade_ui_grid.h"

namespace quellora {

class Image;
class LanguageText;
enum class LaundryFeatureIDEnum;

/// The PC's page of the carpet room: its tier and the next side by side, and the next one to buy, which changes
/// the power washer that stands in the room. Refused while a carpet customer is about.
class AppCarpetCleaning final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void RefreshUI();
    void ClickUpgradeFeature(LaundryFeatureIDEnum id);
    void OpenConfirmPopup();
    void ConfirmPurchase();

private:
    void Initialize() override { RefreshUI(); }

    LaundryFeatureIDEnum featureID{};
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
};

} // namespace quellora
