#pragma once

#include "engine/base/rect.h"
#include "engine/scene/component.h"
#include "engine/ui/polygon.h"

namespace quellora {

/// A panel of a screen canvas that stands over the world, as a HUD's panels do. A world canvas that keeps under the
/// top right corner comes down under each shown cover as well, wherever it reaches into the cover's columns, so
/// that a panel which comes and goes or grows with its words is kept clear as it stands. A sign that may not come
/// down far enough, as one over a head that keeps off the face, fades the cover while it lies partly under it.
class SignCover final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Those switched on, in no order.
    static const std::vector<SignCover*>& Enabled();

    /// What it covers of the screen, from -1 to 1 across and from -1 at the bottom to 1 at the top; nothing while
    /// it shows nothing.
    std::optional<Rect> OnScreen();
    /// The outlines of what it draws, in the same terms: a row of a round minimap and a taller column beside it
    /// covers nothing under the minimap, though its box does.
    std::vector<Polygon> DrawnOnScreen();
    /// A sign lies partly under it now: it fades for a moment, and comes back once none has for that long.
    void Uncover();

    /// The alpha that it fades to, on its own AlphaGroup; 1 never fades.
    float fadedAlpha = 1;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    double uncoveredAt = -INFINITY;
};

} // namespace quellora
