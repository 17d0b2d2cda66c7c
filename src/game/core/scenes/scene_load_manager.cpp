/*
 * Runs a change of scene from the save to the placing of the player. LoadScene notes the scene
 * being left and the reason, saves, freezes the player and opens the loading screen, then has the
 * scene changer load after a delay. Progress comes back through CheckLoadAsync, which at 1
 * releases the player, places them by the stored reason and closes the screen later. The two
 * halves share only prevSceneName, arrival, forcedReturn and hasLeftUnsaved, so these must be set
 * before the load starts.
 */
#include "game/core/scenes/scene_load_manager.h"

#include "engine/ui/image.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/change_scene_teleport.h"
#include "game/core/scenes/scene_changer.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/hospital_manager.h"
#include "game/player/player_holds.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

/// Lets the loading screen open before the load holds up the frames.
constexpr float kSecondsBeforeChange = 1;
/// Long enough to hide the hand-over of the save and the move to the house.
constexpr float kSecondsAfterMenu = 4;

} // namespace

REGISTER_COMPONENT(SceneLoadManager);

void ScenePlayerScale::Describe(Fields& fields) {
    fields.Required("sceneName", sceneName);
    fields.Required("playerScale", playerScale);
}

void SceneLoadManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("mainMenuSceneName", mainMenuSceneName);
    fields.Required("mainSceneName", mainSceneName);
    fields.Required("sceneChanger", sceneChanger);
    fields.Required("loadingScreen", loadingScreen);
    fields.Required("anim", anim);
    fields.Required("loadingBar", loadingBar);
    fields.Required("loadingTipsText", loadingTipsText);
    fields.Required("loadingTipsStringIds", loadingTipsStringIds);
    fields.Value("demoLoadingTipsStringIds", demoLoadingTipsStringIds);
    fields.Value("delayAfterFinishedLoading", delayAfterFinishedLoading);
    fields.Value("defaultPlayerScale", defaultPlayerScale);
    fields.Value("scenePlayerScales", scenePlayerScales);
    fields.Operation("CheckLoadAsync", &SceneLoadManager::CheckLoadAsync);
    fields.Operation("MainMenuPlayBtn", &SceneLoadManager::MainMenuPlayBtn);
    fields.Operation("GoToMainMenu", &SceneLoadManager::GoToMainMenu);
}

void SceneLoadManager::CheckContent() {
    for (const std::string& tip : Tips()) LanguageLibraryManager::CheckId(tip, *this);
}

void SceneLoadManager::InitializeAwake() {
    Scenes().sceneLoaded.Add(this, [this] { DiscardUnsavedProgressInMenu(); });
}

// The active scene's name is read first, because after the load it would be the new scene's, and
// both the door lookup and the closing delay depend on the old one.
void SceneLoadManager::LoadScene(std::string sceneName, SceneArrival reason) {
    prevSceneName = Scenes().Active().Name();
    arrival = reason;
    // Without a GameManager no save is tried and the flag keeps its earlier value.
    if (GameManager::HasInstance()) hasLeftUnsaved = !OfflineDataManager::Instance()->SaveAllData();
    SetPlayerFrozen(true);
    TurnOnLoadingScreen(false, true);
    AfterReal(kSecondsBeforeChange, [this, sceneName] { sceneChanger->ChangeScene(sceneName); });
}

void SceneLoadManager::DiscardUnsavedProgressInMenu() {
    // The order of the tests matters: outside the menu the exchange is not reached, so the flag
    // waits for the menu. There it is cleared as it is read, and progress is discarded once per
    // refused save.
    if (!IsCurrentSceneMainMenu() || !std::exchange(hasLeftUnsaved, false)) return;
    OfflineDataManager::Instance()->DiscardUnsavedProgress();
}

// Values below 1 only move the bar. The rest runs on arrival, when the new scene's objects exist
// and can be searched for doors and a player.
void SceneLoadManager::CheckLoadAsync(float progress) {
    loadingBar->SetFillAmount(progress);
    if (progress < 1) return;

    SetPlayerFrozen(false);
    if (arrival.isTeleport) {
        TeleportPlayerToTeleporter();
        if (auto* hand = PickupPlaceScript::Existing()) hand->RefreshHeldItem();
    }
    // The move to the spawn point waits for the GameManager to finish initializing, and then for
    // the routine's own delay.
    if (arrival.isEnteringFromMainMenu && GameManager::HasInstance()) {
        GameManager::WaitUntilInitialize(this, [this] { StartRoutine(TeleportPlayerToSpawnPos()); });
    }
    // Leaving the menu keeps the screen up for 4 seconds; any other load uses the authored delay,
    // 1 by default.
    const float delay = prevSceneName == mainMenuSceneName ? kSecondsAfterMenu : delayAfterFinishedLoading;
    AfterReal(delay, [this] { TurnOffLoadingScreen(false); });
}

