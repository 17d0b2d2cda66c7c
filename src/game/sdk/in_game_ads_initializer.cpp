/*
 * Keeps the in-game advert service pointed at the camera in use. The camera is set once at start,
 * before the service is initialized, and again when a loaded scene is the menu or the gameplay
 * scene. The scene listener is added on awake under `this` and lives until the component is
 * destroyed.
 */
#include "game/sdk/in_game_ads_initializer.h"

#include "engine/render/in_game_adverts.h"
#include "engine/scene/scene.h"
#include "game/player/player_script.h"
#include "game/ui/menu/main_menu_manager.h"

namespace quellora {

REGISTER_COMPONENT(InGameAdsInitializer);

void InGameAdsInitializer::InitializeAwake() {
    Scenes().sceneLoaded.Add(this, [this](const Scene& scene, LoadMode mode) { OnSceneLoaded(scene, mode); });
}

void InGameAdsInitializer::OnDestroy() {
    Singleton::OnDestroy();
    // The listener captures `this`, so a scene loaded after the destruction would otherwise call
    // into a dead component.
    Scenes().sceneLoaded.Remove(this);
}

Camera* InGameAdsInitializer::PlayerCamera() {
    // Asked for outside the gameplay scene, the player hub would be a bare one that shuts out the real one later.
    if (!Scenes().IsLoaded(GAMEPLAY_SCENE)) return nullptr;
    return PlayerScript::Instance()->playerCamera.Get();
}

void InGameAdsInitializer::InitializeInGameAds() {
    // An existing menu manager wins over the player's camera. With neither a menu manager nor the
    // gameplay scene, the service starts with a null camera.
    Camera* camera =
        MainMenuManager::HasInstance() ? MainMenuManager::Instance()->mainMenuCamera.Get() : PlayerCamera();
    InGameAdverts& adverts = Service<InGameAdverts>();
    adverts.SetCamera(camera);
    adverts.Initialize();
}

void InGameAdsInitializer::OnSceneLoaded(const Scene& scene, LoadMode) { ChangeInGameAdsCamera(scene.Name()); }

void InGameAdsInitializer::ChangeInGameAdsCamera(std::string_view sceneName) {
    if (sceneName == MAIN_MENU_SCENE) {
        if (!MainMenuManager::HasInstance()) return;
        Service<InGameAdverts>().SetCamera(MainMenuManager::Instance()->mainMenuCamera.Get());
    } else if (sceneName == GAMEPLAY_SCENE) {
        Service<InGameAdverts>().SetCamera(PlayerCamera());
    }
}

} // namespace quellora
