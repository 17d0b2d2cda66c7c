// Every way of moving, in the town, without keyboard or mouse.
#include "engine/platform/device_info.h"
#include "engine/render/camera.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "support/game_test.h"

namespace quellora {
namespace {

// Two fixed routes, one on land and one through the pool, are run once with a gamepad and once by
// touch. A test supplies only the device's three controls. The routes judge the outcome by the
// player's controller and camera, so what is checked is that the device's events end in movement.
class JourneyMovingAbout : public GameTest {
protected:
    /// How a device is worked.
    struct Controls {
        // Stays in force until it is called with 0, so the routes can press buttons while the
        // player walks.
        std::function<void(float forward)> walk;
        /// Turns the view to the right for a moment.
        std::function<void()> turn;
        // The action has to be one that the device knows: the gamepad looks it up with `at`, which
        // throws for any other, and touch finds a widget by it.
        std::function<void(std::string_view action, bool isDown)> button;
    };

    static PlayerMovement& Legs() { return *Player::Instance()->controller; }
    static Camera& Eye() { return *Player::Instance()->playerCamera; }
    static float Speed() { return glm::length(Flat(Legs().Velocity())); }

    // The default is a tap, enough for Sprint and Crouch on land. Diving and surfacing need the
    // button kept down for longer.
    void Hold(const Controls& controls, std::string_view action, float seconds = 0.1f) {
        controls.button(action, true);
        player.Wait(seconds);
        controls.button(action, false);
    }

    // The heading of 90 set here is what the turn at the end is measured against.
    void MoveOnLand(const Controls& controls) {
        player.Teleport(Vec3(-30, 0, -10));
        Player::Instance()->Rotate(AngleAxis(90, kUp));
        controls.walk(1);
        player.Wait(1);
        EXPECT_NEAR(Speed(), Legs().walkSpeed, 0.2f);
        const float walkingView = Eye().fieldOfView;
        // One tap while walking: the sprint has to last after the button is released.
        Hold(controls, "Sprint");
        player.Wait(1.5f);
        EXPECT_NEAR(Speed(), Legs().sprintSpeed, 0.2f);
        EXPECT_GT(Eye().fieldOfView, walkingView + 3);
        controls.walk(0);
        player.Wait(0.6f);
        EXPECT_LT(Speed(), 0.1f);

        // Taken once the player has stopped, as the reference for both crouch and jump. The second
        // tap of Crouch stands him up again before the jump, whose height is read straight after
        // the hold, while he is still in the air.
        const float standing = Eye().Position().y;
        Hold(controls, "Crouch");
        player.Wait(0.8f);
        EXPECT_LT(Eye().Position().y, standing - 0.4f);
        Hold(controls, "Crouch");
        player.Wait(0.8f);
        Hold(controls, "Jump", 0.25f);
        EXPECT_GT(Eye().Position().y, standing + 0.25f);
        player.Wait(1);

        controls.button("Lean Right", true);
        player.Wait(0.6f);
        EXPECT_GT(Player::Instance()->Leaning(), 0.8f);
        controls.button("Lean Right", false);

        controls.turn();
        player.Wait(0.5f);
        // The difference is signed, so a turn to the left fails as well: a heading of 105 gives 15
        // and passes, 95 gives 5 and does not.
        EXPECT_GT(DeltaAngle(90, Eye().GetEntity()->Euler().y), 10);
    }

