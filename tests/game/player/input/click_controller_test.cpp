/*
 * Drags a pointer from one fixed point, first as a desktop and then as a mobile device, and checks
 * which single event each stroke raises.
 */
#include "engine/platform/device_info.h"
#include "game/player/input/click_events_controller.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using ClickControllerTest = EngineTest;

TEST_F(ClickControllerTest, AReleaseIsOneSwipeOrNoneByMouseAndByFinger) {
    // Neither axis of (40, 40) reaches 50, yet it counts as a swipe, and the tie between the axes
    // goes to up.
    const std::pair<Vec2, std::string> strokes[] = {
        {{49, 0}, "none"}, {{50, 0}, "right"}, {{40, 40}, "up"}, {{-60, 10}, "left"}, {{10, -60}, "down"}};
    for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Mobile}) {
        RestartEngine();
        // Set before the spawn, so the controllers start up under this platform.
        Service<DeviceInfo>().platform = platform;
        const Entity* controllers = Spawn("use: player/input/click_controllers");
        Step();
        EXPECT_EQ(controllers->GetAll<ClickController>().size(), 1u);

        std::string heard;
        ClickEventsController* click = ClickEventsController::Instance();
        click->OnClickUpNoSwiped.Add(click, [&] { heard += "none"; });
        click->OnSwipeRight.Add(click, [&] { heard += "right"; });
        click->OnSwipeLeft.Add(click, [&] { heard += "left"; });
        click->OnSwipeUp.Add(click, [&] { heard += "up"; });
        click->OnSwipeDown.Add(click, [&] { heard += "down"; });
        PlayerDriver player;
        for (const auto& [stroke, expected] : strokes) {
            player.Drag({300, 300}, Vec2(300, 300) + stroke);
            // The handlers append, so a stroke that raised two events would read "noneright", say,
            // and fail; the exchange empties the string for the next stroke.
            EXPECT_EQ(std::exchange(heard, ""), expected);
            EXPECT_FALSE(click->IsHolded());
        }
    }
}

} // namespace
} // namespace quellora
