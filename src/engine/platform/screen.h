#pragma once

#include <vector>

#include "engine/base/event.h"

namespace quellora {

enum class WindowMode { ExclusiveFullScreen, BorderlessFullScreen, Windowed };

/// `Locked` hides the cursor's position from the interface and leaves only its movement.
enum class CursorLock { None, Confined, Locked };

/// The surface that the game is shown on. The game writes its wishes here and the window, when there is one, follows
/// them at the next frame.
class Screen {
public:
    /// In pixels.
    glm::ivec2 Size() const { return size; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    float Aspect() const { return float(size.x) / float(size.y); }
    bool HasFocus() const { return hasFocus; }

    void SetCursor(CursorLock lock, bool visible);

    /// Called by the window.
    void SetSize(glm::ivec2 pixels);
    void SetFocus(bool focused);

    WindowMode mode = WindowMode::Windowed;
    CursorLock cursorLock = CursorLock::None;
    bool cursorVisible = true;
    /// Counts the wishes for a locked cursor, so that the window learns of one undone before it could follow it.
    int timesLocked = 0;
    bool vSync = true;
    /// Frames a second; 0 or less is no limit.
    int targetFrameRate = 0;
    /// While set, the system's text input (and a phone's keyboard) is on.
    bool isTakingText = false;
    /// What the display supports, smallest first.
    std::vector<glm::ivec2> resolutions{{1280, 720}};

    Event<> onResized;
    Event<bool> onFocusChanged;

private:
    glm::ivec2 size{1280, 720};
    bool hasFocus = true;
};

} // namespace quellora
