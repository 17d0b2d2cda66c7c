#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quellora {
namespace {

constexpr glm::ivec2 kSmallestWindow{640, 360};
constexpr unsigned kGlRenderer = 0x1F01;

template <class T>
bool Changes(std::optional<T>& applied, T wanted) {
    return std::exchange(applied, wanted) != wanted;
}

Uint32 FullScreenFlags(WindowMode mode) {
    if (mode == WindowMode::Windowed) return 0;
    return mode == WindowMode::ExclusiveFullScreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
}

/// With no display the library falls back on drivers that show nothing.
bool IsVisibleDriver(std::string_view driver) { return driver != "offscreen" && driver != "dummy"; }

/// Wayland needs the session's runtime folder, unless its display is a full path. Without either, trying it only
/// prints the library's own complaint above the game's.
bool CanReachWayland() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return std::getenv("XDG_RUNTIME_DIR") || (display && display[0] == '/');
}

} // namespace

Window::Library::Library(bool offscreen) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!CanReachWayland()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || (!offscreen && !IsVisibleDriver(SDL_GetCurrentVideoDriver()))) {
        SDL_Quit();
        throw std::runtime_error("There is no display to open a window on.");
    }
    // A machine whose gamepads cannot be read still has a keyboard.
    if (!offscreen) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Window::Library::~Library() { SDL_Quit(); }

void Window::Closer::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

Window::Window(WindowOptions wanted) : options(std::move(wanted)), library(options.offscreen) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // The world is drawn into buffers of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    hasOpenedDriver = true;
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                  options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window) context = SDL_GL_CreateContext(window.get());
    if (!context) {
        throw std::runtime_error(fmt::format("The graphics driver does not offer OpenGL ES 3 ({}).", SDL_GetError()));
    }
    if (!options.offscreen) SDL_SetWindowMinimumSize(window.get(), kSmallestWindow.x, kSmallestWindow.y);
}

Window::~Window() { SDL_GL_DeleteContext(context); }

std::vector<RawEvent> Window::Poll(Screen& screen) {
    Follow(screen);
    SDL_PumpEvents();
    glm::ivec2 points;
    SDL_GetWindowSize(window.get(), &points.x, &points.y);
    translator.SetWindowSize(points, PixelSize());
    screen.SetSize(PixelSize());

    std::vector<RawEvent> events;
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, screen, events);
    return events;
}

void Window::Handle(const SDL_Event& event, Screen& screen, std::vector<RawEvent>& events) {
    switch (event.type) {
    case SDL_QUIT: isCloseRequested = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) screen.SetFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            screen.SetFocus(false);
            events.push_back(FocusLostEvent{});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
        // Keys pressed while another window has the focus still arrive, addressed to no window.
        if (screen.HasFocus()) translator.Translate(event, events);
        break;
    case SDL_MOUSEMOTION: {
        const size_t before = events.size();
        translator.Translate(event, events);
        // With the focus elsewhere the pointer only passes over the window, and must not turn the view.
        for (size_t i = before; i < events.size() && !screen.HasFocus(); ++i) {
            if (auto* move = std::get_if<MouseMoveEvent>(&events[i])) move->delta = Vec2(0);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        events.push_back(PadRemovedEvent{});
        break;
    default: translator.Translate(event, events);
    }
}

void Window::Follow(const Screen& screen) {
    if (Changes(appliedMode, options.fixedMode.value_or(screen.mode))) {
        SDL_SetWindowFullscreen(window.get(), FullScreenFlags(*appliedMode));
    }
    const bool leaveMouseAlone = options.mouseIsFinger || !screen.HasFocus();
    const std::optional<CursorLock> lockBefore = appliedLock;
    // A lock wished for and undone again since the last frame, as when a table's game ends and a lesson's card comes
    // up at once, frees the pointer as anew.
    const bool lockedMeanwhile = std::exchange(seenTimesLocked, screen.timesLocked) != screen.timesLocked;
    const auto putAside = [&](glm::ivec2 points) {
        const glm::ivec2 shown = UnlockedPointerPlace(points);
        SDL_WarpMouseInWindow(window.get(), shown.x, shown.y);
        translator.PointerWarped(shown);
    };
    if (Changes(appliedLock, leaveMouseAlone ? CursorLock::None : screen.cursorLock)) {
        glm::ivec2 points;
        SDL_GetWindowSize(window.get(), &points.x, &points.y);
        // Unlocking shows the pointer where the turns of the view have pushed it, often at an edge. Moved while the
        // lock still holds, it reappears by the left edge, away from the text that a pop-up shows. The motion reported
        // for that move once the lock is off is the game's, not the player's, and must not take the keys' focus from
        // the screen that freed the cursor.
        if (lockBefore == CursorLock::Locked) putAside(points);
        SDL_SetRelativeMouseMode(SDL_bool(appliedLock == CursorLock::Locked));
        // Locking puts the pointer in the middle of the window.
        if (appliedLock == CursorLock::Locked) translator.PointerPlaced(points / 2);
        SDL_SetWindowMouseGrab(window.get(), SDL_bool(appliedLock != CursorLock::None));
    } else if (lockedMeanwhile && appliedLock != CursorLock::Locked && !leaveMouseAlone) {
        glm::ivec2 points;
        SDL_GetWindowSize(window.get(), &points.x, &points.y);
        putAside(points);
    }
    if (Changes(appliedCursorVisible, leaveMouseAlone || screen.cursorVisible)) {
        SDL_ShowCursor(*appliedCursorVisible ? SDL_ENABLE : SDL_DISABLE);
    }
    if (Changes(appliedVSync, screen.vSync)) SDL_GL_SetSwapInterval(screen.vSync ? 1 : 0);
    if (Changes(appliedTakingText, screen.isTakingText)) {
        screen.isTakingText ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void Window::Present() { SDL_GL_SwapWindow(window.get()); }

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    return size;
}

std::string Window::GraphicsDeviceName() const {
    const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? name : "Unknown";
}

std::vector<glm::ivec2> Window::Resolutions() const {
    std::vector<glm::ivec2> sizes;
    const int display = SDL_GetWindowDisplayIndex(window.get());
    for (int i = SDL_GetNumDisplayModes(display) - 1; i >= 0; --i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const glm::ivec2 size(mode.w, mode.h);
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

} // namespace quellora
