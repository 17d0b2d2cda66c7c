/*
 * Feeds raw device events into the Input service and checks what actions, pointers and menus make
 * of them, frame by frame. The fixture loads an action map with Jump, Dash and Move and has Jump's
 * callbacks write into a list. Frame() pushes its events, steps the engine once and hands back
 * that list emptied, so each expectation covers a single frame. Keys and buttons stay down between
 * frames until a release is sent, and many of the tests rely on that.
 */
#include "engine/input/input.h"

#include "engine/input/menu_input.h"
#include "engine/input/virtual_mouse_input.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace quellora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InputTest : public EngineTest {
protected:
    InputTest() {
        AddContent("keys.asset", R"(
            type: InputActionAsset
            maps:
              - name: Main
                actions:
                  - {name: Jump, bindings: [{path: <Keyboard>/space}, {path: <Gamepad>/buttonSouth}]}
                  - {name: Dash, bindings: [{path: <Gamepad>/buttonSouth, modifier: <Gamepad>/select}]}
                  - name: Move
                    kind: Direction
                    bindings:
                      - {path: <Keyboard>/w, scale: [0, 1]}
                      - {path: <Keyboard>/d, scale: [1, 0]}
                      - {path: <Gamepad>/leftStick}
        )");
        actions = &input.Actions(*LoadAsset<InputActionAsset>("keys"));
        actions->EnableMap("Main");
        jump = actions->FindAction("Jump");
        jump->started.Add(&listener, [this] { heard.push_back("started"); });
        jump->canceled.Add(&listener, [this] { heard.push_back("canceled"); });
    }

    /// Runs one frame and gives what "Jump" raised in it.
    std::vector<std::string> Frame(std::vector<RawEvent> events = {}) {
        for (RawEvent& event : events) input.Push(std::move(event));
        Step();
        // Exchanging leaves the list empty, so a callback is reported for one frame only.
        return std::exchange(heard, {});
    }

    Input& input = Service<Input>();
    InputActions* actions = nullptr;
    InputAction* jump = nullptr;
    Object listener;
    std::vector<std::string> heard;
};

TEST_F(InputTest, ATapShorterThanAFrameIsStillSeen) {
    // The last two pairs send no release: losing the focus or the gamepad has to end the press
    // instead.
    const std::pair<RawEvent, RawEvent> taps[] = {
        {KeyEvent{Key::Space, true}, KeyEvent{Key::Space, false}},
        {PadButtonEvent{PadButton::South, true}, PadButtonEvent{PadButton::South, false}},
        {OnScreenEvent{"<OnScreen>/Jump", {1, 0}}, OnScreenEvent{"<OnScreen>/Jump", {0, 0}}},
        {KeyEvent{Key::Space, true}, FocusLostEvent{}},
        {PadButtonEvent{PadButton::South, true}, PadRemovedEvent{}},
    };
    for (const auto& [down, up] : taps) {
        // Both events arrive in one frame, but only the press is told in it. The release follows
        // in the next, so code that looks once per frame sees the action pressed.
        EXPECT_THAT(Frame({down, up}), ElementsAre("started"));
        EXPECT_TRUE(jump->WasPerformedThisFrame());
        EXPECT_THAT(Frame(), ElementsAre("canceled"));
    }
}

TEST_F(InputTest, DirectionsAreLimitedAndAStickAtRestIsIgnored) {
    const InputAction* move = actions->FindAction("Move");
    // A deflection of 0.1 lies in the stick's dead zone, so it neither moves anything nor makes
    // the gamepad the last device used.
    Frame({PadAxisEvent{PadAxis::LeftX, 0.1f}});
    EXPECT_FALSE(move->IsPressed());
    EXPECT_NE(input.LastDevice(), InputDevice::Gamepad);
    Frame({KeyEvent{Key::W, true}, KeyEvent{Key::D, true}});
    // W and D add up to (1, 1), of length 1.41, which is cut to length 1.
    EXPECT_TRUE(Near({move->ReadVector(), 0}, {0.7071f, 0.7071f, 0}));
}

