#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace quellora {

/// Puts bars above and below the entity's camera on a screen that is narrower than its picture.
class CameraCrop final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("targetAspect", targetAspect); }

private:
    void OnStart() override {
        const float height = Service<Screen>().Aspect() / (targetAspect.x / targetAspect.y);
        if (Approximately(height, 1)) {
            Get<Camera>()->viewport = {0, 0, 1, 1};
        } else if (height < 1) {
            Get<Camera>()->viewport = {0, (1 - height) / 2, 1, height};
        }
    }

    Vec2 targetAspect{16, 9};
};

REGISTER_COMPONENT(CameraCrop);

} // namespace quellora
