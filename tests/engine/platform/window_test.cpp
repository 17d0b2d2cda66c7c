#include "engine/platform/window.h"

#include <SDL2/SDL_events.h>

#include "support/engine_test.h"

namespace quellora {
namespace {

using WindowTest = EngineTest;

TEST_F(WindowTest, KeysPressedInAnotherWindowReachNothing) {
    Window window({.size = {64, 64}, .offscreen = true});
    Screen& screen = Service<Screen>();
    const auto poll = [&](SDL_WindowEventID change) {
        SDL_Event focus{.window = {.type = SDL_WINDOWEVENT, .event = Uint8(change)}};
        SDL_Event key{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W}}};
        SDL_Event text{.text = {.type = SDL_TEXTINPUT, .text = "w"}};
        for (SDL_Event* event : {&focus, &key, &text}) SDL_PushEvent(event);
        std::vector<std::string> kinds;
        for (const RawEvent& event : window.Poll(screen)) {
            std::visit([&](const auto& raw) { kinds.push_back(typeid(raw).name()); }, event);
        }
        return kinds;
    };
    EXPECT_EQ(poll(SDL_WINDOWEVENT_FOCUS_LOST), std::vector<std::string>{typeid(FocusLostEvent).name()});
    EXPECT_FALSE(screen.HasFocus());
    EXPECT_EQ(poll(SDL_WINDOWEVENT_FOCUS_GAINED),
              (std::vector<std::string>{typeid(KeyEvent).name(), typeid(TextEvent).name()}));
}

} // namespace
} // namespace quellora
