/*
 * Starts a scene load by name, either directly or in the background with progress events. Only a
 * background load sets isLoading, which turns further requests away until progress reaches 1.
 */
#include "game/core/scenes/scene_changer.h"

#include "engine/scene/scene.h"

namespace quellora {

REGISTER_COMPONENT(SceneChanger);

void SceneChanger::Describe(Fields& fields) {
    fields.Value("_sceneName", _sceneName);
    fields.Value("_loadAsync", _loadAsync);
    fields.Value("onStartChangingScene", onStartChangingScene);
    fields.Value("onAsyncProgress", onAsyncProgress);
    fields.Operation("ChangeScene", &SceneChanger::ChangeScene);
}

void SceneChanger::ChangeScene(std::string sceneName) {
    if (isLoading) return LogWarning("There's already a scene load async");
    if (sceneName.empty()) sceneName = _sceneName;
    onStartChangingScene.Invoke();
    if (!_loadAsync) {
        // This path raises no onAsyncProgress, so whatever waits for a progress of 1 needs
        // _loadAsync.
        Scenes().Load(sceneName);
        return;
    }
    // A false result leaves the changer free for the next request.
    isLoading = Scenes().LoadAsync(sceneName, LoadMode::Single, this, [this](float progress) {
        onAsyncProgress.Invoke(progress);
        if (progress >= 1) isLoading = false;
    });
}

} // namespace quellora
