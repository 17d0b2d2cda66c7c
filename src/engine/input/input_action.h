#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/input/control.h"

namespace quellora {

class Input;

struct InputBinding {
    void Describe(Fields& fields);

    /// The path in effect: the player's choice, else the default.
    const std::string& EffectivePath() const { return overridePath.empty() ? path : overridePath; }
    /// "W", "Left Shift", "D-Pad Up".
    std::string DisplayString() const;

    std::string path;
    /// Tells the bindings of one action apart on the controls screen: "Up", "Left".
    std::string name;
    /// Multiplies the control's value. For a key of a two-axis action it is the direction.
    Vec2 scale{1};
    /// A button that must be held too. While it is, the control feeds no binding without a modifier.
    std::string modifier;
    std::string overridePath;
};

/// `Direction` is a two-axis value no longer than 1, `Vector` one without a limit.
enum class InputActionKind { Button, Axis, Direction, Vector };

struct InputActionDefinition {
    void Describe(Fields& fields);

    std::string name;
    InputActionKind kind = InputActionKind::Button;
    std::vector<InputBinding> bindings;
};

/// Something the player can do, whatever device they do it with. Besides its bindings every action answers to the
/// on-screen control "<OnScreen>/" + its name.
class InputAction {
public:
    explicit InputAction(InputActionDefinition definition);

    const std::string& Name() const { return definition.name; }

    bool IsEnabled() const { return isEnabled; }
    /// A button that is already held does not count until it is pressed again.
    void Enable();
    /// Cancels the action when it is in progress.
    void Disable();
    void SetEnabled(bool enabled) { enabled ? Enable() : Disable(); }

    bool IsPressed() const { return value != Vec2(0); }
    bool WasPressedThisFrame() const { return wasPressed; }
    bool WasReleasedThisFrame() const { return wasReleased; }
    /// For a button, the press; for a value, every change to something other than zero.
    bool WasPerformedThisFrame() const { return wasPerformed; }
    Vec2 ReadVector() const { return value; }
    float ReadAxis() const { return value.x; }

    const std::vector<InputBinding>& Bindings() const { return definition.bindings; }
    /// The controls that its bindings name, in their order.
    std::vector<Control> Controls() const;
    /// The first binding whose path contains `device`, such as "<Keyboard>"; null when there is none.
    const InputBinding* FindBinding(std::string_view device) const;
    /// False, and nothing changes, for a binding or a path that does not exist.
    bool ApplyBindingOverride(size_t binding, std::string_view path);
    void RemoveBindingOverride(size_t binding);

    Event<> started;
    Event<> performed;
    Event<> canceled;

private:
    friend class InputActions;

    struct Source {
        std::optional<Control> control;
        std::optional<Control> modifier;
        /// Settled as the button goes down, so that letting go of a modifier first presses nothing else.
        bool isMuted = false;
    };

    /// `chorded` holds the controls whose modifier is down.
    void Sample(const Input& input, const std::vector<Control>& chorded, bool isSuspended);
    Vec2 Read(const Input& input, const std::vector<Control>& chorded);
    void Notify();
    /// Forgets this frame's press when it came from that control.
    void Withdraw(Control control);

    InputActionDefinition definition;
    std::vector<Source> sources;
    std::string onScreenPath;
    Vec2 value{0};
    bool isEnabled = false;
    /// The button was down when last sampled, enabled or not.
    bool isHeld = false;
    bool wasPressed = false;
    bool wasPerformed = false;
    bool wasReleased = false;
};

} // namespace quellora
