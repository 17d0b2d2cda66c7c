#pragma once

#include "game/core/singleton.h"

#include <string_view>

namespace quellora {

class Camera;
class Scene;
enum class LoadMode;

/// Starts the in-game advertising service and tells it which camera looks at the world: the menu's in the menu, the
/// player's in the gameplay scene.
class InGameAdsInitializer final : public Singleton<InGameAdsInitializer> {
public:
    static constexpr std::string_view MAIN_MENU_SCENE = "Main Menu";
    static constexpr std::string_view GAMEPLAY_SCENE = "Main Scene";

    /// Hands the service the camera of the scene of that name; for another scene, or a menu without its manager, the
    /// service keeps the camera it has.
    void ChangeInGameAdsCamera(std::string_view sceneName);

private:
    void InitializeAwake() override;
    void OnStart() override { InitializeInGameAds(); }
    void OnDestroy() override;

    void InitializeInGameAds();
    void OnSceneLoaded(const Scene& scene, LoadMode mode);
    static Camera* PlayerCamera();
};

} // namespace quellora
