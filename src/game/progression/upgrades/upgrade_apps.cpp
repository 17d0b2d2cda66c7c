/*
 * Runs two PC apps that sell upgrades, both in two steps. A click on a card notes the id as
 * pending and asks for confirmation; OnClickBuy then passes that id to LaundryUpgradeManager,
 * which charges and applies it, and the app leaves the PC if that succeeded. The cards draw
 * themselves and are refreshed when the app is initialized.
 */
#include "game/progression/upgrades/upgrade_apps.h"

#include "game/core/audio/audio_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_cards.h"

namespace quellora {

REGISTER_COMPONENT(LaundryUpgradeBlueprintUiScript);
REGISTER_COMPONENT(LaundryItemUpgradeUiScreen);

void LaundryUpgradeBlueprintUiScript::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Operation("SwitchTab", &LaundryUpgradeBlueprintUiScript::SwitchTab);
    fields.Operation("NextPrevTab", &LaundryUpgradeBlueprintUiScript::NextPrevTab);
    fields.Operation("OnClickBuy", &LaundryUpgradeBlueprintUiScript::OnClickBuy);
}

void LaundryUpgradeBlueprintUiScript::Initialize() {
    for (BlueprintUIGrid* card : entity->GetAllInChildren<BlueprintUIGrid>(true)) card->RefreshUI();
    // No tab has index -1, so the SwitchTab(0) that follows counts as a change even if the first
    // tab was selected before.
    tabs.tabSelected = -1;
    SwitchTab(0);
}

void LaundryUpgradeBlueprintUiScript::OnUpdate() {
    // A step of 0 means that no key was pressed. An open popup holds the tabs still, so the cards
    // do not change behind a question that waits for an answer.
    if (const int step = TabStrip::PressedStep(); step && !IsPopupOpen()) NextPrevTab(step > 0);
}

void LaundryUpgradeBlueprintUiScript::SwitchTab(int index) {
    if (!tabs.Switch(index)) return;
    SelectCard(nullptr);
    AudioManager::Instance()->PlaySFX("Click Select");
}

// Sets each card and not only the chosen one, which is how the previous selection is cleared.
void LaundryUpgradeBlueprintUiScript::SelectCard(const BlueprintUIGrid* selected) {
    for (BlueprintUIGrid* card : entity->GetAllInChildren<BlueprintUIGrid>(true)) card->SetSelected(card == selected);
}

void LaundryUpgradeBlueprintUiScript::ResetCurrentRoom() {
    currentRoom.reset();
    currentFeature.reset();
}

void LaundryUpgradeBlueprintUiScript::ClickUnlockRoom(LaundryRoomIDEnum roomID) {
    // At most one of the two ids may be pending, since OnClickBuy looks at the room first and
    // would buy a stale one instead of the feature.
    ResetCurrentRoom();
    const LaundryUpgradeRoomContainer* room = LaundryUpgradeManager::Instance()->GetRoom(roomID);
    if (!room) return;
    currentRoom = roomID;
    if (!AskToBuy(room->unlockPrice, "blueprint-confirm-popup", room->NameID()))
        AudioManager::Instance()->PlaySFX("Duck Fail");
}

void LaundryUpgradeBlueprintUiScript::ClickUnlockFeature(LaundryFeatureIDEnum featureID) {
    ResetCurrentRoom();
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID);
    if (!feature) return;
    currentFeature = featureID;
    AskToBuy(feature->unlockPrice, "blueprint-confirm-popup", feature->NameID());
}

void LaundryUpgradeBlueprintUiScript::OnClickBuy() {
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    // With neither id pending this is false, and nothing is bought.
    const bool bought =
        currentRoom ? upgrades.UnlockRoom(*currentRoom) : currentFeature && upgrades.UnlockFeature(*currentFeature);
    // Cleared after a failed purchase too, so another confirmation needs a new click on a card.
    ResetCurrentRoom();
    if (bought) LeavePc();
}

void LaundryItemUpgradeUiScreen::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Operation("OnClickBuy", &LaundryItemUpgradeUiScreen::OnClickBuy);
}

void LaundryItemUpgradeUiScreen::Initialize() {
    for (auto* card : entity->GetAllInChildren<LaundryItemUpgradeUiGrid>(true)) card->RefreshUI();
}

void LaundryItemUpgradeUiScreen::ClickUpgradeFeature(LaundryFeatureIDEnum featureID) {
    currentFeature = featureID;
    const LaundryUpgradeFeatureContainer* feature = LaundryUpgradeManager::Instance()->GetFeature(featureID);
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    if (next && !AskToBuy(next->upgradePrice, "ui-staff-confirm-popup-basic-upgrade", feature->NameID())) {
        AudioManager::Instance()->PlaySFX("Duck Fail");
    }
}

void LaundryItemUpgradeUiScreen::OnClickBuy() {
    // Takes the id and clears it in one step, so a second confirmation finds nothing to buy.
    const std::optional<LaundryFeatureIDEnum> pending = std::exchange(currentFeature, std::nullopt);
    if (pending && LaundryUpgradeManager::Instance()->UpgradeFeature(*pending)) LeavePc();
}

} // namespace quellora
