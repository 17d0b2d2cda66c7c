/*
 * Checks when doors open and close as people enter and leave their trigger area. People are bare
 * physics bodies with a flag, placed at the door or moved away from it, and time is run so that
 * the trigger and the animation can follow. The remaining tests cover doors held shut by a quest
 * and the label of a door opened by hand.
 */
#include "engine/animation/animator.h"
#include "game/core/game_manager.h"
#include "game/items/doors/interact_and_automatic_door.h"
#include "game/save/offline_data_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class Doors : public EngineTest {
protected:
    static constexpr Vec3 kAway{0, 0, 9};

    DoorScript& Install(std::string_view yaml) {
        Spawn("use: Managers/GameManager");
        DoorScript* door = Spawn(yaml)->Get<DoorScript>();
        // The door is not tested before the game has finished loading, and two more frames let it
        // take up the loaded state.
        EXPECT_TRUE(RunUntil([] { return GameManager::Instance()->isFinishLoading; }));
        Step(2);
        return *door;
    }

    Entity* Enter(std::string_view flag = "CanOpenDoor") {
        // Without a position the person appears at the origin, right at the door.
        Entity* person = Spawn(fmt::format(
            "{{layer: 7, SphereCollider: {{}}, Rigidbody: {{isKinematic: true}}, EntityEnumFlag: {{_entityEnum: {}}}}}",
            flag));
        RunFor(0.5f);
        return person;
    }

    void Leave(Entity* person) {
        person->SetPosition(kAway);
        RunFor(0.5f);
    }
};

TEST_F(Doors, CloseBehindTheLastPersonEvenIfAnotherVanished) {
    DoorScript& door = Install("use: items/doors/door");
    // A person with another flag than CanOpenDoor does not open the door.
    Enter("BasketBall");
    EXPECT_FALSE(door.IsOpen());
    Entity* first = Enter();
    Entity* second = Enter();
    // These two never walk out: one is destroyed, the other deactivated while inside. Neither may
    // go on counting as present, or the door would stay open after the last real person has left.
    Enter()->Destroy();
    Enter()->SetActive(false);
    Leave(first);
    EXPECT_TRUE(door.Get<Animator>()->IsInState("Open"));
    Leave(second);
    EXPECT_TRUE(door.Get<Animator>()->IsInState("Closed"));
}

TEST_F(Doors, WorkAgainAfterBeingDisabledAroundSomeone) {
    DoorScript& door = Install("use: items/doors/door");
    Entity* first = Enter();
    door.CloseAndDisableDoor();
    EXPECT_FALSE(door.IsOpen());
    // The person leaves while the door is disabled; the door must not still count them once it is
    // enabled again.
    Leave(first);
    door.EnableDoor();
    Leave(Enter());
    EXPECT_FALSE(door.IsOpen());
}

TEST_F(Doors, StayShutWhileTheirQuestIsUnclaimed) {
    const DoorScript& door = Install("{use: items/doors/door, DoorScript: {questIDToUnlockDoor: Story0-1}}");
    Enter();
    EXPECT_FALSE(door.IsOpen());
}

TEST_F(Doors, TheHandDoorsButtonSaysWhatItWillDo) {
    const DoorScript& door = Install("use: items/doors/hand_door");
    auto* handle = door.GetInChildren<OnTriggerInteractDoor>();
    EXPECT_EQ(handle->interactionNameStringID, "door-open");
    handle->Execute();
    EXPECT_TRUE(door.IsOpen());
    // The label names the next action, so it changes to closing as soon as the door is open.
    EXPECT_EQ(handle->interactionNameStringID, "door-close");
}

} // namespace
} // namespace quellora