void SceneLoadManager::TurnOnLoadingScreen(bool pauseTime, bool showTips, const std::function<void()>& OnStartAnimating,
                                           std::function<void()> OnDoneAnimating) {
    isInLoading = true;
    if (OnStartAnimating) OnStartAnimating();
    loadingTipsText->SetActive(showTips);
    if (showTips) {
        const std::vector<std::string> tips = Tips();
        loadingTipsText->SetStringID(Random().Pick(tips));
    }
    loadingScreen->SetActive(true);
    loadingBar->SetFillAmount(0);
    // Time stops only when the opening animation has finished, not when the screen appears.
    anim->AnimationOpen({}, {}, [pauseTime, OnDoneAnimating] {
        if (pauseTime) Time().SetScale(0);
        if (OnDoneAnimating) OnDoneAnimating();
    });
}

void SceneLoadManager::TurnOffLoadingScreen(bool resumeTime, const std::function<void()>& OnStartAnimating,
                                            std::function<void()> OnDoneAnimating) {
    // Cleared before the closing animation, so IsInLoading is already false while the screen is
    // still visible.
    isInLoading = false;
    if (OnStartAnimating) OnStartAnimating();
    // A scale of exactly 0 is reset even when resumeTime is false, so time does not stay stopped
    // behind a closed screen. With resumeTime false, a scale of 0.5 is kept.
    if (resumeTime || Time().Scale() == 0) Time().SetScale(1);
    // The screen is deactivated only when the animation ends, since doing so earlier would cut it
    // short.
    anim->AnimationClose({}, {}, [this, OnDoneAnimating] {
        loadingScreen->SetActive(false);
        if (OnDoneAnimating) OnDoneAnimating();
    });
}

std::vector<std::string> SceneLoadManager::Tips() const {
    std::vector<std::string> tips = demoLoadingTipsStringIds;
    tips.insert(tips.end(), loadingTipsStringIds.begin(), loadingTipsStringIds.end());
    return tips;
}

bool SceneLoadManager::IsCurrentSceneMainMenu() const { return Scenes().Active().Name() == mainMenuSceneName; }

void SceneLoadManager::ForcedReturnPos(std::string sceneName, Vec3 pos, Vec3 rot) {
    forcedReturn = {std::move(sceneName), pos, rot};
}

float SceneLoadManager::GetCurrScenePlayerScale() const {
    const ScenePlayerScale* entry = FindBy(scenePlayerScales, &ScenePlayerScale::sceneName, Scenes().Active().Name());
    return entry ? entry->playerScale : defaultPlayerScale;
}

void SceneLoadManager::TeleportPlayerToTeleporter() {
    // The scale is set before the test for doors, so it also applies in a scene that has none.
    if (auto* player = PlayerScript::Existing()) player->SetPlayerScale(GetCurrScenePlayerScale());
    const auto* doors = ChangeSceneTeleportManager::Existing();
    if (!GameManager::HasInstance() || !doors) return;

    // Death takes precedence over a forced return, and that over the doors. A death also drops the
    // stored return point, and with isDeadOfPolice the player is not placed here at all.
    if (arrival.isDead || arrival.isDeadOfPolice) {
        const auto* hospital = HospitalManager::Existing();
        if (hospital && !arrival.isDeadOfPolice) hospital->SpawnPlayer();
        arrival.isDead = arrival.isDeadOfPolice = false;
        forcedReturn.reset();
    } else if (forcedReturn && forcedReturn->sceneName == Scenes().Active().Name()) {
        PlacePlayer(forcedReturn->position, forcedReturn->euler);
        forcedReturn.reset();
    } else if (const Entity* point = doors->GetTeleportPosition(prevSceneName, false)) {
        PlacePlayer(point->Position(), point->Euler());
    }
}

Routine SceneLoadManager::TeleportPlayerToSpawnPos() {
    co_await Seconds(1);
    co_await EndOfFrame();
    co_await EndOfFrame();

    // Cutscenes are checked after the waits, so one that began meanwhile also keeps the player
    // where it put them.
    const auto* input = GameInputManager::Existing();
    if (input && (input->IsInDialogueCutscene() || input->IsInTimelineCutscene())) co_return;
    const auto* game = GameManager::Existing();
    if (const Entity* spawn = game ? game->GetPlayerSpawnPos() : nullptr)
        PlacePlayer(spawn->Position(), spawn->Euler());
}

void SceneLoadManager::SetPlayerFrozen(bool frozen) { HoldPlayerInPlace(frozen); }

void SceneLoadManager::PlacePlayer(Vec3 position, Vec3 euler) {
    if (auto* player = PlayerScript::Existing()) player->TeleportPlayer(position, euler, true, false);
}

} // namespace quellora
