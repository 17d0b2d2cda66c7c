#pragma once

#include "engine/base/rect.h"
#include "engine/scene/component.h"

namespace quellora {

/// A panel of a screen canvas that stands over the world, as a HUD's panels do. A world canvas that keeps under the
/// top right corner comes down under each shown cover as well, wherever it reaches into the cover's columns, so
/// that a panel which comes and goes or grows with its words is kept clear as it stands.
class SignCover final : public Component {
public:
    /// Those switched on, in no order.
    static const std::vector<SignCover*>& Enabled();

    /// What it covers of the screen, from -1 to 1 across and from -1 at the bottom to 1 at the top; nothing while
    /// it shows nothing.
    std::optional<Rect> OnScreen();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace quellora
