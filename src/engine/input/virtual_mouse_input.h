#pragma once

#include "engine/scene/component.h"

#include <optional>

namespace quellora {

/// A cursor that the gamepad's stick moves, while the real cursor is free. It comes out when the stick moves, but not
/// for a stick still held from before the cursor was freed, and goes away when the player turns to the direction pad or
/// to another device.
class VirtualMouseInput final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsOut() const { return isOut; }

    /// In pixels.
    Vec2 position{0};
    /// Pixels that it keeps from the screen's edges.
    float margin = 0;
    /// Pixels a second at full tilt.
    float cursorSpeed = 800;
    /// Wheel notches a second at full tilt.
    float scrollSpeed = 15;

private:
    void OnUpdate() override;
    void OnDisable() override;
    void PutAway();

    bool isOut = false;
    /// The cursor was locked, and the stick has not been let go or turned since.
    bool heldSinceLocked = false;
    /// The stick's push when the cursor was freed.
    std::optional<Vec2> heldTilt;
};

} // namespace quellora
