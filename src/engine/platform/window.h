#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/event_translator.h"
#include "engine/platform/screen.h"

struct SDL_Window;

namespace quellora {

struct WindowOptions {
    std::string title = "Quellora";
    glm::ivec2 size{1280, 720};
    /// Draws into memory and needs no display.
    bool offscreen = false;
    /// Holds the window in one mode, whatever the game's settings ask for.
    std::optional<WindowMode> fixedMode{};
    /// Leaves the cursor free and visible, because the mouse stands in for a finger.
    bool mouseIsFinger = false;
};

/// The window with its OpenGL ES 3 context, which is current for as long as the window lives.
class Window {
public:
    /// Throws, with one sentence for the player, when there is no display or no OpenGL ES 3.
    explicit Window(WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Follows the wishes in `screen`, reports size and focus to it, and gives what the player did since last time.
    std::vector<RawEvent> Poll(Screen& screen);
    void Present();

    /// Whether this process has opened the graphics driver, which stays loaded once a window has been made.
    static bool HasOpenedDriver() { return hasOpenedDriver; }

    /// Where an unlocked pointer reappears in a window of that many points: at half height, close to the left edge,
    /// clear of the text that pop-ups, cards and talks show across the middle and the lower part of the window.
    static glm::ivec2 UnlockedPointerPlace(glm::ivec2 points) { return {points.x / 32, points.y / 2}; }

    bool IsCloseRequested() const { return isCloseRequested; }
    glm::ivec2 PixelSize() const;
    std::string GraphicsDeviceName() const;
    std::vector<glm::ivec2> Resolutions() const;

private:
    struct Library {
        explicit Library(bool offscreen);
        ~Library();
    };
    struct Closer {
        void operator()(SDL_Window* window) const;
    };

    void Follow(const Screen& screen);
    void Handle(const SDL_Event& event, Screen& screen, std::vector<RawEvent>& events);

    static inline bool hasOpenedDriver = false;

    WindowOptions options;
    Library library;
    std::unique_ptr<SDL_Window, Closer> window;
    void* context = nullptr;
    EventTranslator translator;
    bool isCloseRequested = false;

    std::optional<WindowMode> appliedMode;
    std::optional<CursorLock> appliedLock;
    int seenTimesLocked = 0;
    std::optional<bool> appliedCursorVisible;
    std::optional<bool> appliedVSync;
    std::optional<bool> appliedTakingText;
};

} // namespace quellora
