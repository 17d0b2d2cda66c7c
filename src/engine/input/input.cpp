/*
 * Replays queued raw events into per-frame device state once in each input phase. Update clears
 * what lasted one frame, applies events from the front until one refuses, builds the pointer list
 * and then updates the action sets. An Apply that answers false leaves its event at the front, so
 * it and everything behind it wait for the next frame in their old order. The bitset `changed`
 * enforces one change per button and frame, and `swallowed` hides a press that text entry, a
 * capture or Consume has taken.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/input_action.h"
#include "engine/input/input_actions.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_loop.h"

namespace quellora {
namespace {

// Buttons report 0 or 1, so this matters for the triggers, which count as pressed from half their
// travel.
constexpr float kPressPoint = 0.5f;
constexpr float kStickDeadZone = 0.18f;
constexpr int kMouseFinger = 0;

// Rescales what lies beyond the dead zone so that the value grows from 0 without a jump: a length
// of 0.59 becomes (0.59 - 0.18) / 0.82 = 0.5. The direction is kept and the length is capped at 1.
// The early return also avoids dividing by zero.
Vec2 WithoutDeadZone(Vec2 stick) {
    const float length = glm::length(stick);
    if (length <= kStickDeadZone) return Vec2(0);
    return stick / length * std::min((length - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
}

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

bool MouseIsFinger() { return Service<DeviceInfo>().IsMobile(); }

} // namespace

Input::Input() {
    Loop().Add(Phase::Input, [this] { Update(); });
}

// Defined here because the header only declares InputActions, and destroying the unique_ptrs needs
// the whole type.
Input::~Input() = default;

Vec2 Input::Value(Control control) const {
    if (swallowed[control.Index()]) return Vec2(0);
    const Vec2 value = values[control.Index()];
    return control.IsVector() && control.Device() == InputDevice::Gamepad ? WithoutDeadZone(value) : value;
}

// The physical state, ignoring `swallowed`. SetButton compares against it, so a swallowed button
// still has its release recognised as a change.
bool Input::IsHeld(Control control) const { return values[control.Index()].x >= kPressPoint; }

bool Input::IsDown(Control control) const { return IsHeld(control) && !swallowed[control.Index()]; }

bool Input::WasReleased(Control control) const {
    return changed[control.Index()] && !IsHeld(control) && !swallowed[control.Index()];
}

Vec2 Input::OnScreenValue(std::string_view path) const {
    const auto found = onScreen.find(path);
    return found != onScreen.end() ? found->second.value : Vec2(0);
}

void Input::SetTextEntry(bool isOn) {
    // Either flag alone keeps the screen taking text, so turning one off must not cancel the
    // other.
    isTextEntry = isOn;
    Service<Screen>().isTakingText = isTextEntry || isTextWanted;
}

void Input::SetTextWanted(bool isOn) {
    isTextWanted = isOn;
    Service<Screen>().isTakingText = isTextEntry || isTextWanted;
}

void Input::SetVirtualPointer(std::optional<Pointer> pointer) { virtualPointer = pointer; }

void Input::BeginCapture() {
    isCapturing = true;
    captured.reset();
}

void Input::Consume(Control control) {
    // Has to come before the early return: a press that went into text is swallowed, so WasPressed
    // is already false for it.
    intoText[control.Index()] = false;
    if (!WasPressed(control)) return;
    swallowed[control.Index()] = true;
    for (const auto& actions : actionSets) actions->Withdraw(control);
}

void Input::Consume(const InputAction& action) {
    for (const Control control : action.Controls()) Consume(control);
}

InputActions& Input::Actions(const InputActionAsset& asset) {
    for (const auto& actions : actionSets) {
        if (actions->IsMadeFrom(asset)) return *actions;
    }
    // The sets are held by pointer, so references given out earlier survive the growth of the
    // vector.
    return *actionSets.emplace_back(std::make_unique<InputActions>(asset));
}

void Input::Update() {
    BeginFrame();
    // If a press and its release arrive together, the press is applied now, the release refuses,
    // and the next frame begins with it.
    while (!queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, queue.front())) {
        queue.pop_front();
    }
    GatherPointers();
    // By index, because a listener may bring another set into use.
    for (size_t i = 0; i < actionSets.size(); ++i) actionSets[i]->Update(*this);
}

void Input::BeginFrame() {
    changed.reset();
    // Movement and the wheel are sums over one frame. Buttons and sticks keep their values until
    // an event changes them.
    values[Control::MouseDelta().Index()] = values[Control::MouseWheel().Index()] = Vec2(0);
    typedText.clear();
    keyStrokes.clear();
    for (auto& [path, control] : onScreen) control.changed = false;
    // A finished touch goes here, one frame after it ended, before the phases of the others are
    // reset.
    std::erase_if(touches, IsOver);
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vec2(0);
    }
}

// Fingers come first, then either the virtual pointer or the mouse, so the front of the list is
// the oldest finger if there is one. With an empty list pointerPosition keeps its last value.
void Input::GatherPointers() {
    pointers.clear();
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Canceled) continue;
        pointers.push_back({.id = touch.finger,
                            .position = touch.position,
                            .delta = touch.delta,
                            .isDown = touch.phase != TouchPhase::Ended,
                            .pressed = touch.phase == TouchPhase::Began,
                            .released = touch.phase == TouchPhase::Ended,
                            .isTouch = true});
    }
    if (virtualPointer) {
        pointers.push_back(*virtualPointer);
        // What happens once is not repeated in a frame for which nobody has set the pointer again.
        virtualPointer =
            Pointer{.id = virtualPointer->id, .position = virtualPointer->position, .isDown = virtualPointer->isDown};
    } else if (!MouseIsFinger() && Service<Screen>().cursorLock != CursorLock::Locked &&
               (lastDevice == InputDevice::Mouse || lastDevice == InputDevice::Keyboard)) {
        pointers.push_back({.position = mousePosition,
                            .delta = MouseDelta(),
                            .scroll = {0, Value(Control::MouseWheel()).x},
                            .isDown = IsDown(MouseButton::Left),
                            .pressed = WasPressed(MouseButton::Left),
                            .released = WasReleased(MouseButton::Left)});
    }
    if (!pointers.empty()) pointerPosition = pointers.front().position;
}

// Only crossing the press point counts as a change. A trigger going from 0.2 to 0.6 is a press;
// 0.7 in the same frame is merely stored, but 0.4 would be a release and is refused. Refusal
// happens before anything is written, so the event can be retried whole.
bool Input::SetButton(Control control, float value) {
    const int index = control.Index();
    const bool isDown = value >= kPressPoint;
    if (isDown != IsHeld(control)) {
        if (changed[index]) return false;
        changed[index] = true;
        if (isDown) {
            lastDevice = control.Device();
            intoText[index] = isTextEntry && lastDevice == InputDevice::Keyboard;
            // Rewritten only on a press, so the release of a swallowed press goes unreported too.
            // It must be read before the next line ends the capture.
            swallowed[index] = isCapturing || intoText[index];
            if (std::exchange(isCapturing, false)) captured = control;
        }
    }
    values[index].x = value;
    return true;
}

bool Input::Apply(const KeyEvent& event) {
    // A text field takes strokes before text, so a stroke that came after text has to wait.
    if (event.isDown && !typedText.empty()) return false;
    // Taken before SetButton, which clears isCapturing; otherwise the captured key would also
    // count as a stroke. Repeats add strokes without touching the button's state.
    const bool isStroke = event.isDown && !isCapturing;
    if (!event.isRepeat && !SetButton(event.key, event.isDown)) return false;
    if (isStroke) keyStrokes.push_back(event.key);
    return true;
}

bool Input::Apply(const TextEvent& event) {
    typedText += event.text;
    return true;
}

bool Input::Apply(const MouseMoveEvent& event) {
    if (MouseIsFinger()) {
        // A move counts only while the finger is down. If the touch began in this frame, the move
        // waits and mousePosition stays as it was.
        if (FindTouch(kMouseFinger) && !Apply(TouchEvent{kMouseFinger, TouchPhase::Moved, event.position}))
            return false;
    } else {
        // A press or release belongs to the place where it happened.
        const bool isLocked = Service<Screen>().cursorLock == CursorLock::Locked;
        // Matters only for an unlocked cursor, since a locked one is not listed as a pointer.
        if (!isLocked && changed[Control(MouseButton::Left).Index()]) return false;
        values[Control::MouseDelta().Index()] += event.delta;
        if (event.delta != Vec2(0)) lastDevice = InputDevice::Mouse;
    }
    mousePosition = event.position;
    return true;
}

bool Input::Apply(const MouseButtonEvent& event) {
    if (!MouseIsFinger()) return SetButton(event.button, event.isDown);
    if (event.button != MouseButton::Left) return true;
    return Apply(TouchEvent{kMouseFinger, event.isDown ? TouchPhase::Began : TouchPhase::Ended, mousePosition});
}

bool Input::Apply(const WheelEvent& event) {
    if (MouseIsFinger()) return true;
    // The wheel is not a vector control, so its vertical notches are kept in x, where
    // GatherPointers reads them.
    values[Control::MouseWheel().Index()].x += event.notches.y;
    lastDevice = InputDevice::Mouse;
    return true;
}

Touch* Input::FindTouch(int finger) {
    const auto found = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.finger == finger; });
    return found != touches.end() ? &*found : nullptr;
}

bool Input::Apply(const TouchEvent& event) {
    Touch* touch = FindTouch(event.finger);
    if (!touch) {
        // Drops events of a finger that is not being followed, such as one still moving after a
        // loss of focus canceled it.
        if (event.phase != TouchPhase::Began) return true;
        touches.push_back({.finger = event.finger, .position = event.position});
        lastDevice = InputDevice::Touch;
        return true;
    }
    // Lets a beginning or an end last a whole frame. A finger number used again after its end
    // waits until BeginFrame has removed the old touch.
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) return false;
    // Several moves add up: from x = 10 to 14 and then 20 gives a delta of 10.
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    touch->phase = event.phase;
    return true;
}

bool Input::Apply(const PadButtonEvent& event) { return SetButton(event.button, event.isDown); }

bool Input::Apply(const PadAxisEvent& event) {
    const Control control(event.axis);
    if (!control.IsVector()) return SetButton(control, event.value);
    const bool isVertical = event.axis == PadAxis::LeftY || event.axis == PadAxis::RightY;
    values[control.Index()][isVertical ? 1 : 0] = event.value;
    // A stick that only trembles at rest must not take over from the keyboard.
    if (Value(control) != Vec2(0)) lastDevice = InputDevice::Gamepad;
    return true;
}

bool Input::Apply(const OnScreenEvent& event) {
    OnScreenControl& control = onScreen[event.path];
    // Only going between zero and non-zero is limited to once a frame; a dragged widget may change
    // its value freely.
    if ((control.value == Vec2(0)) != (event.value == Vec2(0))) {
        if (control.changed) return false;
        control.changed = true;
    }
    control.value = event.value;
    return true;
}

bool Input::ReleaseFrom(int firstControl) {
    // Waits for a frame without button changes, so a press just before is seen before its release.
    // Held buttons are marked as changed and so report that release.
    if (changed.any()) return false;
    for (int i = firstControl; i < Control::kCount; ++i) {
        if (values[i].x >= kPressPoint) changed[i] = true;
        values[i] = Vec2(0);
    }
    return true;
}

bool Input::Apply(const PadRemovedEvent&) {
    if (!ReleaseFrom(Control(PadButton::South).Index())) return false;
    // GatherPointers lists the mouse only after mouse or keyboard use, so this lets it return.
    if (lastDevice == InputDevice::Gamepad) lastDevice = InputDevice::Keyboard;
    return true;
}

bool Input::Apply(const FocusLostEvent&) {
    if (!ReleaseFrom(0)) return false;
    onScreen.clear();
    // Canceled touches are left out of the pointers, so they vanish without a release.
    for (Touch& touch : touches) touch.phase = TouchPhase::Canceled;
    return true;
}

} // namespace quellora
