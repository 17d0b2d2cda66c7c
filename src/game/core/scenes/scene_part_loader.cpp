/*
 * Counts the player's colliders in the trigger and turns that count into loading or unloading a
 * scene. Enter and exit both end in CheckShouldLoadUnload, which may run at any time, because
 * LoadScene and UnloadScene return early when there is nothing to do. A load finishes later, in a
 * callback that runs the same check again.
 */
#include "game/core/scenes/scene_part_loader.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace quellora {

REGISTER_COMPONENT(ScenePartLoader);

void ScenePartLoader::Describe(Fields& fields) {
    fields.Value("_sceneToLoadName", _sceneToLoadName);
    fields.Value("OnLoad", OnLoad);
    fields.Value("OnUnload", OnUnload);
    fields.Operation("LoadScene", &ScenePartLoader::LoadScene);
    fields.Operation("UnloadScene", &ScenePartLoader::UnloadScene);
}

void ScenePartLoader::OnStart() {
    // A scene that is already loaded counts as this zone's own: entering does not load it again,
    // and leaving unloads it.
    if (!_sceneToLoadName.empty() && Scenes().IsLoaded(_sceneToLoadName)) _isLoaded = true;
}

void ScenePartLoader::OnTriggerEnter(Collider& other) {
    if (!other.HasTag("Player")) return;
    ++_enteredColl;
    CheckShouldLoadUnload();
}

void ScenePartLoader::OnTriggerExit(Collider& other) {
    if (!other.HasTag("Player")) return;
    // Stops at 0, since from -1 the next enter would only reach 0 and load nothing.
    _enteredColl = std::max(_enteredColl - 1, 0);
    CheckShouldLoadUnload();
}

void ScenePartLoader::CheckShouldLoadUnload() {
    if (_enteredColl > 0) {
        LoadScene();
    } else {
        UnloadScene();
    }
}

void ScenePartLoader::LoadScene() {
    if (_isLoaded || isLoading) return;
    OnLoad.Invoke();
    if (_sceneToLoadName.empty()) {
        _isLoaded = true;
        return;
    }
    isLoading = Scenes().LoadAsync(_sceneToLoadName, LoadMode::Additive, this, [this](float progress) {
        if (progress < 1) return;
        isLoading = false;
        _isLoaded = true;
        // The player may have left meanwhile.
        CheckShouldLoadUnload();
    });
}

void ScenePartLoader::UnloadScene() {
    // While a load is still running this does nothing; the load's callback does the unloading if
    // the zone is empty by then.
    if (!_isLoaded) return;
    OnUnload.Invoke();
    if (!_sceneToLoadName.empty()) Scenes().Unload(_sceneToLoadName);
    _isLoaded = false;
}

} // namespace quellora
