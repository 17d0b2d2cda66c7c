/*
 * Runs the PC desktop: it opens and closes the screen, remembers the app in front, and keeps the
 * shop status, bills and delivery icon up to date. Changes reach it in two ways, through RefreshUI
 * when the menu opens and through events from the laundry and delivery managers, which OnStart
 * hooks up once the game is initialized. The app in front decides where the back button goes.
 * Tutorial progress decides whether some of the actions are refused.
 */
#include "game/phone/pc/pc_op_screen.h"

#include "game/core/audio/button_with_sound.h"
#include "game/core/game_manager.h"
#include "game/items/tools/quest_tutorial_upgrade_tool_scene_instance.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/pc/app_delivery_tracker.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/bills/laundry_bills_ui_screen.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

// Shows the refusal itself, so a caller only has to stop when this returns true.
bool RefusedInTutorial() {
    if (!QuestManager::InTutorial()) return false;
    ShowRefusal("finish-tutorial-first");
    return true;
}

} // namespace

REGISTER_COMPONENT(PcOpScreen);

void PcOpScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("worldPCCanvas", worldPCCanvas);
    fields.Value("activeOnStatusWarnetOpen", activeOnStatusWarnetOpen);
    fields.Required("laundryBillUIScreen", laundryBillUIScreen);
    fields.Value("matiListrikScreen", matiListrikScreen);
    fields.Value("disableOnLootbox", disableOnLootbox);
    fields.Required("appTracker", appTracker);
    fields.Required("appTrackerButton", appTrackerButton);
    fields.Value("immersiveAds", immersiveAds);
    fields.Required("btnSound", btnSound);
    fields.Value("OnOpenPC", OnOpenPC);
    fields.Operation("OnClickToggleWarnetOpenStatus", &PcOpScreen::OnClickToggleWarnetOpenStatus);
    fields.Operation("SetMatiListrik", &PcOpScreen::SetMatiListrik);
    fields.Operation("SetScreenAsPC", &PcOpScreen::SetScreenAsPC);
    fields.Operation("DisableExit", &PcOpScreen::DisableExit);
    fields.Operation("OpenPhotoMode", &PcOpScreen::OpenPhotoMode);
    fields.Operation("ClosePhotoMode", &PcOpScreen::ClosePhotoMode);
    fields.Operation("OpenToolsAppProgressQuest", &PcOpScreen::OpenToolsAppProgressQuest);
    fields.Operation("SetToWorldCanvas", &PcOpScreen::SetToWorldCanvas);
}

void PcOpScreen::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] {
        // The game goes on behind the desktop, so the shop may close while it is up.
        if (auto* laundry = LaundryManager::Existing())
            laundry->OnLaundryOpenStatusChanged.Add(this, [this] { RefreshWarnetOpenStatus(); });
        DeliverySystem* deliveries = DeliverySystem::Existing();
        // Only the icon's updates follow, so leaving here loses nothing else; anything added below
        // would be skipped too when there is no delivery system.
        if (!deliveries) return;
        for (auto* event : {&deliveries->onOrderArrived, &deliveries->onOrderPickUp, &deliveries->onOrderDelivery})
            event->Add(this, [this] { appTrackerButton->UpdateStatus(); });
        // The events report later changes only, so orders already present are counted once by
        // hand.
        appTrackerButton->UpdateStatus();
    });
}

void PcOpScreen::OpenMenu() {
    SetActive(true);
    RefreshUI();
}

void PcOpScreen::CloseMenu() {
    SetActive(false);
    TovanelAdsManager::Instance()->ShowBanner();
}

// An open app gets the back press first; the desktop closes only when there is none.
void PcOpScreen::BackBtnPressed() { currOpenApp ? currOpenApp->BackBtnPressed() : CloseUI(); }

void PcOpScreen::RefreshUI() {
    RefreshWarnetOpenStatus();
    laundryBillUIScreen->RefreshBillsUI();
    // A closed tracker is left alone, while the icon sits on the desktop and is updated either
    // way.
    if (appTracker->IsOpen()) appTracker->UpdateTrackingStatus();
    appTrackerButton->UpdateStatus();
}

// Only records the app and hides the ads; the app itself is not opened from here. There is a
// single slot, so a second call replaces the first app.
void PcOpScreen::OpenApp(IUIScreen* app) {
    currOpenApp = app;
    if (immersiveAds) immersiveAds->SetActive(false);
}

void PcOpScreen::CloseApp() {
    // With the slot empty, the next back press closes the desktop.
    currOpenApp = nullptr;
    if (immersiveAds) immersiveAds->SetActive(true);
}

void PcOpScreen::RefreshWarnetOpenStatus() {
    activeOnStatusWarnetOpen.ActivateDeactivateObjects(LaundryManager::IsShopOpen());
}

void PcOpScreen::OnClickToggleWarnetOpenStatus() {
    if (!RefusedInTutorial()) RefreshWarnetOpenStatus();
}

// The flag is kept even while isPCOpen is false. A cut reported then leaves the screen as it is,
// and the next SetScreenAsPC call applies it.
void PcOpScreen::SetMatiListrik(bool isCut) {
    isMatiListrik = isCut;
    if (matiListrikScreen && isPCOpen) matiListrikScreen->SetActive(isCut);
}

void PcOpScreen::SetScreenAsPC(bool state) {
    isPCOpen = state;
    OnOpenPC.Invoke(state);
    if (matiListrikScreen) matiListrikScreen->SetActive(isMatiListrik);
}

// A true state blocks the exit, hence the inversions: the button and the listed objects are on
// only while leaving is allowed.
void PcOpScreen::DisableExit(bool state) {
    btnSound->SetInteractable(!state);
    SetAllActive(disableOnLootbox, !state);
}

void PcOpScreen::OpenPhotoMode() {
    if (RefusedInTutorial()) return;
    // The desktop is closed first so that it does not stay up during photo mode.
    CloseUI();
    GameUIScreensManager::Instance()->OpenPhotoMode();
}

void PcOpScreen::OpenToolsAppProgressQuest() {
    // The lesson fits one window: after tutorial-pc-3 is claimed and before
    // tutorial-upgrade-tools-1 is.
    if (!QuestManager::IsClaimed("tutorial-pc-3") || QuestManager::IsClaimed("tutorial-upgrade-tools-1")) return;
    // The pop-up below is shown even when no lesson instance is found.
    if (auto* lesson = QuestTutorialUpgradeToolSceneInstance::AtStep(1)) lesson->OpenPcProgressQ1();
    ShowTutorial(OneTimePopUpTypeEnum::TutorialUpgradeTools, {}, {}, true);
}

void PcOpScreen::SetToWorldCanvas() {
    // Having no rectangle of its own, it fills its new parent.
    entity->SetParent(worldPCCanvas, false);
    // Position and scale are reset so that nothing of the placement under the old parent carries
    // over.
    entity->SetLocalPosition(Vec3(0));
    entity->SetLocalScale(Vec3(1));
}

} // namespace quellora
