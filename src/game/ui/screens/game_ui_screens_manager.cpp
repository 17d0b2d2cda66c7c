/*
 * Opens and closes the current full screen together with what hangs on it: input mode, time scale,
 * pause events and an optional world camera. OpenScreen sets these up, and CloseCurrOpenedScreen
 * undoes them, at once or after the camera has travelled back. currOpenScreen and
 * currOpenScreenCamObject hold that state between the two, and GiveControlBack is the last step of
 * a full close.
 */
#include "game/ui/screens/game_ui_screens_manager.h"

#include "engine/ui/rectangle.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/screen/inventory_ui_script.h"
#include "game/items/storage/chest.h"
#include "game/phone/lootbox/exclusive_store.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/player_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/story/chapters/tutorial_ui_blocker_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/settings/settings_script.h"
#include "game/ui/tutorials/tutorial_popup_notification_hud.h"

namespace quellora {
namespace {

struct CameraBlend {
    /// The camera brain picks the blend towards a camera by its name.
    std::string_view cameraName;
    // Used on the way back, both as the blend time and as the wait before the player regains
    // control.
    float seconds;
};

CameraBlend BlendOf(CamUITweenDurEnum duration) {
    switch (duration) {
    case CamUITweenDurEnum::Tween0_5s: return {"Cam Cutscene Tween 0.5s", 0.5f};
    case CamUITweenDurEnum::Tween0_75s: return {"Cam Cutscene Tween 0.75s", 0.75f};
    case CamUITweenDurEnum::Tween1s: return {"Cam Cutscene Tween 1s", 1};
    case CamUITweenDurEnum::Tween0_3s: return {"Cam Cutscene Tween 0.3s", 0.3f};
    case CamUITweenDurEnum::Instant: return {"Cam Cutscene Cut", 0};
    case CamUITweenDurEnum::Tween0_25s: break;
    }
    // Serves Tween0_25s and also a value outside the enum.
    return {"Cam Cutscene Tween 0.25s", 0.25f};
}

// A null screen matches no name, so IsCurrent is false while nothing is open.
bool IsOfType(IUIScreen* screen, std::string_view screenType) {
    const auto* object = dynamic_cast<Object*>(screen);
    return object && object->TypeName() == screenType;
}

bool IsLockedByTutorial(IUIScreen* screen) {
    return QuestManager::InTutorial() && (IsOfType(screen, "InventoryUIScript") ||
                                          IsOfType(screen, "ToolsWheelUIScreen") || IsOfType(screen, "QuestJournal"));
}

} // namespace

REGISTER_COMPONENT(ToolHUDContainer);
REGISTER_COMPONENT(GameUIScreensManager);

void GameUIScreensManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("OnPaused", OnPaused);
    fields.Value("OnUnpaused", OnUnpaused);
    fields.Value("UIGameCanvasRect", UIGameCanvasRect);
    fields.Operation("CloseCurrOpenedScreen", &GameUIScreensManager::CloseCurrOpenedScreen);
    fields.Operation("BackBtnPressed", &GameUIScreensManager::BackBtnPressed);
    DescribeOpeners(fields);
    DescribeHud(fields);
}

void GameUIScreensManager::OnStart() {
    // These steps need the game manager to be ready; the rest of OnStart does not wait for it.
    GameManager::WaitUntilInitialize(this, [this] {
        if (auto* settings = SettingsScript::Existing()) settings->Initialize();
        if (tutorialNotificationHud) tutorialNotificationHud->RefreshNotif();
        // Its specials raise the rating from the start, not from the store's first opening.
        if (auto* exclusive = Find<ExclusiveStoreUIScript>()) exclusive->ApplyOwnedUnlocks();
    });
    Show(mobileControls, true);
    // The save may have been handed over already, and with it what is tracked.
    if (!GameManager::HasInstance() || !GameManager::Instance()->isFinishLoading) ClearMarkedQuestHUD();
    for (auto* blocker : entity->GetAllInChildren<TutorialUIBlockerScript>(true)) blocker->DeactivateBlocker();
    DeactivateAllToolHUDs();
}

// Searches the children on each call, without the cache that Find keeps.
IUIScreen* GameUIScreensManager::FindScreen(std::string_view screenType) const {
    for (IUIScreen* screen : entity->GetAllInChildren<IUIScreen>(true)) {
        if (IsOfType(screen, screenType)) return screen;
    }
    return nullptr;
}

bool GameUIScreensManager::IsCurrent(std::string_view screenType) const { return IsOfType(currOpenScreen, screenType); }

