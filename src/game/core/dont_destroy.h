#pragma once

#include "game/core/singleton.h"

namespace quellora {

/// The root that survives scene loads, and with it every manager that hangs below.
class DontDestroy final : public Singleton<DontDestroy> {
public:
    /// Keeps the object's world pose.
    void AttachObject(Entity* object);

private:
    void InitializeAwake() override;
};

} // namespace quellora
