// The screen manager's openers, and the buttons of its pause panel.
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/item_data.h"
#include "game/items/screen/inventory_ui_script.h"
#include "game/items/storage/chest.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/lootbox/exclusive_store.h"
#include "game/phone/lootbox/lootbox_store.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/rewards/claim_reward_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr float kLeavingSeconds = 2;

void Play(std::string_view sound) { AudioManager::Instance()->PlaySFX(sound); }

void HideBanner() { TovanelAdsManager::Instance()->HideBanner(); }

// Like the checks below, this answers false when the object it asks does not exist, so a scene
// without a player does not block the openers.
bool IsPhoneOpen() {
    const PlayerScript* player = PlayerScript::Existing();
    return player && player->IsPhoneOpen();
}

bool IsToolInUse() {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    return hand && hand->IsHeldInteractInteracting();
}

// Tells whether the held item may not change its hotbar slot. The inventory stays shut while such
// an item is in hand.
bool IsHeldItemBound() {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    const BuildItem* held = hand ? hand->GetCurrHeldItemData() : nullptr;
    return held && held->cantSwapToOtherHotbarSlot;
}

// A shift that is close to its finish still counts as running, both for the save buttons and for
// the warning on leaving.
bool IsShiftRunning() {
    const LaundryManager* laundry = LaundryManager::Existing();
    if (!laundry) return false;
    const LaundryShiftStateEnum shift = laundry->ShiftState();
    return shift == LaundryShiftStateEnum::InProgress || shift == LaundryShiftStateEnum::InProgressCloseToFinish;
}

// Only a yes has a callback here, so any other answer runs none of the caller's code. The callback
// runs after this returns, which is why callers capture a Ref to the manager.
void AskFirst(std::string question, bool lockInputAndPauseGame, std::function<void()> onYes) {
    UIUtilityManager::Instance()->ShowPopUpWindow2Btns({.titleStringID = "general-alert",
                                                        .isWarning = true,
                                                        .contentStringID = std::move(question),
                                                        .OnYesBtnClicked = std::move(onYes),
                                                        .lockInputAndPauseGame = lockInputAndPauseGame});
}

} // namespace

// The pause panel is Required because OpenPauseScreen passes it on without a test.
// OpenRewardScreen is not registered, as a wire cannot carry its list.
void GameUIScreensManager::DescribeOpeners(Fields& fields) {
    using Self = GameUIScreensManager;
    fields.Required("pausePanel", pausePanel);
    fields.Value("pauseSaveBtn", pauseSaveBtn);
    fields.Value("pauseSaveDisabledBtn", pauseSaveDisabledBtn);
    fields.Operation("OpenPauseScreen", &Self::OpenPauseScreen);
    fields.Operation("OpenSettingsScreen", &Self::OpenSettingsScreen);
    fields.Operation("OpenCustomizeControlMenu", &Self::OpenCustomizeControlMenu);
    fields.Operation("OpenTutorialCollectionScreen", &Self::OpenTutorialCollectionScreen);
    fields.Operation("OpenInventoryScreen", &Self::OpenInventoryScreen);
    fields.Operation("OpenChestScreen", &Self::OpenChestScreen);
    fields.Operation("OpenToolsWheelScreen", &Self::OpenToolsWheelScreen);
    fields.Operation("OpenQuestLogScreen", &Self::OpenQuestLogScreen);
    fields.Operation("OpenMapScreen", &Self::OpenMapScreen);
    fields.Operation("OpenUICustomize", &Self::OpenUICustomize);
    fields.Operation("OpenPhotoMode", &Self::OpenPhotoMode);
    fields.Operation("OpenNewspaperScreen", &Self::OpenNewspaperScreen);
    fields.Operation("OpenDailyReportScreen", &Self::OpenDailyReportScreen);
    fields.Operation("OpenMilestoneBoardScreen", &Self::OpenMilestoneBoardScreen);
    fields.Operation("OpenMissingPersonScreen", &Self::OpenMissingPersonScreen);
    fields.Operation("OpenBaksoQRScreen", &Self::OpenBaksoQRScreen);
    fields.Operation("OpenShirtPrinterScreen", &Self::OpenShirtPrinterScreen);
    fields.Operation("OpenBoostTipScreen", &Self::OpenBoostTipScreen);
    fields.Operation("OpenPcOpScreen", &Self::OpenPcOpScreen);
    fields.Operation("OpenShopScreen", &Self::OpenShopScreen);
    fields.Operation("OpenExclusiveScreen", &Self::OpenExclusiveScreen);
    fields.Operation("MainMenu", &Self::MainMenu);
    fields.Operation("GoToMainMenu", &Self::GoToMainMenu);
    fields.Operation("ManualSaveBtn", &Self::ManualSaveBtn);
    fields.Operation("OnClickSecretBtnSkipTutorial", &Self::OnClickSecretBtnSkipTutorial);
    fields.Operation("OnClickOKSkipTutorial", &Self::OnClickOKSkipTutorial);
    fields.Operation("OnClickOKSkipAllQuests", &Self::OnClickOKSkipAllQuests);
}

