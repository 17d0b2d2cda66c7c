#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Stops its entity's tweens and delayed calls, without their completion actions, when it is destroyed.
class CancelTweenOnDestroy : public Component {
protected:
    void OnDestroy() override { CancelTweens(entity); }
};

} // namespace quellora
