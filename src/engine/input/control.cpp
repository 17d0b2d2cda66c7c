/*
 * Gives every key, mouse button, pad button, trigger, stick and mouse motion one index into a
 * single name table, and converts between that index, paths, display names and raw events. The
 * indices fall into consecutive ranges, keyboard then mouse then gamepad, so Device, IsVector and
 * ButtonEvent need only compare against the range limits. The constructors add an enumeration
 * value to the start of its range, and ButtonEvent subtracts it again. The table, the limits and
 * the enumerations therefore have to change together.
 */
#include "engine/input/control.h"

#include <iterator>

#include "engine/base/strings.h"

namespace quellora {
namespace {

struct ControlName {
    std::string_view path;
    std::string_view display;
};

// Each device's buttons stand in the order of their enumeration, before its other controls.
// clang-format off
constexpr ControlName kNames[] = {
    {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"i", "I"},
    {"j", "J"}, {"k", "K"}, {"l", "L"}, {"m", "M"}, {"n", "N"}, {"o", "O"}, {"p", "P"}, {"q", "Q"}, {"r", "R"},
    {"s", "S"}, {"t", "T"}, {"u", "U"}, {"v", "V"}, {"w", "W"}, {"x", "X"}, {"y", "Y"}, {"z", "Z"}, {"1", "1"},
    {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"}, {"0", "0"},
    {"f1", "F1"}, {"f2", "F2"}, {"f3", "F3"}, {"f4", "F4"}, {"f5", "F5"}, {"f6", "F6"}, {"f7", "F7"}, {"f8", "F8"},
    {"f9", "F9"}, {"f10", "F10"}, {"f11", "F11"}, {"f12", "F12"}, {"space", "Space"}, {"enter", "Enter"},
    {"escape", "Esc"}, {"tab", "Tab"}, {"backspace", "Backspace"}, {"delete", "Delete"}, {"insert", "Insert"},
    {"home", "Home"}, {"end", "End"}, {"pageUp", "Page Up"}, {"pageDown", "Page Down"}, {"capsLock", "Caps Lock"},
    {"leftArrow", "Left Arrow"}, {"rightArrow", "Right Arrow"}, {"upArrow", "Up Arrow"}, {"downArrow", "Down Arrow"},
    {"leftShift", "Left Shift"}, {"rightShift", "Right Shift"}, {"leftCtrl", "Left Ctrl"},
    {"rightCtrl", "Right Ctrl"}, {"leftAlt", "Left Alt"}, {"rightAlt", "Right Alt"}, {"minus", "-"}, {"equals", "="},
    {"leftBracket", "["}, {"rightBracket", "]"}, {"backslash", "\\"}, {"semicolon", ";"}, {"quote", "'"},
    {"backquote", "`"}, {"comma", ","}, {"period", "."}, {"slash", "/"},

    {"leftButton", "LMB"}, {"rightButton", "RMB"}, {"middleButton", "MMB"}, {"backButton", "Mouse 4"},
    {"forwardButton", "Mouse 5"}, {"delta", "Mouse"}, {"scroll", "Wheel"},

    {"buttonSouth", "A"}, {"buttonEast", "B"}, {"buttonWest", "X"}, {"buttonNorth", "Y"}, {"leftShoulder", "LB"},
    {"rightShoulder", "RB"}, {"select", "Select"}, {"start", "Start"}, {"leftStickPress", "Left Stick Press"},
    {"rightStickPress", "Right Stick Press"}, {"dpad/up", "D-Pad Up"}, {"dpad/down", "D-Pad Down"},
    {"dpad/left", "D-Pad Left"}, {"dpad/right", "D-Pad Right"}, {"leftTrigger", "LT"}, {"rightTrigger", "RT"},
    {"leftStick", "Left Stick"}, {"rightStick", "Right Stick"},
};
// clang-format on

constexpr int kFirstMouseButton = int(Key::Slash) + 1;
// Each limit is built from the one before. The table holds 81 keys at 0 to 80, so the mouse
// buttons take 81 to 85, movement 86, the wheel 87, the pad buttons 88 to 101, the triggers 102
// and 103 and the sticks 104 and 105.
constexpr int kMouseDelta = kFirstMouseButton + int(MouseButton::Forward) + 1;
constexpr int kMouseWheel = kMouseDelta + 1;
constexpr int kFirstPadButton = kMouseWheel + 1;
constexpr int kLeftTrigger = kFirstPadButton + int(PadButton::DpadRight) + 1;
constexpr int kRightTrigger = kLeftTrigger + 1;
constexpr int kLeftStick = kRightTrigger + 1;
constexpr int kRightStick = kLeftStick + 1;
// Catches a name added without its enumeration value, or the reverse, but not two names in the
// wrong order. The second half keeps each index inside the arrays and bitsets that Input sizes by
// kCount.
static_assert(std::size(kNames) == kRightStick + 1 && kRightStick < Control::kCount);

// Indexed by PadAxis. Both axes of a stick lead to the same control, which holds them as x and y,
// while each trigger has a control of its own.
constexpr int kControlOfAxis[] = {kLeftStick, kLeftStick, kRightStick, kRightStick, kLeftTrigger, kRightTrigger};
constexpr std::string_view kDevicePrefixes[] = {"<Keyboard>/", "<Mouse>/", "<Gamepad>/"};

std::string Folded(std::string_view text) { return ToLower(ReplaceAll(text, " ", "")); }

} // namespace

Control::Control(Key key) : index(int(key)) {}
Control::Control(MouseButton button) : index(kFirstMouseButton + int(button)) {}
Control::Control(PadButton button) : index(kFirstPadButton + int(button)) {}
Control::Control(PadAxis axis) : index(kControlOfAxis[int(axis)]) {}
Control Control::MouseDelta() { return Control(kMouseDelta); }
Control Control::MouseWheel() { return Control(kMouseWheel); }

// The suffix test is a cheap filter that avoids building a string for most entries; the full
// comparison decides. "<Gamepad>/dpad/up" also ends with "p", but "<Keyboard>/p" is not equal to
// it, so the search goes on. Case matters here, and an unknown or empty path gives nullopt.
std::optional<Control> Control::FromPath(std::string_view path) {
    for (int i = 0; i <= kRightStick; ++i) {
        if (path.ends_with(kNames[i].path) && Control(i).Path() == path) return Control(i);
    }
    return std::nullopt;
}

// Accepts the display name or the path without its device, so "Left Shift" and "leftShift" both
// fold to "leftshift". The first match wins: "A" finds the key at index 0 and not the pad's south
// button.
std::optional<Control> Control::FromDisplayString(std::string_view text) {
    const std::string wanted = Folded(text);
    for (int i = 0; i <= kRightStick; ++i) {
        if (Folded(kNames[i].display) == wanted || Folded(kNames[i].path) == wanted) return Control(i);
    }
    return std::nullopt;
}

std::string Control::Path() const { return std::string(kDevicePrefixes[int(Device())]).append(kNames[index].path); }

std::string Control::DisplayString() const { return std::string(kNames[index].display); }

// Never answers Touch, which has no entry in kDevicePrefixes for Path to use.
InputDevice Control::Device() const {
    if (index < kFirstMouseButton) return InputDevice::Keyboard;
    return index < kFirstPadButton ? InputDevice::Mouse : InputDevice::Gamepad;
}

bool Control::IsVector() const { return index == kMouseDelta || index >= kLeftStick; }

std::optional<RawEvent> Control::ButtonEvent(bool isDown) const {
    if (index < kFirstMouseButton) return KeyEvent{Key(index), isDown};
    if (index < kMouseDelta) return MouseButtonEvent{MouseButton(index - kFirstMouseButton), isDown};
    // Drops movement and the wheel below the pad's range and the sticks above it, so only pad
    // buttons and triggers go on.
    if (index < kFirstPadButton || index >= kLeftStick) return std::nullopt;
    if (index < kLeftTrigger) return PadButtonEvent{PadButton(index - kFirstPadButton), isDown};
    // A trigger has no button event; full travel or none puts it clearly on one side of the press
    // point.
    return PadAxisEvent{index == kLeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger, isDown ? 1.0f : 0.0f};
}

} // namespace quellora
