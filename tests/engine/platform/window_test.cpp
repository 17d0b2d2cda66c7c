/*
 * Runs a real offscreen window against SDL's event queue, with pushed events, a virtual gamepad
 * and the cursor lock. Each test changes something in SDL or in the Screen service, then calls
 * Poll, which takes in the changes and returns the events meant for the game.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include "support/engine_test.h"

namespace quellora {
namespace {

using WindowTest = EngineTest;

/// What reaches the game while another window has the focus: keys there, and the pointer passing over this one.
TEST_F(WindowTest, KeysAndThePointerOfAnotherWindowMoveNothing) {
    Window window({.size = {64, 64}, .offscreen = true});
    Screen& screen = Service<Screen>();
    // Queues the focus change ahead of the input, so the input is judged by the new focus. Returns
    // the type name of each event that got through, with the horizontal delta added for motions.
    const auto poll = [&](SDL_WindowEventID change) {
        SDL_Event focus{.window = {.type = SDL_WINDOWEVENT, .event = Uint8(change)}};
        SDL_Event key{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W}}};
        SDL_Event text{.text = {.type = SDL_TEXTINPUT, .text = "w"}};
        SDL_Event move{.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 60, .xrel = 30}};
        // SDL copies each event into its queue, so these locals need not outlive the call.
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
    // The key and the text are dropped. The motion still arrives, but its delta of 30 becomes 0.
    EXPECT_EQ(poll(SDL_WINDOWEVENT_FOCUS_LOST),
              (std::vector<std::string>{typeid(FocusLostEvent).name(), moved + " 0"}));
    EXPECT_FALSE(screen.HasFocus());
    // Gaining focus produces no event of its own here, and the same motion now keeps its 30.
    EXPECT_EQ(poll(SDL_WINDOWEVENT_FOCUS_GAINED),
              (std::vector<std::string>{typeid(KeyEvent).name(), typeid(TextEvent).name(), moved + " 30"}));
}

TEST_F(WindowTest, AGamepadIsFoundWhenItIsPluggedIn) {
    Window window({.size = {64, 64}, .offscreen = true});
    // An offscreen window never has the keyboard's focus, and without it the pads would be muted.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    const auto poll = [&] {
        std::vector<RawEvent> events;
        // Gathers three polls, so something that takes more than one to show up is still caught.
        for (int frame = 0; frame < 3; ++frame)
            std::ranges::move(window.Poll(Service<Screen>()), std::back_inserter(events));
        return events;
    };
    // Six axes, fifteen buttons and no hats. The result is a device index, negative on failure.
    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(pad, 0) << SDL_GetError();
    // Lets the window notice the new pad; the events of its arrival are of no interest here.
    poll();
    ASSERT_TRUE(SDL_IsGameController(pad));
    // SDL finds a controller by instance id only if it is already open, and the test itself has
    // opened none.
    ASSERT_TRUE(SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad))) << "opened when it came";
    // A second handle to the same device, needed to press its button; it is closed again before
    // the pad is detached.
    SDL_Joystick* stick = SDL_JoystickOpen(pad);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    const std::vector<RawEvent> pressed = poll();
    // The button stays down through all three polls but is reported once.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(std::get<PadButtonEvent>(pressed[0]).button, PadButton::South);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(pad);
    const std::vector<RawEvent> removed = poll();
    EXPECT_TRUE(std::ranges::any_of(
        removed, [](const RawEvent& event) { return std::holds_alternative<PadRemovedEvent>(event); }));
    // Balances the SDL_InitSubSystem above, as SDL counts these calls.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(WindowTest, AnUnlockedPointerComesBackWhereItIsPlaced) {
    Window window({.size = {100, 100}, .offscreen = true});
    Screen& screen = Service<Screen>();
    // Set by hand, since an offscreen window gets no focus of its own.
    screen.SetFocus(true);
    screen.SetCursor(CursorLock::Locked, false);
    // The lock has to pass through a poll of its own; otherwise the next SetCursor would replace
    // it before the window saw it.
    window.Poll(screen);
    screen.SetCursor(CursorLock::None, true);
    window.Poll(screen);
    glm::ivec2 at;
    SDL_GetMouseState(&at.x, &at.y);
    EXPECT_EQ(at, Window::UnlockedPointerPlace({100, 100})) << "moved while the lock held, not left where it was";
}

} // namespace
} // namespace quellora
