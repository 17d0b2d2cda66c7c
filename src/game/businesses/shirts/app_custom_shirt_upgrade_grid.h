#pragma once

#include "game/phone/shops/shop_app.h"
#include "game/progression/upgrades/feature_tier_page.h"

namespace quellora {

/// The printing supplies shop's upgrade tab: the printing room's tier and the next printer.
class AppCustomShirtUpgradeGrid final : public ShopUpgradePage {
public:
    void Describe(Fields& fields) override;

    LaundryFeatureIDEnum Feature() const override { return featureID; }
    void RefreshUI(ShopApp& app) override;
    /// Refused while a shirt customer is in the shop.
    bool CanUpgradeNow() const override;

    LaundryFeatureIDEnum featureID = LaundryFeatureIDEnum::PrintingBaju;
    FeatureTierPage page;

private:
    void OnClickUpgrade();

    Ref<ShopApp> blueprint;
};

} // namespace quellora
