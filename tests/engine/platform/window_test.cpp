#include "engine/platform/window.h"

#include <SDL2/SDL_events.h>

#include "support/engine_test.h"

namespace quellora {
namespace {

using WindowTest = EngineTest;

/// What reaches the game while another window has the focus: keys there, and the pointer passing over this one.
TEST_F(WindowTest, KeysAndThePointerOfAnotherWindowMoveNothing) {
    Window window({.size = {64, 64}, .offscreen = true});
    Screen& screen = Service<Screen>();
    const auto poll = [&](SDL_WindowEventID change) {
        SDL_Event focus{.window = {.type = SDL_WINDOWEVENT, .event = Uint8(change)}};
        SDL_Event key{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W}}};
        SDL_Event text{.text = {.type = SDL_TEXTINPUT, .text = "w"}};
        SDL_Event move{.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 60, .xrel = 30}};
        for (SDL_Event* event : {&focus, &key, &text, &move}) SDL_PushEvent(event);
        std::vector<std::string> kinds;
        for (const RawEvent& event : window.Poll(screen)) {
            std::visit([&](const auto& raw) { kinds.push_back(typeid(raw).name()); }, event);
            if (const auto* moved = std::get_if<MouseMoveEvent>(&event))
                kinds.back() += fmt::format(" {}", moved->delta.x);
        }
        return kinds;
    };
    const std::string moved = typeid(MouseMoveEvent).name();
    EXPECT_EQ(poll(SDL_WINDOWEVENT_FOCUS_LOST),
              (std::vector<std::string>{typeid(FocusLostEvent).name(), moved + " 0"}));
    EXPECT_FALSE(screen.HasFocus());
    EXPECT_EQ(poll(SDL_WINDOWEVENT_FOCUS_GAINED),
              (std::vector<std::string>{typeid(KeyEvent).name(), typeid(TextEvent).name(), moved + " 30"}));
}

} // namespace
} // namespace quellora
