#pragma once

#include <string>
#include <variant>

#include "engine/base/math.h"

namespace quellora {

/// A key by its place on the keyboard, named after the US layout.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown, CapsLock,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Backquote, Comma, Period, Slash,
};

enum class MouseButton { Left, Right, Middle, Back, Forward };

enum class PadButton {
    South, East, West, North, LeftShoulder, RightShoulder, Select, Start, LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
// clang-format on

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct KeyEvent {
    Key key;
    bool isDown;
    bool isRepeat = false;
};

struct TextEvent {
    std::string text;
};

/// Positions are pixels from the bottom left corner, here and in every other event.
struct MouseMoveEvent {
    Vec2 position;
    Vec2 delta;
};

struct MouseButtonEvent {
    MouseButton button;
    bool isDown;
};

struct WheelEvent {
    /// Positive y is away from the player.
    Vec2 notches;
};

struct TouchEvent {
    int finger;
    TouchPhase phase;
    Vec2 position;
};

struct PadButtonEvent {
    PadButton button;
    bool isDown;
};

struct PadAxisEvent {
    PadAxis axis;
    /// Sticks run from -1 to 1 with y up, triggers from 0 to 1.
    float value;
};

/// What a touch widget writes into a control, as though that control had moved.
struct OnScreenEvent {
    std::string path;
    Vec2 value;
};

struct PadRemovedEvent {};

struct FocusLostEvent {};

/// Something the player did, as the window reports it or a test invents it.
using RawEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, TouchEvent,
                              PadButtonEvent, PadAxisEvent, OnScreenEvent, PadRemovedEvent, FocusLostEvent>;

} // namespace quellora
