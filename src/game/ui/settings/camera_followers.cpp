#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/settings/settings_script.h"

namespace quellora {

/// Keeps the width of a camera's view the same on screens of every shape.
class CameraResolution final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("cam", cam);
        fields.Value("virtualCam", virtualCam);
        fields.Value("useFixedFov", useFixedFov);
        fields.Value("fixedFov", fixedFov);
        fields.Value("changeOnUpdate", changeOnUpdate);
    }

private:
    void OnEnable() override { Apply(); }
    void OnLateUpdate() override {
        if (changeOnUpdate) Apply();
    }

    void Apply() {
        const float base = useFixedFov ? fixedFov : OfflineDataManager::Instance()->global.fov;
        const float fov = base * (16.0f / 9) / (cam ? cam->Aspect() : Service<Screen>().Aspect());
        if (cam) {
            cam->fieldOfView = fov;
        } else if (virtualCam) {
            virtualCam->fieldOfView = fov;
        }
    }

    Ref<Camera> cam;
    Ref<VirtualCamera> virtualCam;
    bool useFixedFov = true;
    /// Vertical, at 16:9.
    float fixedFov = 65;
    bool changeOnUpdate = false;
};

/// Lets the entity's virtual camera see as far as the player's.
class FollowViewDistanceSettings final : public Component {
    void OnEnable() override {
        SettingsScript* settings = FindComponent<SettingsScript>();
        auto* vCam = Get<VirtualCamera>();
        if (!settings || !vCam) return;
        const auto apply = [settings, vCam] { vCam->farClip = settings->FarClip(); };
        apply();
        settings->OnViewDistanceChanged.Add(this, apply);
    }

    void OnDisable() override {
        if (auto* settings = SettingsScript::Existing()) settings->OnViewDistanceChanged.Remove(this);
    }
};

REGISTER_COMPONENT(CameraResolution);
REGISTER_COMPONENT(FollowViewDistanceSettings);

} // namespace quellora