    // Places the player itself, so it does not depend on where the land route ended.
    void SwimAndClimbOut(const Controls& controls) {
        // In through the gap in the pool's fence before the ladder.
        player.Teleport(Find("Pool Side Spot").Position() + Vec3(0.5f, 0, 0));
        Player::Instance()->Rotate(AngleAxis(200, kUp));
        controls.walk(1);
        // Swimming alone does not end the walk: he must also have got past x 21.6, away from where
        // he came in.
        player.WaitUntil([] { return Legs().Swimming() && Player::Instance()->Position().x < 21.6f; }, "a swim", 5);
        controls.walk(0);
        Hold(controls, "Crouch", 1);
        EXPECT_TRUE(Legs().BelowWater());
        Hold(controls, "Jump", 2.5f);
        player.Wait(1);
        EXPECT_FALSE(Legs().BelowWater());

        // The angle is measured from `kForward`, which makes it a heading and not a turn from
        // where he looks now.
        Player::Instance()->Rotate(
            AngleAxis(SignedAngle(kForward, Flat(Find("Pool Ladder").Position() - Eye().Position()), kUp), kUp));
        // Forward stays on through the grab and the whole climb, and is released only once he has
        // left the ladder.
        controls.walk(1);
        player.WaitUntil([] { return Legs().HoverClimbable(); }, "the ladder", 5);
        player.Frames(2);
        Hold(controls, "Interact", 0.3f);
        EXPECT_TRUE(Legs().Climbing());
        player.WaitUntil([] { return !Legs().Climbing(); }, "the top of the ladder", 5);
        controls.walk(0);
        player.Wait(0.5f);
        EXPECT_TRUE(Legs().Grounded() && !Legs().InWater());
    }
};

TEST_F(JourneyMovingAbout, ByGamepad) {
    StartInMainScene();
    // An action may need several buttons at once: Lean Right presses the stick and the shoulder
    // together.
    const std::map<std::string_view, std::vector<PadButton>> chords{
        {"Sprint", {PadButton::LeftStickPress}},
        {"Crouch", {PadButton::East}},
        {"Jump", {PadButton::South}},
        {"Interact", {PadButton::West}},
        {"Lean Right", {PadButton::RightStickPress, PadButton::RightShoulder}}};
    const auto walk = [&](float forward) { player.Send(PadAxisEvent{PadAxis::LeftY, forward}); };
    // The stick must be centred again, or the view would go on turning through the steps that
    // follow.
    const auto turn = [&] {
        player.Send(PadAxisEvent{PadAxis::RightX, 1});
        player.Wait(0.3f);
        player.Send(PadAxisEvent{PadAxis::RightX, 0});
    };
    const auto button = [&](std::string_view action, bool isDown) {
        for (const PadButton part : chords.at(action)) isDown ? player.Down(part) : player.Up(part);
    };
    MoveOnLand({walk, turn, button});
    SwimAndClimbOut({walk, turn, button});
}

// East closes each screen here and is also the Crouch button of `ByGamepad`, so the closing press
// must not leave the player crouched.
TEST_F(JourneyMovingAbout, ThePadButtonsThatWorkAScreenDoNotMoveThePlayer) {
    StartInMainScene();
    player.device = InputDevice::Gamepad;
    player.Wait(1);
    for (const PadButton opener : {PadButton::Start, PadButton::DpadUp, PadButton::DpadLeft, PadButton::Select}) {
        player.Press(opener);
        player.Wait(1);
        ASSERT_TRUE(Legs().movementDisabled);
        player.Press(PadButton::East);
        player.Wait(1);
        ASSERT_FALSE(Legs().movementDisabled);
        EXPECT_FALSE(Legs().Crouched());
    }
    player.Act("Tool Wheel", "");
    player.Click("Brush Button");
    EXPECT_FALSE(Legs().Jumping());
}

TEST_F(JourneyMovingAbout, ByTouch) {
    game.options.platform = PlatformKind::Mobile;
    StartInMainScene();
    const auto walk = [&](float forward) {
        // Any forward above 0 puts finger 1 down 70 above the stick's centre, and 0 lifts it.
        // Walking, turning and buttons use fingers 1, 2 and 3, so that a button can be pressed
        // during a walk.
        const Vec2 stick(Find("Move Stick").Position());
        player.Send(TouchEvent{1, forward > 0 ? TouchPhase::Began : TouchPhase::Ended, stick + Vec2(0, 70)});
    };
    const auto turn = [&] {
        player.Send(TouchEvent{2, TouchPhase::Began, {640, 300}});
        player.Send(TouchEvent{2, TouchPhase::Moved, {760, 300}});
        player.Send(TouchEvent{2, TouchPhase::Ended, {760, 300}});
    };
    const auto button = [&](std::string_view action, bool isDown) {
        // Interact goes to the "Climb Button", and any other action to the widget of its own name,
        // as Sprint to "Sprint Button".
        const Entity& widget = Find(fmt::format("{} Button", action == "Interact" ? "Climb" : action));
        player.Send(TouchEvent{3, isDown ? TouchPhase::Began : TouchPhase::Ended, Vec2(widget.Position())});
    };
    MoveOnLand({walk, turn, button});
    SwimAndClimbOut({walk, turn, button});
}

} // namespace
} // namespace quellora