TEST_F(InputTest, AHeldKeyDoesNotFireAgainWhenItsActionComesBack) {
    Frame({KeyEvent{Key::Space, true}});
    jump->Disable();
    EXPECT_THAT(Frame(), ElementsAre("canceled"));
    jump->Enable();
    // The key has been down since the first frame, so neither enabling the action nor another down
    // event counts as a new press.
    EXPECT_THAT(Frame({KeyEvent{Key::Space, true, true}}), IsEmpty());
}

TEST_F(InputTest, AChordTakesItsButtonFromThePlainBinding) {
    // South alone is bound to Jump, but with Select held it belongs to Dash, and Jump must stay
    // silent.
    EXPECT_THAT(Frame({PadButtonEvent{PadButton::Select, true}, PadButtonEvent{PadButton::South, true}}), IsEmpty());
    EXPECT_TRUE(actions->FindAction("Dash")->WasPressedThisFrame());
    // South is still down here. Letting go of the modifier must not hand the held button over to
    // Jump.
    EXPECT_THAT(Frame({PadButtonEvent{PadButton::Select, false}}), IsEmpty());
    Frame({PadButtonEvent{PadButton::South, false}});
    EXPECT_THAT(Frame({PadButtonEvent{PadButton::South, true}}), ElementsAre("started"));
    EXPECT_FALSE(actions->FindAction("Dash")->IsPressed());
}

TEST_F(InputTest, TypedAndCapturedKeysReachNoAction) {
    input.SetTextEntry(true);
    EXPECT_THAT(Frame({KeyEvent{Key::Space, true}, TextEvent{" "}}), IsEmpty());
    EXPECT_EQ(input.TypedText(), " ");
    input.SetTextEntry(false);
    // The space bar is still down from typing, and the end of text entry must not turn it into a
    // press.
    EXPECT_THAT(Frame(), IsEmpty());
    // Released here, so that the press under capture is a new one.
    Frame({KeyEvent{Key::Space, false}});

    input.BeginCapture();
    EXPECT_THAT(Frame({KeyEvent{Key::Space, true}}), IsEmpty());
    EXPECT_EQ(input.Captured(), Control(Key::Space));
}

TEST_F(InputTest, AConsumedPressCountsForNothingElseAndReleasesNothing) {
    Frame({KeyEvent{Key::Space, true}});
    // Takes back the press of this very frame: the action and its key read as up at once. Though
    // "started" was raised, no "canceled" follows, and the real release later goes unnoticed too.
    input.Consume(*jump);
    EXPECT_FALSE(jump->WasPressedThisFrame());
    EXPECT_FALSE(jump->IsPressed());
    EXPECT_FALSE(input.IsDown(Key::Space));
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Frame({KeyEvent{Key::Space, false}}), IsEmpty());
    EXPECT_FALSE(input.WasReleased(Key::Space));
    EXPECT_THAT(Frame({KeyEvent{Key::Space, true}}), ElementsAre("started")) << "the next press counts again";

    // A press of another frame is not taken back.
    Frame();
    input.Consume(*jump);
    EXPECT_TRUE(jump->IsPressed());
}

TEST_F(InputTest, RebindingsSurviveJsonAndBadOnesAreSkipped) {
    ASSERT_TRUE(jump->ApplyBindingOverride(0, "<Keyboard>/leftShift"));
    const std::string json = actions->SaveBindingOverridesAsJson();
    // The first text is no JSON. The second names an unknown action and a path that is no control.
    // After either one the default is back, so loading drops the override that was in force even
    // when nothing usable replaces it.
    for (const char* bad :
         {"{oops", R"({"bindings":[{"action":"Fly"},{"action":"Jump","default":"<Keyboard>/space","path":"?"}]})"}) {
        actions->LoadBindingOverridesFromJson(bad);
        EXPECT_EQ(jump->FindBinding("<Keyboard>")->DisplayString(), "Space");
    }
    actions->LoadBindingOverridesFromJson(json);
    EXPECT_EQ(jump->FindBinding("<Keyboard>")->DisplayString(), "Left Shift");
    EXPECT_THAT(Frame({KeyEvent{Key::Space, true}}), IsEmpty());
    EXPECT_THAT(Frame({KeyEvent{Key::LeftShift, true}}), ElementsAre("started"));
}

