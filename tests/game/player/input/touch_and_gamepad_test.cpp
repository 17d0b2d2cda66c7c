/*
 * Sends synthetic touch, gamepad and mouse events through PlayerDriver and checks what
 * InputManager, the Input service and the Screen service report afterwards. Events are queued up
 * first and read after player.Frames() or a wait. Both tests share a fixture that spawns the input
 * manager.
 */
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "game/player/input/input_manager.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class TouchAndGamepad : public EngineTest {
protected:
    InputManager* input = Spawn("use: player/input/input_manager")->Get<InputManager>();
    PlayerDriver player;
};

TEST_F(TouchAndGamepad, ThreeFingersWalkLookAndJumpAtOnce) {
    // The platform is already Mobile when the touch controls spawn.
    Service<DeviceInfo>().platform = PlatformKind::Mobile;
    Entity* controls = Spawn("use: player/input/touch_controls");
    const Vec2 stick = player.PointOf("Move Stick");
    player.Send(TouchEvent{1, TouchPhase::Began, stick});
    player.Send(TouchEvent{2, TouchPhase::Began, {700, 500}});
    player.Send(TouchEvent{3, TouchPhase::Began, player.PointOf("Jump Button")});
    // Finger 1 is dragged 300 up from the stick's centre, yet the movement read below is the unit
    // vector (0, 1), so a long drag is capped at full tilt.
    player.Send(TouchEvent{1, TouchPhase::Moved, stick + Vec2(0, 300)});
    player.Send(TouchEvent{2, TouchPhase::Moved, {730, 500}});
    player.Frames();
    EXPECT_TRUE(Near({input->GetMovementInput(), 0}, {0, 1, 0}));
    EXPECT_EQ(input->GetLookInput(false, false), Vec2(30, 0));
    EXPECT_TRUE(input->jumpAction->IsPressed());
    EXPECT_FALSE(InputManager::IsGamepad());

    player.Frames();
    EXPECT_EQ(input->GetLookInput(false, false), Vec2(0)) << "a resting finger does not turn the view";
    // No Ended event is sent for fingers 1 and 3, so switching off the controls must itself
    // release the stick and the jump button.
    controls->SetActive(false);
    player.Frames();
    EXPECT_EQ(input->GetMovementInput(), Vec2(0));
    EXPECT_FALSE(input->jumpAction->IsPressed());
}

TEST_F(TouchAndGamepad, TheGamepadsCursorStaysOnScreenAndGivesWayToTheMouse) {
    Service<Screen>().SetSize({2560, 1440});
    player.Send(PadAxisEvent{PadAxis::LeftX, -1});
    player.Wait(2);
    const Entity* cursor = FindEntity("Gamepad Cursor/Cursor");
    ASSERT_TRUE(cursor && cursor->IsActive());
    // Two seconds of full left stop 20 short of the edge; y stays at 720, half of 1440.
    EXPECT_TRUE(Near(cursor->Position(), {20, 720, 0}));
    EXPECT_NEAR(Service<Input>().PointerPosition().x, 20, 0.01f);
    EXPECT_FALSE(Service<Screen>().cursorVisible);

    player.MoveMouse({5, 5});
    EXPECT_FALSE(cursor->IsActive());
    EXPECT_TRUE(Service<Screen>().cursorVisible);
}

} // namespace
} // namespace quellora
