#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/raw_event.h"

namespace quellora {

enum class InputDevice { Keyboard, Mouse, Gamepad, Touch };

/// One thing on a device that has a value: a key, a button, a stick, the wheel. Content names it by a path such as
/// "<Keyboard>/leftShift", "<Mouse>/delta" or "<Gamepad>/dpad/up".
class Control {
public:
    static constexpr int kCount = 128;

    Control(Key key);
    Control(MouseButton button);
    Control(PadButton button);
    /// The stick or trigger that the axis belongs to.
    explicit Control(PadAxis axis);
    static Control MouseDelta();
    static Control MouseWheel();
    static std::optional<Control> FromPath(std::string_view path);
    /// By what the player would call it, such as "Left Shift", ignoring case and spaces. A key wins over a button.
    static std::optional<Control> FromDisplayString(std::string_view text);

    std::string Path() const;
    std::string DisplayString() const;
    InputDevice Device() const;
    /// Whether it has two axes. All other controls keep their value in x.
    bool IsVector() const;
    /// The event that presses or releases it; none for sticks, the wheel and mouse movement.
    std::optional<RawEvent> ButtonEvent(bool isDown) const;

    int Index() const { return index; }
    bool operator==(const Control&) const = default;

private:
    explicit Control(int index) : index(index) {}

    int index;
};

} // namespace quellora
