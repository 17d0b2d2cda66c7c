/*
 * Draws the cards of the upgrade apps and the panel that lists what a locked thing still needs.
 * RefreshUI reads the container from LaundryUpgradeManager and sets texts, buttons and panels from
 * it; a click goes the other way, up to the app that the card stands under, which does the asking
 * and buying. Cards hold only an id and no state of the upgrade, so they show old data until they
 * are refreshed. Room and feature cards share BlueprintUIGrid::Show, while the card for tiers has
 * its own layout.
 */
#include "game/progression/upgrades/upgrade_cards.h"

#include "engine/base/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_apps.h"

namespace quellora {
namespace {

// A rank equal to maxTier can still be reached: with a maxTier of 10, rank 10 gives false and rank
// 11 gives true.
bool IsComingSoon(int rank) { return rank > LaundryTierSystem::Instance()->maxTier; }

void ShowRank(LanguageText& text, int rank) {
    text.SetStringIDText("blueprint-unlock-req-lvl", {{"{level}", std::to_string(rank)}});
}

// The index doubles as the level shown, so index 2 appears as level 2. Without such a tier the
// grid keeps its old content, and the caller has to hide it where that matters.
void ShowTier(const BasicUpgradeUIGrid& grid, const LaundryUpgradeFeatureContainer& feature, int index) {
    const LaundryFeatureUpgradeTier* tier = feature.GetTier(index);
    if (tier) grid.SetUI(index, tier->tierDescStringID, tier->genericValue);
}

} // namespace

REGISTER_COMPONENT(UnlockRequirementsPanel);
REGISTER_COMPONENT(BlueprintUIRoomGrid);
REGISTER_COMPONENT(BlueprintUIFeatureGrid);
REGISTER_COMPONENT(LaundryItemUpgradeUiGrid);
REGISTER_COMPONENT(HoverableLaundryFeatureStat);

void UnlockRequirementsPanel::UnlockReqGrid::Describe(Fields& fields) {
    fields.Required("gridPanel", gridPanel);
    fields.Required("checkmark", checkmark);
    fields.Required("reqDescText", reqDescText);
}

void UnlockRequirementsPanel::Describe(Fields& fields) {
    fields.Required("rankLine", rankLine);
    fields.Required("roomsLine", roomsLine);
    fields.Required("comingSoonText", comingSoonText);
}

// Makes the panel visible itself, so callers hide it first and call this only when something is
// missing. A rank that cannot be reached yet replaces both lines with the coming-soon text.
void UnlockRequirementsPanel::Show(const LaundryUnlockable& unlockable) {
    SetActive(true);
    const bool comingSoon = IsComingSoon(unlockable.laundryRankRequirement);
    comingSoonText->SetActive(comingSoon);

    rankLine.gridPanel->SetActive(!comingSoon);
    rankLine.checkmark->SetActive(unlockable.IsLevelRequirementMet());
    ShowRank(*rankLine.reqDescText, unlockable.laundryRankRequirement);

    // Hidden for a thing that requires no rooms, where the line would have nothing to say.
    roomsLine.gridPanel->SetActive(!comingSoon && !unlockable.requiredRoomsUnlockedToUnlock.empty());
    roomsLine.checkmark->SetActive(unlockable.IsRequiredRoomsUnlocked());
    roomsLine.reqDescText->SetStringID(unlockable.reqRoomsUnlockedDescStringID);
}

void BlueprintUIGrid::Describe(Fields& fields) {
    fields.Required("nameText", nameText);
    fields.Required("descText", descText);
    fields.Value("featureImg", featureImg);
    fields.Required("selectedIndicator", selectedIndicator);
    fields.Value("objectsToActivateWhenSelected", objectsToActivateWhenSelected);
    fields.Value("objectsToDeactivateWhenBought", objectsToDeactivateWhenBought);
    fields.Required("buyBtn", buyBtn);
    fields.Required("buyBtnText", buyBtnText);
    fields.Required("unlockedIndicator", unlockedIndicator);
    fields.Required("lockedPanel", lockedPanel);
    fields.Operation("Select", &BlueprintUIGrid::Select);
    fields.Operation("OnClickBuy", &BlueprintUIGrid::OnClickBuy);
}

// Goes through the app rather than calling SetSelected, because the app also has to deselect the
// other cards. The card must stand below that app's entity.
void BlueprintUIGrid::Select() { GetInParent<LaundryUpgradeBlueprintUiScript>()->SelectCard(this); }

void BlueprintUIGrid::SetSelected(bool selected) {
    selectedIndicator->SetActive(selected);
    for (Entity* object : objectsToActivateWhenSelected) object->SetActive(selected);
}

// Resets the selection and the locked panel first, so a refresh never leaves them as an earlier
// state had them. An unlocked thing returns before the price is written, since its button is
// hidden.
void BlueprintUIGrid::Show(const LaundryUnlockable& unlockable, const std::string& nameID, const std::string& descID) {
    nameText->SetStringID(nameID);
    descText->SetStringID(descID);
    SetSelected(false);
    lockedPanel->SetActive(false);
    unlockedIndicator->SetActive(unlockable.isUnlocked);
    buyBtn->SetActive(!unlockable.isUnlocked);
    if (unlockable.isUnlocked) {
        for (Entity* object : objectsToDeactivateWhenBought) object->SetActive(false);
        return;
    }

    const ItemPrice& price = unlockable.unlockPrice;
    buyBtnText->SetStringIDText(
        "blueprint-unlock-btn",
        {{"{price}", GameManager::Instance()->GetFormattedCurrency(price.moneyType, price.BuyPrice())}});
    // This is where readiness is enforced for the player: UnlockRoom and UnlockFeature only charge
    // the price, so a button left active here would sell a thing whose rank or rooms are missing.
    buyBtn->SetInteractable(unlockable.IsReadyToUnlock());
    if (!unlockable.IsReadyToUnlock()) lockedPanel->Show(unlockable);
}

void BlueprintUIRoomGrid::Describe(Fields& fields) {
    BlueprintUIGrid::Describe(fields);
    fields.Required("roomID", roomID);
}

void BlueprintUIRoomGrid::RefreshUI() {
    // With an id that the table lacks, the card stays as its layout made it.
    if (const auto* room = LaundryUpgradeManager::Instance()->GetRoom(roomID))
        Show(*room, room->NameID(), room->roomDescStringID);
}

void BlueprintUIRoomGrid::OnClickBuy() { GetInParent<LaundryUpgradeBlueprintUiScript>()->ClickUnlockRoom(roomID); }

void BlueprintUIFeatureGrid::Describe(Fields& fields) {
    BlueprintUIGrid::Describe(fields);
    fields.Required("featureID", featureID);
}

void BlueprintUIFeatureGrid::RefreshUI() {
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID);
    if (!feature) return;
    // The image is optional in BlueprintUIGrid::Describe, hence the test.
    if (featureImg) featureImg->SetSprite(feature->featureIcon);
    Show(*feature, feature->NameID(), feature->featureDescStringID);
}

