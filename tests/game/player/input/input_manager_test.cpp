/*
 * Feeds raw device events through the input service, one frame at a time, and checks what the
 * input manager makes of them when devices or keys compete.
 */
#include "game/player/input/input_manager.h"

#include "engine/input/input.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class InputManagerTest : public EngineTest {
protected:
    void Frame(std::vector<RawEvent> events = {}) {
        for (RawEvent& event : events) Service<Input>().Push(std::move(event));
        Step();
    }

    // Members are initialised before this body runs, so the manager is already spawned when this
    // first step is taken.
    InputManagerTest() { Step(); }

    InputManager* manager = Spawn("use: player/input/input_manager")->Get<InputManager>();
};

TEST_F(InputManagerTest, TheMouseOutranksTheStickAndWithheldLookCanBeBypassed) {
    Frame({PadAxisEvent{PadAxis::RightX, 1}, MouseMoveEvent{{}, {3, 4}}});
    manager->invertVerticalLook = true;
    EXPECT_EQ(manager->GetLookInput(true, false), Vec2(3, -4));
    manager->disableMouseLook = true;
    EXPECT_EQ(manager->GetLookInput(true, false), Vec2(0));
    // These arguments pass over both the inversion and the disabling set above, giving the raw
    // delta.
    EXPECT_EQ(manager->GetLookInput(false, true), Vec2(3, 4));
    // No event arrives, so the mouse delta is gone while the stick, never released, still reads 1
    // and takes over.
    Frame();
    EXPECT_TRUE(manager->LookIsGamepad());
    EXPECT_GT(manager->GetLookInput(false, true).x, 0);
}

TEST_F(InputManagerTest, HotbarInputsHaveAnOrderOfPrecedence) {
    // Key 5 is pushed first, yet 2 wins, so arrival order does not decide.
    Frame({KeyEvent{Key::Digit5, true}, KeyEvent{Key::Digit2, true}, PadButtonEvent{PadButton::LeftShoulder, true},
           PadButtonEvent{PadButton::RightShoulder, true}});
    EXPECT_EQ(manager->GetSelectItemInput(), 2);
    EXPECT_EQ(manager->GetItemChangeInput(), -1);
    // Keys 2 and 5 are still down, but only a fresh press selects, and 7 selects nothing.
    Frame({KeyEvent{Key::Digit7, true}, WheelEvent{{0, 1}}});
    EXPECT_EQ(manager->GetSelectItemInput(), -1);
    EXPECT_GT(manager->GetItemChangeInput(), 0);
}

TEST_F(InputManagerTest, EitherMapSwitchesBothOn) {
    EXPECT_FALSE(manager->nextTabAction->IsEnabled());
    manager->SwitchActionMap(InputManager::ActionMapEnum::Main);
    EXPECT_TRUE(manager->nextTabAction->IsEnabled());
    EXPECT_EQ(manager->nextTabAction->Name(), "NextTab");
}

TEST_F(InputManagerTest, DeviceSpecificObjectsFollowTheDeviceInUse) {
    // The pad must be in use before the spawn, since the first check follows without another
    // frame.
    Frame({PadButtonEvent{PadButton::North, true}});
    Entity* hints = Spawn(R"(
        GamepadControlGameobjectActivator: {activeOnMouseKeyboard: Keys, activeOnGamepad: Pad}
        children: [{name: Keys}, {name: Pad}]
    )");
    EXPECT_FALSE(hints->FindChild("Keys")->IsActive());
    Frame({KeyEvent{Key::W, true}});
    EXPECT_TRUE(hints->FindChild("Keys")->IsActive());
    EXPECT_FALSE(hints->FindChild("Pad")->IsActive());
}

} // namespace
} // namespace quellora
