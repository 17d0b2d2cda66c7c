// The screen manager's switches for the HUD and its widgets.
#include "engine/ui/image.h"
#include "game/core/collections.h"
#include "game/items/screen/slot_buttons.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/progression/rank/marked_laundry_challenge_hud.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/journal/marked_quest_hud.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/hud/money_hud_display_script.h"
#include "game/ui/hud/status_basket_ui_script.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/settings/control_button_entry.h"
#include "game/ui/settings/control_setup_menu.h"
#include "game/ui/tutorials/tutorial_popup_notification_hud.h"

namespace quellora {
namespace {

/// Record by record, so that of two records of one id the later one stands.
void ArrangeControls(const Entity& controls, const ControlSetupMenu::Layout& layout) {
    // Records that match no control are skipped, and a control without a record keeps what it has.
    // With records for ids 1, 2 and 1, control 1 loads the first and then the third, and ends with
    // the third.
    const auto all = controls.GetAllInChildren<ControlButtonEntry>(true);
    for (const ControlButtonSaveData& record : layout) {
        for (ControlButtonEntry* control : all) {
            if (control->ControlID == record.ControlID) control->LoadButtonData(record);
        }
    }
}

} // namespace

// The fields here go in with Value, not Required as the pause panel does in DescribeOpeners, so
// many of the switches below test a reference for null before they use it. A new switch should do
// the same.
void GameUIScreensManager::DescribeHud(Fields& fields) {
    fields.Value("hudPanel", hudPanel);
    fields.Value("mobileControls", mobileControls);
    fields.Value("topRightButtons", topRightButtons);
    fields.Value("onFootHUD", onFootHUD);
    fields.Value("onMotorHUD", onMotorHUD);
    fields.Value("statDisplayHUD", statDisplayHUD);
    fields.Value("moneyDisplayHUD", moneyDisplayHUD);
    fields.Value("hudCurrencyDisplay", hudCurrencyDisplay);
    fields.Value("tutorialNotificationHud", tutorialNotificationHud);
    fields.Value("hotbarPanel", hotbarPanel);
    fields.Value("hotbarButtons", hotbarButtons);
    fields.Value("hotbarItemNameText", hotbarItemNameText);
    fields.Value("hotbarLaundryBasketStat", hotbarLaundryBasketStat);
    fields.Value("crosshair", crosshair);
    fields.Value("canPickupCrosshair", canPickupCrosshair);
    fields.Value("cannotPickupCrosshair", cannotPickupCrosshair);
    fields.Value("itemNameText", itemNameText);
    fields.Value("itemNameAnim", itemNameAnim);
    fields.Value("pickupHoldSlider", pickupHoldSlider);
    fields.Value("crosshairLaundryBasketStatAnim", crosshairLaundryBasketStatAnim);
    fields.Value("crosshairLaundryBasketStat", crosshairLaundryBasketStat);
    fields.Value("placeUIMobile", placeUIMobile);
    fields.Value("throwUIMobile", throwUIMobile);
    fields.Value("rotationUIMobile", rotationUIMobile);
    fields.Value("pickupButtonMobile", pickupButtonMobile);
    fields.Value("punchUIMobile", punchUIMobile);
    fields.Value("mainInteractablePickableBtn", mainInteractablePickableBtn);
    fields.Value("mainInteractablePickableBtnIcon", mainInteractablePickableBtnIcon);
    fields.Value("mainInteractablePickableDefaultSprite", mainInteractablePickableDefaultSprite);
    fields.Value("secondaryInteractablePickableBtn", secondaryInteractablePickableBtn);
    fields.Value("secondaryInteractablePickableBtnIcon", secondaryInteractablePickableBtnIcon);
    fields.Value("secondaryInteractablePickableDefaultSprite", secondaryInteractablePickableDefaultSprite);
    fields.Value("holdingObjectHintPC", holdingObjectHintPC);
    fields.Value("pcHintPlace", pcHintPlace);
    fields.Value("pcHintRotate90", pcHintRotate90);
    fields.Value("pcHintThrow", pcHintThrow);
    fields.Value("pcHintMouse1Panel", pcHintMouse1Panel);
    fields.Value("pcHintMouse1Text", pcHintMouse1Text);
    fields.Value("defaultMouse1HintStringID", defaultMouse1HintStringID);
    fields.Value("pcHintMouse2", pcHintMouse2);
    fields.Value("pcHintMouse2Text", pcHintMouse2Text);
    fields.Value("defaultMouse2HintStringID", defaultMouse2HintStringID);
    fields.Value("canOpenMapInThisScene", canOpenMapInThisScene);
    fields.Value("mapKeyIndicator", mapKeyIndicator);
    // A wire cannot carry a list, so the layout is fetched.
    fields.Operation("OnControlSetupMenuChangesCallback",
                     [this] { ArrangeControls(*mobileControls, Find<ControlSetupMenu>()->SaveControl()); });
    // The lambda hands over the flag alone, so wired calls share the default source ID. Code that
    // must hold the HUD off independently of them has to pass an ID of its own.
    fields.Operation("SetHUD", [this](bool hudEnabled) { SetHUD(hudEnabled); });
    fields.Operation("SetHotbar", [this](bool hotbarEnabled) { SetHotbar(hotbarEnabled); });
}

// Both IDs arrive as data through DescribeHud, so they are checked against the language library
// here.
void GameUIScreensManager::CheckContent() {
    LanguageLibraryManager::CheckId(defaultMouse1HintStringID, *this);
    LanguageLibraryManager::CheckId(defaultMouse2HintStringID, *this);
}

// Each caller switches the HUD off under its own source ID, and the HUD returns only when no
// source still holds it off. If A and B both disable it, A's enabling changes nothing visible, and
// B's then plays the opening animation.
void GameUIScreensManager::SetHUD(bool hudEnabled, std::string_view sourceID) {
    const bool wasDisabled = IsHudDisabled();
    hudDisabledSourceList.Set(!hudEnabled, sourceID);
    // Only a change of the combined state goes further. Past this point hudEnabled agrees with the
    // new state, so it can choose the animation.
    if (IsHudDisabled() == wasDisabled) return;

    if (hudPanel) hudEnabled ? hudPanel->ButtonAnimationOpen() : hudPanel->ButtonAnimationClose();
    if (auto* notices = PopupTextManager::Existing()) {
        notices->HideAllActivePopup(!hudEnabled);
        // The flag is flipped, not assigned, so it relies on the early return above: a repeated
        // call that got this far would turn it the wrong way.
        notices->StopNotify = !notices->StopNotify;
    }
}

// The panel follows the combined state, not the argument, so enabling under one source does not
// show a hotbar that another source still holds off.
void GameUIScreensManager::SetHotbar(bool hotbarEnabled, std::string_view sourceID) {
    hotbarDisabledSourceList.Set(!hotbarEnabled, sourceID);
    Show(hotbarPanel, IsHotbarEnabled());
}

// The on-foot groups go on before the motor groups go off, so an entity listed in both ends up
// hidden.
void GameUIScreensManager::CloseMotorHudPanel() {
    for (Entity* group : onFootHUD) Show(group, true);
    for (Entity* group : onMotorHUD) Show(group, false);
}

// The two hints are switched as a pair. If either is not set, neither is touched.
void GameUIScreensManager::SetPlacePCHint(bool active) {
    if (!pcHintPlace || !pcHintRotate90) return;
    pcHintPlace->SetActive(active);
    pcHintRotate90->SetActive(active);
}

// The icon is set only while the button is being shown. An empty sprite falls back to the default,
// so that the icon of the previous object does not stay on the button.
void GameUIScreensManager::SetMainInteractablePickableBtn(bool active, const Sprite& icon) {
    Show(mainInteractablePickableBtn, active);
    if (!active || !mainInteractablePickableBtnIcon) return;
    mainInteractablePickableBtnIcon->SetSprite(icon ? icon : mainInteractablePickableDefaultSprite);
}

// Follows the rules of the main button, but with its own icon and default sprite. The two are
// independent, so hiding one leaves the other as it was.
void GameUIScreensManager::SetSecondaryInteractablePickableBtn(bool active, const Sprite& icon) {
    Show(secondaryInteractablePickableBtn, active);
    if (!active || !secondaryInteractablePickableBtnIcon) return;
    secondaryInteractablePickableBtnIcon->SetSprite(icon ? icon : secondaryInteractablePickableDefaultSprite);
}

// This always turns the panel on, whatever the ID, so passing an empty one does not hide the hint.
void GameUIScreensManager::SetMouse1HintStringID(const std::string& stringID) {
    Show(pcHintMouse1Panel, true);
    if (pcHintMouse1Text) pcHintMouse1Text->SetStringID(stringID);
}

// As for the first mouse button: the hint is shown even when there is no text reference to fill.
void GameUIScreensManager::SetMouse2HintStringID(const std::string& stringID) {
    Show(pcHintMouse2, true);
    if (pcHintMouse2Text) pcHintMouse2Text->SetStringID(stringID);
}

void GameUIScreensManager::SetHotbarItemNameText(const std::string& itemNameID) {
    if (!hotbarItemNameText) return;
    // An empty ID means that there is no name to show, so the label is cleared with a literal
    // instead of being given an ID to look up.
    if (itemNameID.empty()) return hotbarItemNameText->SetLiteral({});
    hotbarItemNameText->SetStringID(itemNameID);
}

// A null basket hides the widget, and nothing more is read from it.
void GameUIScreensManager::SetHotbarLaundryBasketStat(const LaundryBasketPickableScript* basket) {
    if (!hotbarLaundryBasketStat) return;
    hotbarLaundryBasketStat->SetActive(basket != nullptr);
    if (!basket) return;
    hotbarLaundryBasketStat->SetStatus(basket->state);
    // The weight comes from the upgrade value for this basket's size, not from the basket itself.
    // It is read once per call, so this method shows a later upgrade only when it is called again.
    const LaundryFeatureIDEnum feature = BasketFeature(static_cast<int>(basket->basketSize));
    hotbarLaundryBasketStat->SetWeight(LaundryUpgradeManager::CurrValue(feature));
}

// One pass shows the panels of this type and hides the rest, so DeactivateAllToolHUDs need not be
// called first. A type without a panel leaves them all hidden.
void GameUIScreensManager::ActivateToolHUD(ToolTypeEnum type) {
    for (auto* panel : entity->GetAllInChildren<ToolHUDContainer>(true)) panel->SetActive(panel->toolType == type);
}

void GameUIScreensManager::DeactivateAllToolHUDs() {
    for (auto* panel : entity->GetAllInChildren<ToolHUDContainer>(true)) panel->SetActive(false);
}

// Two widgets can show the marked entry, so both are cleared before one is chosen. The rank and
// daily challenge IDs go to the challenge widget, and an ordinary quest ID goes to the quest
// tracker.
void GameUIScreensManager::SetMarkedQuestHUD(const std::string& questID) {
    ClearMarkedQuestHUD();
    if (auto* challenges = Find<MarkedLaundryChallengeHUD>()) {
        using enum MarkedLaundryChallengeHUD::Type;
        if (questID == MapScreenScript::kRankChallengeID) return challenges->SetDisplay(RankChallenges);
        if (questID == MapScreenScript::kDailyChallengeID) return challenges->SetDisplay(DailyChallenges);
    }
    if (auto* tracker = Find<MarkedQuestHUD>()) {
        // The quest is set before the tracker is switched on, so that it does not appear with the
        // previous one.
        tracker->SetQuestDisplay(questID);
        tracker->SetActive(true);
    }
}

// Switches off both widgets, as the caller need not know which one is showing.
void GameUIScreensManager::ClearMarkedQuestHUD() {
    if (auto* tracker = Find<MarkedQuestHUD>()) tracker->SetActive(false);
    if (auto* challenges = Find<MarkedLaundryChallengeHUD>()) challenges->SetActive(false);
}

} // namespace quellora