void GameUIScreensManager::OpenScreen(IUIScreen* openedScreen, bool isPauseGame, Entity* worldCamObject,
                                      CamUITweenDurEnum camTweenDur) {
    if (!openedScreen) return;
    // Refused before anything changes, so there is no input mode or pause to undo.
    if (IsLockedByTutorial(openedScreen)) return ShowRefusal("finish-tutorial-first");

    GameInputManager::Instance()->SetInUIPanel(true);
    openedScreen->OpenMenu();
    if (isPauseGame) {
        isPaused = true;
        Time().SetScale(0);
        OnPaused.Invoke();
    }
    // Set after OpenMenu, so during that call the previous value is still in place.
    currOpenScreen = openedScreen;
    if (worldCamObject) StartRoutine(SwitchToWorldCamera(worldCamObject, camTweenDur));
}

Routine GameUIScreensManager::SwitchToWorldCamera(Ref<Entity> worldCamObject, CamUITweenDurEnum camTweenDur) {
    // The name picks the blend, so it is set before the camera is switched on.
    worldCamObject->SetName(std::string(BlendOf(camTweenDur).cameraName));
    if (auto* player = PlayerScript::Existing()) {
        player->SetDialogueCam(true);
        player->pickupScript->AnimHandDown();
    }
    // Remembered before the wait, so that a close in this very frame still brings the view back.
    currOpenScreenCamObject = worldCamObject;
    currCamTweenEnum = camTweenDur;
    co_await EndOfFrame();
    // A close during the wait has cleared the reference, and then the camera must stay off.
    if (currOpenScreenCamObject) currOpenScreenCamObject->SetActive(true);
}

void GameUIScreensManager::CloseCurrOpenedScreen() {
    if (!currOpenScreen) return;
    // Checked while the inventory is still the current screen, since IsInventoryOpen depends on
    // that.
    if (IsInventoryOpen() && Find<InventoryUIScript>()->CurrWindow() == InventoryUIScript::Window::BagAndChest)
        ChestSceneInstance::Instance()->CloseChest();
    currOpenScreen->CloseMenu();
    if (IsCurrent("SettingsScript") || IsCurrent("TutorialPopupCollectionScreen")) {
        // Opened without the pause panel there is nothing to fall back to.
        if (pausePanel && pausePanel->IsOpen()) {
            // Returning here leaves the pause, the time scale and the input mode as they are,
            // because the pause panel is still open.
            currOpenScreen = pausePanel;
            return;
        }
    }
    if (currOpenScreen.Get() == pausePanel.Get()) TovanelAdsManager::Instance()->ShowBanner();

    // Has to be read before currOpenScreen is cleared, as IsCurrent looks at it.
    const bool wasPcScreen = IsCurrent("PcOpScreen");
    currOpenScreen = nullptr;
    isPaused = false;
    // Runs for screens that opened without a pause too, so OnUnpaused can fire without an OnPaused
    // before it.
    Time().SetScale(1);
    OnUnpaused.Invoke();
    if (currOpenScreenCamObject) return ReturnFromWorldCamera(wasPcScreen);
    GiveControlBack(wasPcScreen);
}

void GameUIScreensManager::ReturnFromWorldCamera(bool wasPcScreen) {
    const float seconds = BlendOf(currCamTweenEnum).seconds;
    // Set before the camera goes off, so that the way back takes as long as the way in.
    if (auto* player = PlayerScript::Existing()) player->SetDialogueCamDefaultBlendDur(seconds);
    std::exchange(currOpenScreenCamObject, nullptr)->SetActive(false);

    // Looks the player up again because it may run later, when the earlier pointer could be stale.
    const auto arrive = [this, wasPcScreen] {
        if (auto* player = PlayerScript::Existing()) {
            player->SetDialogueCam(false);
            player->ResetDialogueCamDefaultBlendDur();
            player->pickupScript->AnimHandUp();
        }
        GiveControlBack(wasPcScreen);
    };
    // Instant has 0 seconds and gives control back within this call; Tween1s does so after one
    // second.
    if (seconds <= 0) return arrive();
    After(seconds, arrive);
}

void GameUIScreensManager::GiveControlBack(bool wasPcScreen) {
    // Another screen may have opened while the camera was on its way back.
    if (!currOpenScreen) GameInputManager::Instance()->SetInUIPanel(false);
    PlayerInteractScript* look = PlayerInteractScript::Existing();
    // Only closing the PcOpScreen clears the trigger events.
    if (wasPcScreen && look) look->ClearAllTriggerEvents();
}

// The pause panel is closed here; any other screen decides for itself what the back key does.
void GameUIScreensManager::BackBtnPressed() {
    if (!currOpenScreen) return;
    if (currOpenScreen.Get() == pausePanel.Get()) return CloseCurrOpenedScreen();
    currOpenScreen->BackBtnPressed();
}

} // namespace quellora
