#pragma once

#include "game/progression/upgrades/feature_tier_page.h"
#include "game/ui/screens/pc_app_screen.h"

namespace quellora {

/// The PC's app of the shoe corner: its tier, the next, and the purchase that replaces both machines.
class AppShoeCleaning final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void RefreshUI();
    void ClickUpgradeFeature(int featureID);
    /// Refused while a shoe customer is in the shop.
    void OpenConfirmPopup();
    void CloseConfirmPopup() { _confirmPopup->CloseMenu(); }
    void OpenNoMoneyPopUp() { _noMoneyPopup->OpenMenu(); }
    void CloseNoMoneyPopUp() { _noMoneyPopup->CloseMenu(); }
    void ConfirmPurchase();
    /// Closes the PC too.
    void CloseUI() override;

    LaundryFeatureIDEnum featureID = LaundryFeatureIDEnum::ShoeCleaning;
    FeatureTierPage page;

private:
    void Initialize() override { RefreshUI(); }
    void OnClickUpgrade() { ClickUpgradeFeature(static_cast<int>(featureID)); }
};

} // namespace quellora
