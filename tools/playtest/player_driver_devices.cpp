/*
 * Turns the driver's presses, strides and turns into raw input events for keyboard and mouse,
 * gamepad or touch, as `device` says. `Act`, `Tap` and `ClickAt` run frames until the press is
 * over, while `Stride`, `Turn` and `DragView` only push events and leave the next frame to the
 * caller. Turning and cursor steering work by feedback: the error that is left is measured again
 * and passed in anew. `stride` and `lookFinger` remember what is still held, so a walk or a look
 * has to end with a zero call.
 */
#include "engine/input/input.h"
#include "engine/input/virtual_mouse_input.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_queries.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/player.h"
#include "game/player/input/input_manager.h"
#include "playtest/inspector.h"
#include "playtest/player_driver.h"

// What the player's hands do on each device.
namespace quellora {
namespace {

enum Finger { kTapFinger, kStickFinger, kLookFinger };

/// The view lags behind the mouse, so only part of the error is made up in a frame.
constexpr float kSteeringGain = 0.3f;
/// A stick is pushed all the way for an error of this many degrees.
constexpr float kFullTiltDegrees = 40;
constexpr float kFullTiltPixels = 60;
/// Just over what the game ignores.
constexpr float kStickSlack = 0.185f;
constexpr float kCursorCloseEnough = 4;
/// From the middle of the screen's stick to beyond its rim.
constexpr float kThumbTravel = 80;
/// In screen heights: how far a thumb drags the view before it is put down anew.
constexpr float kLookStroke = 0.2f;

// Keeps the direction of `tilt` and maps its length from 0..1 onto kStickSlack..1, so that even a
// small push is noticed. A tilt of (0.5, 0) is pushed as 0.185 + 0.5 * 0.815, about 0.59. Zero
// skips the normalising, which would divide by zero, and centres the stick.
void PushStick(PadAxis x, PadAxis y, Vec2 tilt) {
    const float length = std::min(glm::length(tilt), 1.0f);
    const Vec2 pushed = length > 0 ? glm::normalize(tilt) * Lerp(kStickSlack, 1.0f, length) : Vec2(0);
    Service<Input>().Push(PadAxisEvent{x, pushed.x});
    Service<Input>().Push(PadAxisEvent{y, pushed.y});
}

/// Sticks answer with about the square of their tilt.
Vec2 TiltFor(Vec2 error, float fullTiltAt) {
    // The root undoes that square, on each axis by itself: 10 degrees off with full tilt at 40
    // gives 0.5, and 40 or more gives 1.
    return glm::sign(error) * glm::sqrt(glm::min(glm::abs(error) / fullTiltAt, Vec2(1)));
}

/// Clear of the HUD and of the interaction buttons.
Vec2 LookPadRest() { return Vec2(Service<Screen>().Size()) * Vec2(0.4f, 0.45f); }

Control ControlAt(const std::string& path) {
    const std::optional<Control> control = Control::FromPath(path);
    if (!control) throw StepFailed("there is no control \"{}\"", path);
    return *control;
}

} // namespace

void PlayerDriver::Act(std::string_view action, std::string_view touchButton, float seconds) {
    if (device == InputDevice::Touch) return Tap(PointOf(touchButton), seconds);

    const InputAction* found = InputManager::Instance()->inputActions->FindAction(action);
    if (!found) throw StepFailed("there is no action \"{}\"", action);
    const InputBinding* binding = found->FindBinding(device == InputDevice::Gamepad ? "<Gamepad>" : "<Keyboard>");
    if (!binding && device != InputDevice::Gamepad) binding = found->FindBinding("<Mouse>");
    if (!binding) throw StepFailed("this device has no button for \"{}\"", action);

    // The modifier has to be down before the main control and is let go after it, as in a key
    // chord.
    if (!binding->modifier.empty()) Down(ControlAt(binding->modifier));
    Hold(ControlAt(binding->EffectivePath()), seconds);
    if (!binding->modifier.empty()) Up(ControlAt(binding->modifier));
}

void PlayerDriver::Tap(Vec2 screenPoint, float seconds) {
    Send(TouchEvent{kTapFinger, TouchPhase::Began, screenPoint});
    // Sending the touch has already taken frame time, so a press of 0.04 s waits only 0.02 s here.
    Wait(seconds - kFrameSeconds);
    Send(TouchEvent{kTapFinger, TouchPhase::Ended, screenPoint});
}

void PlayerDriver::ClickAt(Vec2 screenPoint) {
    if (device == InputDevice::Touch) return Tap(screenPoint, kPressSeconds);
    if (device == InputDevice::Gamepad) {
        SteerCursorTo(screenPoint);
        return Press(PadButton::South);
    }
    MoveMouse(screenPoint);
    Press(MouseButton::Left);
}

void PlayerDriver::SteerCursorTo(Vec2 screenPoint) {
    // The cursor is made when the gamepad is first touched.
    PushStick(PadAxis::LeftX, PadAxis::LeftY, Vec2(0.3f));
    Frames(3);
    const auto cursors = FindComponents<VirtualMouseInput>();
    if (cursors.empty()) throw StepFailed("the gamepad has no cursor here");
    const Ref<VirtualMouseInput> cursor = cursors.front();
    const auto hasArrived = [&] {
        const Vec2 gap = screenPoint - cursor->position;
        if (cursor->IsOut() && glm::length(gap) < kCursorCloseEnough) return true;
        // The test also steers: each failed check pushes the stick again by the gap that is left.
        // The added 0.1 keeps the stick off centre when the cursor is right on the point but not
        // yet out.
        PushStick(PadAxis::LeftX, PadAxis::LeftY, TiltFor(gap + Vec2(0.1f), kFullTiltPixels));
        return false;
    };
    WaitUntil(hasArrived, "the gamepad's cursor to arrive", 5);
    PushStick(PadAxis::LeftX, PadAxis::LeftY, Vec2(0));
    Frames();
}

void PlayerDriver::Stride(Vec2 way) {
    Input& input = Service<Input>();
    const Vec2 before = std::exchange(stride, way);
    // Keys, stick and finger stay as the last event left them, so an unchanged stride needs no new
    // one.
    if (way == before) return;
    if (device == InputDevice::Gamepad) return PushStick(PadAxis::LeftX, PadAxis::LeftY, way);
    if (device == InputDevice::Touch) {
        const TouchPhase phase = before == Vec2(0) ? TouchPhase::Began
                                 : way == Vec2(0)  ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
        const Vec2 middle(Inspector::Find("Move Stick").Position());
        return input.Push(TouchEvent{kStickFinger, phase, middle + way * kThumbTravel});
    }
    input.Push(KeyEvent{Key::W, way.y > 0});
    if (way.x != before.x) {
        input.Push(KeyEvent{Key::A, way.x < 0});
        input.Push(KeyEvent{Key::D, way.x > 0});
    }
}

void PlayerDriver::Turn(Vec2 degrees) {
    const SmoothLook& look = *Player::Instance()->smoothLook;
    degrees.y /= look.verticalSensitivityMultiplier;
    if (device == InputDevice::Gamepad) {
        return PushStick(PadAxis::RightX, PadAxis::RightY, TiltFor(degrees, kFullTiltDegrees));
    }
    // Asks for only 0.3 of the error: 10 degrees off moves the mouse by 3 degrees' worth, and the
    // next frame measures again.
    const Vec2 pixels = degrees * kSteeringGain / look.sensitivityMouse;
    if (device == InputDevice::Touch) return DragView(pixels);
    // A phone ignores the mouse.
    if (Service<DeviceInfo>().IsMobile()) return Service<Input>().Push(OnScreenEvent{"<OnScreen>/Mouse Look", pixels});
    Service<Input>().Push(MouseMoveEvent{mouse, pixels});
}

void PlayerDriver::DragView(Vec2 pixels) {
    Input& input = Service<Input>();
    if (!lookFinger) {
        if (pixels == Vec2(0)) return;
        lookFinger = LookPadRest();
        return input.Push(TouchEvent{kLookFinger, TouchPhase::Began, *lookFinger});
    }
    const float stroke = kLookStroke * float(Service<Screen>().Height());
    // Zero lifts the finger, and so does a drag that has gone too far. `lookFinger` is then empty,
    // so the next nonzero call puts it down at the rest point, and the one after that drags on.
    if (pixels == Vec2(0) || glm::distance(*lookFinger, LookPadRest()) > stroke) {
        return input.Push(TouchEvent{kLookFinger, TouchPhase::Ended, *std::exchange(lookFinger, std::nullopt)});
    }
    *lookFinger += ClampLength(pixels, stroke / 2);
    input.Push(TouchEvent{kLookFinger, TouchPhase::Moved, *lookFinger});
}

} // namespace quellora
