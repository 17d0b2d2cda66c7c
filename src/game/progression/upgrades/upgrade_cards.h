/*
 * Declares the cards through which the player unlocks rooms and features and raises a feature's
 * tier. The blueprint base owns the widgets and the selection state, while a room or feature card
 * adds its ID and overrides RefreshUI and OnClickBuy. The cards name their subject by enum ID and
 * hold no container of their own. Locked cards point to an UnlockRequirementsPanel, which is
 * filled from the LaundryUnlockable part that rooms and features share.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/ui/widgets/basic_upgrade_ui_grid.h"

namespace quellora {

class Button;
class Image;

/// What stands between the player and a locked room or feature. Its template is `progression/upgrades/requirements`.
class UnlockRequirementsPanel final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const LaundryUnlockable& unlockable);

private:
    struct UnlockReqGrid {
        void Describe(Fields& fields);

        Ref<Entity> gridPanel;
        Ref<Entity> checkmark;
        Ref<LanguageText> reqDescText;
    };

    UnlockReqGrid rankLine;
    UnlockReqGrid roomsLine;
    Ref<Entity> comingSoonText;
};

/// A card of the blueprint app.
class BlueprintUIGrid : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void RefreshUI() = 0;
    void SetSelected(bool selected);

protected:
    // The two string IDs come separately because LaundryUnlockable has neither: NameID and the
    // description string belong to the room and feature containers derived from it.
    void Show(const LaundryUnlockable& unlockable, const std::string& nameID, const std::string& descID);
    virtual void OnClickBuy() = 0;

    Ref<Image> featureImg;

private:
    void Select();

    Ref<LanguageText> nameText;
    Ref<LanguageText> descText;
    Ref<Entity> selectedIndicator;
    std::vector<Ref<Entity>> objectsToActivateWhenSelected;
    std::vector<Ref<Entity>> objectsToDeactivateWhenBought;
    Ref<Button> buyBtn;
    Ref<LanguageText> buyBtnText;
    Ref<Entity> unlockedIndicator;
    Ref<UnlockRequirementsPanel> lockedPanel;
};

class BlueprintUIRoomGrid final : public BlueprintUIGrid {
public:
    void Describe(Fields& fields) override;
    void RefreshUI() override;

private:
    void OnClickBuy() override;

    LaundryRoomIDEnum roomID{};
};

class BlueprintUIFeatureGrid final : public BlueprintUIGrid {
public:
    void Describe(Fields& fields) override;
    void RefreshUI() override;

private:
    void OnClickBuy() override;

    // Value-initialised to enumerator 0, which is MiniShop, a real feature; no value of this enum
    // means "none".
    LaundryFeatureIDEnum featureID{};
};

/// A card of the equipment app: a feature's tier, and the next one with its price.
class LaundryItemUpgradeUiGrid final : public Component {
public:
    void Describe(Fields& fields) override;
    void RefreshUI();

private:
    // Takes a reference, so a next tier must exist. GetNextUpgradeTier gives null at the last
    // tier, and that case has to be settled before the call.
    void ShowOffer(const LaundryFeatureUpgradeTier& next);
    void OnClickUpgrade();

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
    Ref<UnlockRequirementsPanel> lockedPanel;
};

/// Shows a feature's current tier outside the apps.
class HoverableLaundryFeatureStat final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetDisplay();

private:
    LaundryFeatureIDEnum featureID{};
    BasicUpgradeUIGrid featureStat;
};

} // namespace quellora