// Returns true only if the screen was found and no other was current. On false nothing has been
// played or opened, so callers hang their follow-up steps, such as hiding the banner, on the
// result.
bool GameUIScreensManager::OpenIfFree(std::string_view screenType, bool isPauseGame, std::string_view sound) {
    IUIScreen* screen = currOpenScreen ? nullptr : FindScreen(screenType);
    if (!screen) return false;
    if (!sound.empty()) Play(sound);
    OpenScreen(screen, isPauseGame);
    return true;
}

void GameUIScreensManager::OpenPauseScreen() {
    if (GameInputManager::Instance()->isEscapeDisabled || currOpenScreen) return;
    // Exactly one of the two save buttons is meant to show: the working one outside a shift, the
    // disabled one during it. They are set before the panel opens, so that it appears in the right
    // state.
    Show(pauseSaveBtn, !IsShiftRunning());
    Show(pauseSaveDisabledBtn, IsShiftRunning());
    OpenScreen(pausePanel);
    Play("Open Menu");
    HideBanner();
}

// Does not refuse when another screen is current, unlike the openers that use OpenIfFree, so it
// can be reached from the pause panel.
void GameUIScreensManager::OpenSettingsScreen() {
    Play("click");
    OpenScreen(FindScreen("SettingsScript"));
}

// Calls the editor's OpenMenu directly instead of going through OpenScreen, so this method does
// not touch currOpenScreen.
void GameUIScreensManager::OpenCustomizeControlMenu() {
    if (IUIScreen* editor = FindScreen("ControlSetupMenu")) editor->OpenMenu();
}

void GameUIScreensManager::OpenTutorialCollectionScreen() {
    if (IsPhoneOpen()) return;
    // The collection opens only from the pause panel, so that is opened first when nothing is
    // current.
    if (!currOpenScreen) OpenPauseScreen();
    // OpenPauseScreen may have refused. With the escape key disabled, currOpenScreen is still
    // empty here, and the tutorial stays shut, as it does over a map or any other screen.
    if (currOpenScreen.Get() != pausePanel.Get()) return;
    OpenScreen(FindScreen("TutorialPopupCollectionScreen"));
    Play("Open Tutorial");
}

void GameUIScreensManager::OpenInventoryScreen() {
    // These checks come before SetUIDisplay, so that a refused request cannot change the layout of
    // an inventory that is already open.
    if (IsHeldItemBound() || currOpenScreen || IsToolInUse() || IsPhoneOpen()) return;
    if (auto* screen = Find<InventoryUIScript>()) screen->SetUIDisplay(InventoryUIScript::Window::Bag);
    if (!OpenIfFree("InventoryUIScript", false, "Open Inventory")) return;
    HideBanner();
    // Reached only when the inventory has really opened, and no advert is asked for during the
    // tutorial.
    if (!QuestManager::InTutorial()) TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialEveryMinute);
}

void GameUIScreensManager::OpenChestScreen() {
    // OpenIfFree would refuse an open screen too, but only after SetUIDisplay had switched a plain
    // bag to the chest layout. The opened chest must be set before this is called.
    if (currOpenScreen || !ChestSceneInstance::OpenedChest()) return;
    if (auto* screen = Find<InventoryUIScript>()) screen->SetUIDisplay(InventoryUIScript::Window::BagAndChest);
    OpenIfFree("InventoryUIScript", false, "Open Inventory");
}

void GameUIScreensManager::OpenToolsWheelScreen() {
    if (!IsToolInUse() && !IsPhoneOpen()) OpenIfFree("ToolsWheelUIScreen", false, "Click PC");
}

void GameUIScreensManager::OpenQuestLogScreen() { OpenIfFree("QuestJournal", false, "Open map"); }

void GameUIScreensManager::OpenMapScreen() {
    // The map opens only in scenes named in the list, so an empty list keeps it shut everywhere.
    if (IsPhoneOpen() || !Contains(canOpenMapInThisScene, Scenes().Active().Name())) return;
    OpenIfFree("MapScreenScript", true, "Open map");
}

// No check for a current screen, so it can be opened from another one.
void GameUIScreensManager::OpenUICustomize() { OpenScreen(FindScreen("UICustomize")); }

void GameUIScreensManager::OpenPhotoMode() { OpenIfFree("PhotoModeUI", true); }

void GameUIScreensManager::OpenNewspaperScreen() {
    // The banner is hidden only if the newspaper opened; a refused request leaves it as it is.
    if (OpenIfFree("DailyNewspaperUIScreen", false, "Newspaper")) HideBanner();
}

void GameUIScreensManager::OpenDailyReportScreen() {
    if (OpenIfFree("DailyReportUiScreen", true, "Daily Report")) HideBanner();
}

