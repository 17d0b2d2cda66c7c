#pragma once

#include "game/progression/upgrades/feature_tier_page.h"
#include "game/ui/screens/pc_app_screen.h"

namespace quellora {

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
    FeatureTierPage page;
};

} // namespace quellora