void BlueprintUIFeatureGrid::OnClickBuy() {
    GetInParent<LaundryUpgradeBlueprintUiScript>()->ClickUnlockFeature(featureID);
}

void LaundryItemUpgradeUiGrid::Describe(Fields& fields) {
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
    fields.Required("lockedPanel", lockedPanel);
    fields.Operation("OnClickUpgrade", &LaundryItemUpgradeUiGrid::OnClickUpgrade);
}

// A locked feature shows its current tier and the locked panel; an unlocked one shows the upgrade
// button, the rank it waits for or the sign for the last tier.
void LaundryItemUpgradeUiGrid::RefreshUI() {
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID);
    if (!feature) return;
    featureName->SetStringID(feature->NameID());
    featureDesc->SetStringID(feature->featureDescStringID);
    featureImg->SetSprite(feature->featureIcon);
    ShowTier(basicUpgradeGridLeft, *feature, feature->currTier);
    ShowTier(basicUpgradeGridRight, *feature, feature->currTier + 1);

    // Null both for a locked feature and at the last tier, which turns off the arrow, the right
    // grid, the button and the rank panel together. The sign for the last tier therefore has to
    // test isUnlocked itself.
    const LaundryFeatureUpgradeTier* next = feature->isUnlocked ? feature->GetNextUpgradeTier() : nullptr;
    basicUpgradeArrow->SetActive(next);
    basicUpgradeGridRight.gridPanel->SetActive(next);
    maxUpgradeIndicator->SetActive(feature->isUnlocked && feature->IsMaxUpgrade());
    upgradeBtn->SetActive(next && next->IsLevelRequirementMet());
    upgradeBtnLockedPanel->SetActive(next && !next->IsLevelRequirementMet());
    // Hidden before the last line, where Show turns it on again for a locked feature.
    lockedPanel->SetActive(false);
    if (next) ShowOffer(*next);
    if (!feature->isUnlocked) lockedPanel->Show(*feature);
}

// Fills the texts of both the button and the rank panel; RefreshUI has already decided which of
// the two is visible.
void LaundryItemUpgradeUiGrid::ShowOffer(const LaundryFeatureUpgradeTier& next) {
    // A plain number, unlike the wallet's form: "$1400".
    upgradeBtnText->SetStringIDText("staff-ui-upgrade-btn",
                                    {{"{price}", "$" + FloatText(next.upgradePrice.BuyPrice())}});
    // A rank above maxTier cannot be reached yet, so its number is not shown.
    if (IsComingSoon(next.laundryRankRequirement)) return upgradeBtnReqDescText->SetStringID("coming-soon");
    ShowRank(*upgradeBtnReqDescText, next.laundryRankRequirement);
}

void LaundryItemUpgradeUiGrid::OnClickUpgrade() {
    GetInParent<LaundryItemUpgradeUiScreen>()->ClickUpgradeFeature(featureID);
}

void HoverableLaundryFeatureStat::Describe(Fields& fields) {
    fields.Required("featureID", featureID);
    fields.Required("featureStat", featureStat);
    fields.Operation("SetDisplay", &HoverableLaundryFeatureStat::SetDisplay);
}

// Reads the tier at the moment of the call, so it has to be called again to show a later upgrade.
void HoverableLaundryFeatureStat::SetDisplay() {
    if (const auto* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID))
        ShowTier(featureStat, *feature, feature->currTier);
}

} // namespace quellora
