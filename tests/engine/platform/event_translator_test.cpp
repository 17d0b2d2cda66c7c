/*
 * Feeds hand-built SDL events to a translator and checks the positions, deltas and axis values
 * that come out. The window is 800 by 600 in SDL's units and 1600 by 1200 in pixels, so mouse
 * values double, and y is flipped to grow upwards.
 */
#include "engine/platform/event_translator.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

namespace quellora {
namespace {

template <class Expected>
Expected Translated(const SDL_Event& event) {
    // A fresh translator for each event, so no earlier pointer state leaks in. A missing event or
    // one of another type throws, which fails the test.
    EventTranslator denseScreen;
    denseScreen.SetWindowSize({800, 600}, {1600, 1200});
    std::vector<RawEvent> events;
    denseScreen.Translate(event, events);
    return std::get<Expected>(events.at(0));
}

TEST(EventTranslatorTest, EveryDeviceComesOutInPixelsWithYUp) {
    const auto mouse = Translated<MouseMoveEvent>({.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 100, .yrel = 5}});
    // From the bottom edge y is 600 - 100 = 500, doubled to 1000.
    EXPECT_EQ(mouse.position, Vec2(20, 1000));
    EXPECT_EQ(mouse.delta, Vec2(0, -10));

    const auto finger = Translated<TouchEvent>({.tfinger = {.type = SDL_FINGERDOWN, .x = 0.5f, .y = 0.25f}});
    // SDL gives fingers as fractions of the window: 0.5 * 1600 = 800 and (1 - 0.25) * 1200 = 900.
    EXPECT_EQ(finger.position, Vec2(800, 900));

    const auto stick = Translated<PadAxisEvent>(
        {.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = SDL_CONTROLLER_AXIS_LEFTY, .value = -32768}});
    // Fully up is -32768, one step further than the positive end at 32767, yet must give exactly
    // 1.
    EXPECT_EQ(stick.value, 1);
}

TEST(EventTranslatorTest, TheFirstMotionAfterTheCursorIsLockedMovesFromWhereTheLockPutThePointer) {
    EventTranslator denseScreen;
    denseScreen.SetWindowSize({800, 600}, {1600, 1200});
    std::vector<RawEvent> events;
    const SDL_Event reportedAsNone{.motion = {.type = SDL_MOUSEMOTION, .x = 450, .y = 280}};
    denseScreen.PointerPlaced({400, 300});
    denseScreen.Translate(reportedAsNone, events);
    denseScreen.Translate(reportedAsNone, events);
    denseScreen.PointerPlaced({400, 300});
    denseScreen.Translate({.motion = {.type = SDL_MOUSEMOTION, .x = 450, .y = 280, .xrel = 3}}, events);

    ASSERT_EQ(events.size(), 3);
    // From (400, 300) to (450, 280) is 50 right and 20 up, doubled to pixels.
    EXPECT_EQ(std::get<MouseMoveEvent>(events[0]).delta, Vec2(100, 40));
    EXPECT_EQ(std::get<MouseMoveEvent>(events[1]).delta, Vec2(0)) << "only the first comes from the lock";
    EXPECT_EQ(std::get<MouseMoveEvent>(events[2]).delta, Vec2(6, 0)) << "a motion that is reported stands";
}

} // namespace
} // namespace quellora
