/*
 * Turns one SDL event at a time into at most one engine event, appended to the caller's list. Key,
 * button and axis codes go through tables, and a code without an entry produces nothing. Pointer
 * and touch positions come out in drawn pixels measured from the bottom left, so SetWindowSize has
 * to run first and again after each resize. Mouse motion also depends on what PointerPlaced or
 * PointerWarped left behind, and each of those cancels the other.
 */
#include "engine/platform/event_translator.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace quellora {
namespace {

// Several codes may share one Key: both Enter keys do, and the back key acts as Escape.
constexpr std::pair<int, Key> kNamedKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
};

constexpr std::pair<int, MouseButton> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, MouseButton::Left},     {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle}, {SDL_BUTTON_X1, MouseButton::Back},
    {SDL_BUTTON_X2, MouseButton::Forward},
};

// Face buttons are mapped by place, not by letter: SDL's A is the bottom one, hence South.
constexpr std::pair<int, PadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStickPress},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStickPress},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

constexpr std::pair<int, PadAxis> kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

// Scans from the front, so the first entry for a code wins.
template <class T, size_t N>
std::optional<T> LookUp(const std::pair<int, T> (&table)[N], int code) {
    for (const auto& [candidate, value] : table) {
        if (candidate == code) return value;
    }
    return std::nullopt;
}

std::optional<Key> ToKey(SDL_Scancode code) {
    // The letters and then the digits run in the same order in both numberings, as do the function keys.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0) return Key(int(Key::A) + code - SDL_SCANCODE_A);
    // F3 lies two past F1 in SDL, so it becomes the Key two past Key::F1. The range stops at F12
    // because SDL's F13 does not follow it directly.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + code - SDL_SCANCODE_F1);
    return LookUp(kNamedKeys, code);
}

// Compares the letter that the keyboard layout gives, not the key's position, so paste follows the
// layout. Without active text input, and on release, Ctrl+V is an ordinary key event.
bool IsPaste(const SDL_KeyboardEvent& key) {
    return key.type == SDL_KEYDOWN && key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL) &&
           SDL_IsTextInputActive();
}

// SDL allocates the text, so it is copied and then released with SDL_free. Only the first line is
// kept: "one\r\ntwo" gives "one", and text without a break stays whole.
std::string ClipboardLine() {
    char* raw = SDL_GetClipboardText();
    std::string text = raw;
    SDL_free(raw);
    return text.substr(0, text.find_first_of("\r\n"));
}

TouchPhase ToPhase(Uint32 type) {
    if (type == SDL_FINGERDOWN) return TouchPhase::Began;
    return type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
}

} // namespace

void EventTranslator::SetWindowSize(glm::ivec2 points, glm::ivec2 pixels) {
    size = pixels;
    // A window of 800x600 points drawn at 1600x1200 pixels gives 2 for both axes. The lower bound
    // of 1 avoids dividing by zero when a size is reported as 0.
    pixelsPerPoint = size / Vec2(std::max(points.x, 1), std::max(points.y, 1));
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<RawEvent>& out) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (IsPaste(event.key)) {
            out.push_back(TextEvent{ClipboardLine()});
        } else if (const auto key = ToKey(event.key.keysym.scancode)) {
            out.push_back(KeyEvent{*key, event.type == SDL_KEYDOWN, event.key.repeat != 0});
        }
        break;
    case SDL_TEXTINPUT: out.push_back(TextEvent{event.text.text}); break;
    case SDL_MOUSEMOTION: {
        // SDL counts y downwards from the top. In a window 1200 pixels high at 2 pixels per point,
        // y = 100 is 200 pixels from the top and goes out as 1000.
        const Vec2 fromTop = Vec2(event.motion.x, event.motion.y) * pixelsPerPoint;
        const glm::ivec2 at(event.motion.x, event.motion.y);
        glm::ivec2 moved(event.motion.xrel, event.motion.yrel);
        // Both sides are in points. Until a motion arrives exactly at the warp target, warpedTo
        // stays set and other motions count as the player's.
        if (warpedTo == at) {
            // Motions that the player made before the warp may still come first.
            warpedTo.reset();
            moved = glm::ivec2(0);
        } else if (const auto from = std::exchange(placedAt, std::nullopt); from && moved == glm::ivec2(0)) {
            // The first motion after a placement uses up placedAt, even if SDL did report a
            // movement. Placed at (400, 300) and now at (405, 300), the pointer has moved by (5,
            // 0).
            moved = at - *from;
        }
        // The vertical part changes sign to match the upward y of the position.
        const Vec2 delta = Vec2(moved.x, -moved.y) * pixelsPerPoint;
        out.push_back(MouseMoveEvent{{fromTop.x, size.y - fromTop.y}, delta});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto button = LookUp(kMouseButtons, event.button.button)) {
            out.push_back(MouseButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN});
        }
        break;
    case SDL_MOUSEWHEEL: out.push_back(WheelEvent{{event.wheel.x, event.wheel.y}}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Negative numbers are the mouse pointers'.
        const int finger = int(event.tfinger.fingerId & 0x7fffffff);
        // SDL gives touches as fractions of the window, so they scale by the pixel size directly.
        // With a height of 1200, y = 0.25 becomes 900.
        out.push_back(TouchEvent{finger, ToPhase(event.type), Vec2(event.tfinger.x, 1 - event.tfinger.y) * size});
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = LookUp(kPadButtons, event.cbutton.button)) {
            out.push_back(PadButtonEvent{*button, event.type == SDL_CONTROLLERBUTTONDOWN});
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = LookUp(kPadAxes, event.caxis.axis)) {
            // The raw range is -32768 to 32767, so dividing by 32767 goes slightly past -1 at the
            // low end and is clamped.
            const float value = std::max(event.caxis.value / float(SDL_JOYSTICK_AXIS_MAX), -1.0f);
            const bool isVertical = axis == PadAxis::LeftY || axis == PadAxis::RightY;
            // SDL's stick y grows downwards; the sign is turned so that up is positive. Triggers
            // keep their range of 0 to 1.
            out.push_back(PadAxisEvent{*axis, isVertical ? -value : value});
        }
        break;
    default: break;
    }
}

} // namespace quellora
