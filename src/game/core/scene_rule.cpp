/*
 * Decides from the loaded scenes whether an object may exist, and repeats the test after scene
 * loads and unloads.
 */
#include "game/core/scene_rule.h"

#include "engine/scene/scene.h"

namespace quellora {

void SceneRule::Describe(Fields& fields) {
    fields.Value("scenePermission", scenePermission);
    fields.Value("sceneSelection", sceneSelection);
}

bool SceneRule::IsAllowed() const {
    const bool isListedSceneLoaded = std::ranges::any_of(
        sceneSelection, [](const std::string& name) { return !name.empty() && Scenes().IsLoaded(name); });
    // With an empty list no listed scene is loaded, so BlackList gives false == false and allows,
    // while WhiteList refuses everywhere.
    return isListedSceneLoaded == (scenePermission == AllowPermissionEnum::WhiteList);
}

// Nothing is tested at the call itself, so the owner asks IsAllowed first.
void SceneRule::Enforce(const Object* owner, std::function<void()> refuse) const {
    const auto check = [this, refuse = std::move(refuse)] {
        if (!IsAllowed()) refuse();
    };
    Scenes().sceneLoaded.Add(owner, check);
    Scenes().sceneUnloaded.Add(owner, check);
}

} // namespace quellora
