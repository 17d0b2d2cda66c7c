#pragma once

#include "game/core/singleton.h"

namespace quellora {

class VirtualMouseInput;

/// The gamepad's cursor: it starts in the middle, stays on the screen, and hides the real cursor while it is out.
/// Its entity is off until a gamepad is first used.
class GamepadVirtualMouse final : public Singleton<GamepadVirtualMouse> {
public:
    void Describe(Fields& fields) override;

    void ResetCursorToCenter();
    /// In screen pixels, from the bottom left corner.
    Vec2 CursorPosition() const;
    /// Gives the real cursor the state that the scene wants, and hides the gamepad's.
    void OnDeviceChangedListener(bool isGamepad);
    /// The cursor's state is read every frame, so there is nothing to do when the player hub reports a change.
    void CursorEnabledChangedListener() {}

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void ListenForDeviceChange();
    void ShowCursorGraphic(bool visible);

    Ref<Entity> canvasTrans;
    Ref<Entity> cursorTrans;
    Ref<VirtualMouseInput> virtualMouseInput;
    /// Canvas units kept between the cursor and the screen's edges.
    float padding = 0;
};

} // namespace quellora
