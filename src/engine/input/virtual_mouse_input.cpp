#include "engine/input/virtual_mouse_input.h"

#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/platform/screen.h"

namespace quellora {

REGISTER_COMPONENT(VirtualMouseInput);

namespace {

/// How far the stick may move and still be the push that walked.
constexpr float kSamePush = 0.25f;

} // namespace

void VirtualMouseInput::Describe(Fields& fields) {
    fields.Value("cursorSpeed", cursorSpeed);
    fields.Value("scrollSpeed", scrollSpeed);
}

void VirtualMouseInput::OnUpdate() {
    Input& input = Service<Input>();
    const MenuInput& menu = Service<MenuInput>();
    const Screen& screen = Service<Screen>();
    const bool isLocked = screen.cursorLock == CursorLock::Locked;
    if (input.LastDevice() != InputDevice::Gamepad || isLocked || menu.Move() != Vec2(0)) {
        if (isLocked) heldTilt = std::nullopt;
        heldSinceLocked = heldSinceLocked || isLocked;
        PutAway();
        return;
    }
    const Vec2 tilt = menu.Action("Cursor Move").ReadVector();
    // A stick that was walking when a screen freed the cursor is still walking, as long as it keeps the same push: a
    // new tilt, or the stick turned towards what is to be pointed at, brings the cursor out.
    if (heldSinceLocked && !heldTilt) heldTilt = tilt;
    heldSinceLocked = heldSinceLocked && tilt != Vec2(0) && glm::length(tilt - *heldTilt) < kSamePush;
    isOut = isOut || (tilt != Vec2(0) && !heldSinceLocked);
    if (!isOut) return;

    // Squared, so that a slight tilt can pick out a small button.
    const Vec2 step = tilt * glm::length(tilt) * cursorSpeed * Time().RealDelta();
    const Vec2 from = std::exchange(position, glm::clamp(position + step, Vec2(margin), Vec2(screen.Size()) - margin));
    const InputAction& click = menu.Action("Cursor Click");
    input.SetVirtualPointer(
        Pointer{.id = Pointer::kVirtualMouse,
                .position = position,
                .delta = position - from,
                .scroll = menu.Action("Cursor Scroll").ReadVector() * scrollSpeed * Time().RealDelta(),
                .isDown = click.IsPressed(),
                .pressed = click.WasPressedThisFrame(),
                .released = click.WasReleasedThisFrame()});
}

void VirtualMouseInput::OnDisable() { PutAway(); }

void VirtualMouseInput::PutAway() {
    if (std::exchange(isOut, false)) Service<Input>().SetVirtualPointer(std::nullopt);
}

} // namespace quellora
