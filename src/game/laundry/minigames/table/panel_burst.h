#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// An element that swells and fades once each time it is played, as a puff of steam does. It is off in between.
class PanelBurst final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Over that element.
    void PlayAt(const Entity& element);

private:
    float seconds = 0.45f;
    /// At the start and at the end.
    Vec2 scales{0.5f, 1.2f};
    /// Canvas units.
    float rise = 0;
};

} // namespace quellora
