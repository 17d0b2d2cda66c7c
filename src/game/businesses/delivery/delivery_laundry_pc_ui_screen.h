#pragma once

#include "game/ui/screens/pc_app_screen.h"

namespace quellora {

class Button;
class DeliveryLaundryUiStatusPanel;
class Icon;
class Label;
struct DeliveryLaundryUpgradeTier;
struct LaundryUpgradeFeatureContainer;

/// The delivery service's app on the PC: the current order's status, the motorbike's tier beside the next one, and
/// the next one to buy, which is refused while the driver is out.
class DeliveryLaundryPcUiScreen final : public PcAppScreen {
public:
    /// One column of the tiers.
    struct DeliveryLaundryUpgradeGrid {
        void Describe(Fields& fields);
        /// Only the level's text for a tier outside the table.
        void SetUI(int level, const DeliveryLaundryUpgradeTier* tier);

        Ref<Entity> panel;
        Ref<LanguageText> levelText;
        Ref<Label> priceText;
        Ref<Label> basketText;
        Ref<Label> speedText;
    };

    void Describe(Fields& fields) override;

    void RefreshUI();
    void ClickUpgradeFeature();
    void OpenConfirmPopup();
    void OnClickConfirmPurchase();
    void OnClickCloseConfirmPopup();
    void OnClickCloseNoMoneyPopUp();
    void OpenNoMoneyPopUp();

private:
    void Initialize() override;
    void OnUpdate() override;

    Ref<DeliveryLaundryUiStatusPanel> statusPanel;
    Ref<Icon> currLevelMotorIcon;
    DeliveryLaundryUpgradeGrid currentLevelUpgradeGrid;
    DeliveryLaundryUpgradeGrid nextLevelUpgradeGrid;
    Ref<Entity> upgradeArrow;
    Ref<Entity> maxUpgradeIndicator;
    Ref<Entity> upgradeBtnLockedPanel;
    Ref<Button> upgradeBtn;
    Ref<LanguageText> upgradeBtnText;
    Ref<LanguageText> upgradeBtnReqDescText;
    const LaundryUpgradeFeatureContainer* feature = nullptr;
};

} // namespace quellora