TEST_F(InputTest, APressStaysWhereItHappenedAndIsAFingerOnAPhone) {
    for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Mobile}) {
        Service<DeviceInfo>().platform = platform;
        // A whole drag within one frame. The press keeps the place where it happened, (10, 20),
        // and the release with the 40 pixels of movement is told in the next frame.
        Frame({MouseMoveEvent{{10, 20}, {1, 1}}, MouseButtonEvent{MouseButton::Left, true},
               MouseMoveEvent{{50, 20}, {40, 0}}, MouseButtonEvent{MouseButton::Left, false}});
        ASSERT_EQ(input.Pointers().size(), 1u);
        EXPECT_TRUE(input.Pointers()[0].pressed);
        EXPECT_EQ(input.Pointers()[0].position, Vec2(10, 20));
        EXPECT_EQ(input.Pointers()[0].isTouch, platform == PlatformKind::Mobile);
        Frame();
        EXPECT_TRUE(input.Pointers().at(0).released);
        EXPECT_EQ(input.Pointers()[0].delta, Vec2(40, 0));
    }
}

TEST_F(InputTest, TheGamepadsButtonClicksOrSubmitsButNeverBoth) {
    const MenuInput& menu = Service<MenuInput>();
    Spawn("VirtualMouseInput: {}");
    // Pushing the stick brings in the gamepad's cursor, so the South button that follows is a
    // click and not a submit.
    Frame({PadAxisEvent{PadAxis::LeftX, 1}});
    Frame({PadAxisEvent{PadAxis::LeftX, 0}, PadButtonEvent{PadButton::South, true}});
    EXPECT_FALSE(menu.Submit());
    Frame({PadButtonEvent{PadButton::South, false}});
    // The click shows here, one frame after the button went down, although this frame's event is
    // the release.
    EXPECT_TRUE(input.Pointers().at(0).pressed);
    EXPECT_GT(input.Pointers()[0].position.x, 0);

    // The d-pad hands control back to the menu's focus. From here South submits, and the cursor's
    // pointer is gone.
    Frame({PadButtonEvent{PadButton::DpadDown, true}});
    EXPECT_EQ(menu.Move(), Vec2(0, -1));
    Frame({PadButtonEvent{PadButton::South, true}});
    // No release of the d-pad was sent, so a held direction does not count as a new move in each
    // frame.
    EXPECT_EQ(menu.Move(), Vec2(0));
    EXPECT_TRUE(menu.Submit());
    EXPECT_THAT(input.Pointers(), IsEmpty());
}

/// A screen that comes up while the player walks frees the cursor under a stick still pushed: that push is not the
/// cursor's, so the focus that the screen gave stays, until the stick is let go and pushed again.
TEST_F(InputTest, AStickHeldWhenTheCursorIsFreedLeavesTheGamepadsCursorIn) {
    Spawn("VirtualMouseInput: {}");
    Service<Screen>().SetCursor(CursorLock::Locked, false);
    Frame({PadAxisEvent{PadAxis::LeftY, 1}});
    Service<Screen>().SetCursor(CursorLock::None, true);
    // Two frames, as many as the new push at the end gets before its pointer is expected.
    Frame();
    Frame();
    EXPECT_THAT(input.Pointers(), IsEmpty());
    Frame({PadAxisEvent{PadAxis::LeftY, 0}});
    Frame({PadAxisEvent{PadAxis::LeftY, 1}});
    Frame();
    EXPECT_EQ(input.Pointers().size(), 1u);
}

} // namespace
} // namespace quellora