void GameUIScreensManager::OpenMilestoneBoardScreen() { OpenIfFree("MilestoneBoardUIScript", true, "Milestone Board"); }

void GameUIScreensManager::OpenMissingPersonScreen() { OpenIfFree("MissingPersonPosterUI", true, "Drama"); }

void GameUIScreensManager::OpenBaksoQRScreen() { OpenIfFree("BaksoQRScreenUI", true, "Click PC"); }

void GameUIScreensManager::OpenShirtPrinterScreen() { OpenIfFree("ShirtPrinterUiScreen", true); }

void GameUIScreensManager::OpenBoostTipScreen() { OpenIfFree("BoostTipUiScreen", true); }

// Repeats the checks of OpenIfFree because that cannot pass on a camera and a tween. The desktop
// takes the given camera with an instant change.
void GameUIScreensManager::OpenPcOpScreen(Entity* cam) {
    IUIScreen* desktop = currOpenScreen ? nullptr : FindScreen("PcOpScreen");
    if (!desktop) return;
    OpenScreen(desktop, false, cam, CamUITweenDurEnum::Instant);
    Play("Open PC");
    HideBanner();
}

// Unfinished loading is answered with a notice, while an open screen or a missing store ends the
// call silently. The store is opened before it is given its data.
void GameUIScreensManager::OpenShopScreen(StoreData* storeData) {
    if (!GameManager::Instance()->isFinishLoading) return ShowRefusal("popup-error");
    auto* store = currOpenScreen ? nullptr : Find<GenericShopLootboxScript>();
    if (!store) return;
    Play("Open Exclusive");
    OpenScreen(store);
    store->OpenShop(storeData);
}

void GameUIScreensManager::OpenExclusiveScreen(int page) {
    // Loading is tested before the tutorial, so if both apply the player sees the general error.
    if (!GameManager::Instance()->isFinishLoading) return ShowRefusal("popup-error");
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    auto* store = currOpenScreen ? nullptr : Find<ExclusiveStoreUIScript>();
    if (!store) return;
    Play("Open Exclusive");
    OpenScreen(store);
    store->SwitchTab(page);
    HideBanner();
}

// Hands the rewards to the claim screen without looking at currOpenScreen, so another open screen
// does not stop it.
void GameUIScreensManager::OpenRewardScreen(const std::vector<RewardData>& data) {
    if (auto* screen = Find<ClaimRewardScript>()) screen->SetReward(data);
}

// At most one question is asked. Items on the ground are tested first, so with those and a running
// shift only the item warning appears. A yes goes straight to GoToMainMenu and does not repeat the
// checks.
void GameUIScreensManager::MainMenu() {
    const auto leave = [self = Ref<GameUIScreensManager>(this)] { self->GoToMainMenu(); };
    const PlacedObjectStorage* placed = PlacedObjectStorage::Existing();
    if (placed && placed->ShouldShowPopUpWarning()) {
        return AskFirst("popup-ground-item-main-menu-warning-desc", true, leave);
    }
    if (IsShiftRunning()) return AskFirst("popup-in-shift-main-menu-warning-desc", true, leave);
    leave();
}

void GameUIScreensManager::GoToMainMenu() { SaveAndLeave(true); }

// Saves first and only then starts the loader, whose callback changes the scene. The flag governs
// both the cloud copy and the save icon: GoToMainMenu asks for both, the skip actions for neither.
void GameUIScreensManager::SaveAndLeave(bool alsoToCloud) {
    OfflineDataManager::Instance()->SaveAllData({.saveToCloud = alsoToCloud, .showAutoSaveIcon = alsoToCloud});
    UIUtilityManager::Instance()->StartLoaderScreen(
        kLeavingSeconds, {}, [] { SceneLoadManager::Instance()->GoToMainMenu(); }, true);
}

void GameUIScreensManager::ManualSaveBtn() {
    // Restarting the timer keeps an automatic save from following right after the manual one.
    if (auto* game = GameManager::Existing()) game->ResetAutoSaveTimer();
    OfflineDataManager::Instance()->ManualSave();
}

// Does nothing outside the tutorial. Unlike the questions in MainMenu, this one does not lock
// input or pause the game.
void GameUIScreensManager::OnClickSecretBtnSkipTutorial() {
    if (!QuestManager::InTutorial()) return;
    AskFirst("popup-secret-skip-tutorial", false,
             [self = Ref<GameUIScreensManager>(this)] { self->OnClickOKSkipTutorial(); });
}

void GameUIScreensManager::OnClickOKSkipTutorial() {
    // The skip comes before the save, so that the saved progress includes it.
    QuestManager::Instance()->SkipTutorial();
    SaveAndLeave(false);
}

// Asks nothing itself and does not test for the tutorial: a call skips the quests, saves without
// the cloud and leaves for the main menu.
void GameUIScreensManager::OnClickOKSkipAllQuests() {
    QuestManager::Instance()->SkipAllQuests();
    SaveAndLeave(false);
}

} // namespace quellora
