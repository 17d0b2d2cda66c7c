#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Turns a world canvas so that it reads from the camera. A subclass that overrides a hook calls this one's.
class LookAtCamScript : public Component {
public:
    void UpdateLookAtPlayer();

protected:
    void OnStart() override;
    void OnUpdate() override { UpdateLookAtPlayer(); }

    Ref<Entity> mainCam;
};

} // namespace quellora
