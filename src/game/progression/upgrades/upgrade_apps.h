#pragma once

#include "game/progression/upgrades/upgrade_containers.h"
#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {

class BlueprintUIGrid;

/// The PC's app for unlocking rooms and features. Its cards are whichever stand below it.
class LaundryUpgradeBlueprintUiScript final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void SwitchTab(int index);
    void NextPrevTab(bool isNext) { SwitchTab(tabs.Neighbour(isNext ? 1 : -1)); }
    /// Null selects none.
    void SelectCard(const BlueprintUIGrid* selected);
    void ClickUnlockRoom(LaundryRoomIDEnum roomID);
    void ClickUnlockFeature(LaundryFeatureIDEnum featureID);
    /// Confirms the pending purchase.
    void OnClickBuy();
    void ResetCurrentRoom();

private:
    void Initialize() override;
    void OnUpdate() override;

    TabStrip tabs;
    std::optional<LaundryRoomIDEnum> currentRoom;
    std::optional<LaundryFeatureIDEnum> currentFeature;
};

/// The PC's app for buying the next tier of the shop's equipment.
class LaundryItemUpgradeUiScreen final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void ClickUpgradeFeature(LaundryFeatureIDEnum featureID);
    /// Confirms the pending purchase.
    void OnClickBuy();

private:
    void Initialize() override;

    std::optional<LaundryFeatureIDEnum> currentFeature;
};

} // namespace quellora
