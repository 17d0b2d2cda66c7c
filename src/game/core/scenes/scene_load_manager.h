#pragma once

#include "game/core/singleton.h"

namespace quellora {

class AnimationOpenClose;
class Image;
class LanguageText;
class SceneChanger;

/// Why a scene is loaded, which decides where the player is put in it.
struct SceneArrival {
    bool isDead = false;
    bool isDeadOfPolice = false;
    bool isTeleport = false;
    bool isEnteringFromMainMenu = false;
};

struct ScenePlayerScale {
    std::string sceneName;
    float playerScale = 1;

    void Describe(Fields& fields);
};

/// Every change of scene goes through here: it saves, covers the load with the loading screen, and places the player.
class SceneLoadManager final : public Singleton<SceneLoadManager> {
public:
    /// Never creates the manager.
    static bool IsLoadingScreenUp() { return HasInstance() && Instance()->IsInLoading(); }

    void Describe(Fields& fields) override;
    void CheckContent() override;

    void LoadScene(std::string sceneName, SceneArrival reason = {});
    void MainMenuPlayBtn() { LoadScene(mainSceneName, {.isEnteringFromMainMenu = true}); }
    void GoToMainMenu() { LoadScene(mainMenuSceneName); }
    /// Content wires the scene changer's progress to this.
    void CheckLoadAsync(float progress);

    void TurnOnLoadingScreen(bool pauseTime, bool showTips, const std::function<void()>& OnStartAnimating = {},
                             std::function<void()> OnDoneAnimating = {});
    void TurnOffLoadingScreen(bool resumeTime, const std::function<void()>& OnStartAnimating = {},
                              std::function<void()> OnDoneAnimating = {});
    /// Until the loading screen begins to close.
    bool IsInLoading() const { return isInLoading; }
    bool IsCurrentSceneMainMenu() const;

    /// The next arrival by teleporter in that scene lands there, whichever door is used.
    void ForcedReturnPos(std::string sceneName, Vec3 pos, Vec3 rot);
    float GetCurrScenePlayerScale() const;

    std::string mainMenuSceneName;
    std::string mainSceneName;

private:
    struct ReturnPoint {
        std::string sceneName;
        Vec3 position;
        Vec3 euler;
    };

    void InitializeAwake() override;
    void DiscardUnsavedProgressInMenu();
    /// The demo tips, then the others.
    std::vector<std::string> Tips() const;
    void SetPlayerFrozen(bool frozen);
    void TeleportPlayerToTeleporter();
    Routine TeleportPlayerToSpawnPos();
    void PlacePlayer(Vec3 position, Vec3 euler);

    Ref<SceneChanger> sceneChanger;
    Ref<Entity> loadingScreen;
    Ref<AnimationOpenClose> anim;
    Ref<Image> loadingBar;
    Ref<LanguageText> loadingTipsText;
    std::vector<std::string> loadingTipsStringIds;
    /// Drawn from together with the others.
    std::vector<std::string> demoLoadingTipsStringIds;
    /// Real seconds for which the screen stays after a load that did not start in the menu.
    float delayAfterFinishedLoading = 1;
    float defaultPlayerScale = 1;
    std::vector<ScenePlayerScale> scenePlayerScales;

    std::string prevSceneName;
    SceneArrival arrival;
    std::optional<ReturnPoint> forcedReturn;
    bool isInLoading = false;
    /// The store refused to save when the last gameplay scene was left.
    bool hasLeftUnsaved = false;
};

} // namespace quellora
