#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/control.h"

namespace quellora {

class InputAction;
class InputActionAsset;
class InputActions;

/// The mouse, a finger or the gamepad's cursor, as the interface sees it.
struct Pointer {
    static constexpr int kMouse = -1;
    static constexpr int kVirtualMouse = -2;

    /// One of the two above, or a finger's number.
    int id = kMouse;
    /// Pixels from the bottom left corner.
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 scroll{0};
    bool isDown = false;
    /// Never both in one frame. A pointer that is taken away (a canceled touch, a locked cursor) just leaves the list.
    bool pressed = false;
    bool released = false;
    bool isTouch = false;
};

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 delta{0};
};

/// The state of every device in this frame, made from the raw events pushed before it.
///
/// A button changes at most once a frame: whatever follows waits for the next, so the shortest tap is still seen.
/// On the mobile platform the left mouse button is a finger and there is no mouse.
class Input {
public:
    Input();
    ~Input();

    void Push(RawEvent event) { queue.push_back(std::move(event)); }

    /// Sticks have their dead zone removed; mouse movement is in pixels this frame.
    Vec2 Value(Control control) const;
    bool IsDown(Control control) const;
    bool WasPressed(Control control) const { return IsDown(control) && changed[control.Index()]; }
    bool WasReleased(Control control) const;
    /// What touch widgets last wrote under a control path.
    Vec2 OnScreenValue(std::string_view path) const;
    /// The device that the player used last.
    InputDevice LastDevice() const { return lastDevice; }

    Vec2 MouseDelta() const { return Value(Control::MouseDelta()); }
    /// In the order in which they began; one that ended is still here in that frame.
    const std::vector<Touch>& Touches() const { return touches; }
    const std::vector<Pointer>& Pointers() const { return pointers; }
    /// Where the first finger, the gamepad's cursor or the mouse is, or last was.
    Vec2 PointerPosition() const { return pointerPosition; }

    /// While text is being entered, keys reach `KeyStrokes` and `TypedText` but no action.
    void SetTextEntry(bool isOn);
    /// Text is also gathered, while the keys still reach the actions, when a field that typing would reach has the
    /// focus.
    void SetTextWanted(bool isOn);
    bool IsTextEntry() const { return isTextEntry; }
    /// Whether the key went down this frame into the text being entered, and so reached no action, with nothing
    /// having answered it since.
    bool WasPressedIntoText(Control control) const {
        return IsHeld(control) && changed[control.Index()] && intoText[control.Index()];
    }
    const std::string& TypedText() const { return typedText; }
    /// The keys that went down or repeated in this frame.
    const std::vector<Key>& KeyStrokes() const { return keyStrokes; }

    /// Something has answered this frame's press of the button, which counts as up from here until it is pressed
    /// again, for the actions as for the device: one press closes one screen and never reaches the next. Listeners of
    /// an action's `started` have heard it already.
    void Consume(Control control);
    /// Each of the action's buttons that was pressed in this frame.
    void Consume(const InputAction& action);

    /// For rebinding: the next button pressed does nothing, and `Captured` answers it until the next capture.
    void BeginCapture();
    void CancelCapture() { isCapturing = false; }
    std::optional<Control> Captured() const { return captured; }

    /// The live actions of an asset, with their rebindings. They last for the run.
    InputActions& Actions(const InputActionAsset& asset);

    /// While there is one, it takes the mouse's place among the pointers. See `VirtualMouseInput`.
    void SetVirtualPointer(std::optional<Pointer> pointer);
    bool HasVirtualPointer() const { return virtualPointer.has_value(); }

private:
    void Update();
    void BeginFrame();
    void GatherPointers();
    bool IsHeld(Control control) const;

    /// Each answers false when its event must wait for the next frame.
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);
    bool Apply(const MouseMoveEvent& event);
    bool Apply(const MouseButtonEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const TouchEvent& event);
    bool Apply(const PadButtonEvent& event);
    bool Apply(const PadAxisEvent& event);
    bool Apply(const OnScreenEvent& event);
    bool Apply(const PadRemovedEvent& event);
    bool Apply(const FocusLostEvent& event);
    bool SetButton(Control control, float value);
    bool ReleaseFrom(int firstControl);
    Touch* FindTouch(int finger);

    struct OnScreenControl {
        Vec2 value{0};
        bool changed = false;
    };

    std::deque<RawEvent> queue;
    std::array<Vec2, Control::kCount> values{};
    /// Buttons that went down or up in this frame.
    std::bitset<Control::kCount> changed;
    /// Buttons whose press went to a text field or a capture, and which count as up until pressed again.
    std::bitset<Control::kCount> swallowed;
    std::bitset<Control::kCount> intoText;
    std::map<std::string, OnScreenControl, std::less<>> onScreen;
    InputDevice lastDevice = InputDevice::Keyboard;

    Vec2 mousePosition{-1};
    Vec2 pointerPosition{0};
    std::vector<Touch> touches;
    std::vector<Pointer> pointers;
    std::optional<Pointer> virtualPointer;

    bool isTextEntry = false;
    bool isTextWanted = false;
    std::string typedText;
    std::vector<Key> keyStrokes;
    bool isCapturing = false;
    std::optional<Control> captured;

    std::vector<std::unique_ptr<InputActions>> actionSets;
};

} // namespace quellora
