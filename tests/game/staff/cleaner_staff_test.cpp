/*
 * Follows the hired cleaning robot through its states in a running shop: it picks a target, walks
 * to it, works for a set time, and takes the next target or goes back to its place. Work comes
 * from stains, vomit and, with the special skill, coin washers with clothes left in them. The
 * robot chooses as soon as work is announced, so tests that need a choice between several targets
 * put it to rest first, set everything up, and then let it stand up. Waits are set just short of
 * and just past the working times to pin them down.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "game/core/data_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/tools/tool_targets.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"
#include "game/staff/cleaner_staff.h"
#include "game/staff/staff_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

using State = CleanerStaff::StaffRobotPembersihStateEnum;
using enum CleanerStaff::StaffRobotPembersihStateEnum;

/// A hired cleaning robot at its place in the front room, with the floor clean.
class JourneyCleaner : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        StaffManager::Instance()->UnlockStaff("cleaner", true, true);
        player.Wait(0.5f);
        ASSERT_TRUE(Robot().GetEntity()->IsActive());
        ASSERT_EQ(Robot().CurrState(), Idle);
    }

    static CleanerStaff& Robot() { return *StaffManager::Instance()->GetStaff<CleanerStaff>("cleaner"); }
    static events::EventChanceSpawnStains& Stains() { return *Shop().spawnStainManager; }
    static Entity& Stain(int number) { return Find(fmt::format("Default Stain {}", number)); }
    /// Shows those stains of the front room, as a restart does.
    static void Dirty(std::vector<int> numbers) {
        // Stains are named from 1 but saved by index from 0, so stain 3 is passed on as 2. The
        // vector is a copy, so the caller's numbers are unchanged.
        for (int& number : numbers) --number;
        Stains().Load({StainSaveData{numbers}});
    }
    /// The robot looks at the first stain that is announced, so these come while it rests.
    static void DirtyAtOnce(std::vector<int> numbers) {
        // The call toggles, so the robot must not be resting on entry. The second toggle makes it
        // look once, with all the stains already there.
        Robot().ToggleIsResting();
        Dirty(std::move(numbers));
        Robot().ToggleIsResting();
    }

    void Await(State state, float seconds = kWalkSeconds) {
        player.WaitUntil([&] { return Robot().CurrState() == state; }, EnumName(state), seconds);
    }
};

TEST_F(JourneyCleaner, SweepsTheNearestStainJustOverItsTimeAndThenTheNextAndWalksBackToItsPlace) {
    EXPECT_FLOAT_EQ(Robot().CleanStainDur(), 1.75f);
    EXPECT_FLOAT_EQ(Robot().TakingClothesDur(), 2.5f);

    // The third stain lies by the robot's place, the seventh at the back of the room.
    DirtyAtOnce({7, 3});
    // No frame has passed yet: standing up picks the target and starts the walk within the same
    // call.
    EXPECT_EQ(Robot().CurrState(), WalkToTarget);
    EXPECT_EQ(Robot().CurrTarget(), &Stain(3));
    Await(Cleaning);
    EXPECT_FALSE(Stain(3).Get<Collider>()->IsEnabled()) << "the player's broom waits";
    EXPECT_TRUE(Find("Robot Brush").IsActive());
    // The sweep takes 1.75 s, so the stain must still be there after 1.7 s and gone after 1.8 s.
    player.Wait(1.7f);
    EXPECT_TRUE(Stain(3).IsActiveSelf());
    player.Wait(0.1f);
    EXPECT_FALSE(Stain(3).IsActiveSelf());
    EXPECT_FALSE(Find("Robot Brush").IsActive());
    EXPECT_EQ(Stains().objActiveList.size(), 1u);
    // With another stain waiting, the robot goes straight on without returning to its place in
    // between.
    EXPECT_EQ(Robot().CurrState(), WalkToTarget);
    EXPECT_EQ(Robot().CurrTarget(), &Stain(7));

    Await(Cleaning);
    // The limit of 2 s leaves room for the 1.75 s sweep and little else.
    Await(WalkToIdle, 2);
    EXPECT_FALSE(Stain(7).IsActiveSelf());
    EXPECT_TRUE(Stains().objActiveList.empty());
    Await(Idle);
    player.Wait(0.3f);
    EXPECT_LT(glm::distance(Robot().Position(), Find("Cleaner Staff Idle Spot").Position()), 0.1f);
}

TEST_F(JourneyCleaner, TheVomitGoesFirstStainByStainAndThenTheNearestStain) {
    events::EventMuntah& vomit = *events::EventManager::Existing()->GetEvent<events::EventMuntah>();
    // The rest spans both the stain and the vomit, so the robot has the two kinds to choose from
    // at once. Without it, stain 3 would be taken as soon as it appeared.
    Robot().ToggleIsResting();
    Dirty({3});
    vomit.NpcDoneMuntah();
    ASSERT_EQ(vomit.GetActiveMuntahStainList().size(), 3u);
    Robot().ToggleIsResting();
    for (const char* name : {"Vomit 1", "Vomit 2", "Vomit 3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Robot().CurrTarget(), &Find(name));
        Await(Cleaning);
        // Only the end of the sweep is awaited, so the next pass also checks that the following
        // target is set as soon as the stain is gone.
        player.WaitUntil([&] { return !Find(name).IsActiveSelf(); }, "the sweep", 2);
    }
    EXPECT_FALSE(vomit.IsMuntahStainActive());
    EXPECT_EQ(Robot().CurrTarget(), &Stain(3));
    Await(Cleaning);
}

TEST_F(JourneyCleaner, AStainOnAnotherLevelIsNeverTheNearest) {
    const Vec3 here = Robot().Position();
    Stain(1).SetPosition(here + Vec3(2, 0, 0));
    // In a straight line this stain is about 0.51 m away, against 2 m for the first. It still
    // loses, because its 0.1 m of height counts far more heavily than distance along the floor.
    Stain(2).SetPosition(here + Vec3(0, 0.1f, 0.5f));
    DirtyAtOnce({2, 1});
    EXPECT_EQ(Robot().CurrTarget(), &Stain(1)) << "the second weighs about 10 m";
}

TEST_F(JourneyCleaner, AStainSweptByThePlayerOnTheWayIsForgottenAndTheRobotLooksAgainAtTheNextStain) {
    Dirty({7});
    ASSERT_EQ(Robot().CurrTarget(), &Stain(7));
    player.Wait(0.5f);
    Stain(7).Get<StainTargetInteractBroom>()->Interacted({});
    // The target is dropped within the player's sweep itself, but the state changes on the robot's
    // next frame, hence the single frame below.
    EXPECT_FALSE(Robot().CurrTarget());
    player.Frames(1);
    EXPECT_EQ(Robot().CurrState(), WalkToIdle);

    Dirty({5});
    EXPECT_EQ(Robot().CurrTarget(), &Stain(5));
    Await(Cleaning);
    // The player sweeps it meanwhile: the robot finishes its time, sweeps nothing and goes back.
    Stain(5).Get<Collider>()->SetEnabled(true);
    Stain(5).Get<StainTargetInteractBroom>()->Interacted({});
    EXPECT_EQ(Robot().CurrState(), Cleaning);
    Await(WalkToIdle, 2);
    // A sweep that runs its full time resets the timer even though the stain was already gone.
    EXPECT_FLOAT_EQ(Robot().Timer(), 0);
}

TEST_F(JourneyCleaner, TheShiftsEndInTheMiddleOfASweepLeavesTheStainSweepableAndTheTimerWhereItStood) {
    Dirty({3});
    Await(Cleaning);
    player.Wait(1);
    Robot().EndShift();
    EXPECT_EQ(Robot().CurrState(), OffMap);
    EXPECT_FALSE(Robot().CurrTarget());
    EXPECT_TRUE(Stain(3).IsActiveSelf());
    // Ending the shift must undo what the start of the sweep did. With the collider left off, the
    // player could not sweep this stain.
    EXPECT_TRUE(Stain(3).Get<Collider>()->IsEnabled());
    EXPECT_FALSE(Find("Robot Brush").IsActive());
    const float timer = Robot().Timer();
    EXPECT_NEAR(timer, 1, 0.05f);

    // The next morning it goes on from there.
    Robot().StartShift();
    EXPECT_EQ(Robot().CurrTarget(), &Stain(3));
    Await(Cleaning);
    // About 1 s of the 1.75 s was done the day before, so roughly 0.75 s remains, plus a small
    // margin. A timer started afresh would fail here.
    player.Wait(Robot().CleanStainDur() - timer + 0.05f);
    EXPECT_FALSE(Stain(3).IsActiveSelf());
}

TEST_F(JourneyCleaner, ARestingRobotTakesNoWorkAndStandingUpSendsItToTheStains) {
    Robot().ToggleIsResting();
    Dirty({3});
    EXPECT_EQ(Robot().CurrState(), Idle);
    // Asking directly finds no work either, so rest blocks the search itself and not just the
    // announcement of new stains.
    EXPECT_FALSE(Robot().CheckAll());
    Robot().ToggleIsResting();
    EXPECT_EQ(Robot().CurrState(), WalkToTarget);
    EXPECT_EQ(Robot().CurrTarget(), &Stain(3));
}

TEST_F(JourneyCleaner, WithItsSpecialSkillItEmptiesTheLastPlacedCoinWasherFirstAndWithoutItNone) {
    Find("AutomaticLaundryBottomRoom Closed").SetActive(false);
    Find("AutomaticLaundryBottomRoom Open").SetActive(true);
    std::vector<AutomaticWashingMachinePickableScript*> washers;
    // The washers are placed one after the other, so washers[1] is the last placed, which the
    // robot is expected to visit first.
    for (const float z : {1.5f, 3.f}) {
        const BuildItem* item = DataManager::Instance()->GetBuildItemData("coin-washer-1");
        Entity* copy = Instantiate(item->TemplateObject(), Vec3(-14.2f, 0, z), FromEuler({0, 90, 0}));
        // A kinematic body is not moved by forces or gravity, so the washer stays where it is put.
        // The event then does what loading a placed item does, and both washers end up in the
        // shop's active list.
        copy->Get<Rigidbody>()->SetKinematic(true);
        copy->Get<PickablesScript>()->SetIsPlaced(true);
        copy->Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
        washers.push_back(copy->Get<AutomaticWashingMachinePickableScript>());
    }
    player.Wait(0.5f);
    ASSERT_EQ(Shop().activeAutoWashingMachineList.size(), 2u);
    for (auto* washer : washers) washer->Obstacles().OnTrigger(MachineObstacleType::BajuKetinggalan);
    ASSERT_TRUE(washers[1]->Obstacles().IsBajuKetinggalan());
    player.Wait(1);
    EXPECT_EQ(Robot().CurrState(), Idle) << "not without the skill";

    // Setting the flag does not make the robot look for work; the stain announced below does, and
    // the washers then come before it.
    Robot().isUpgraded = true;
    // Vomit and stains wait for the clothes.
    Dirty({3});
    EXPECT_EQ(Robot().CurrState(), WalkToCoinWasher);
    EXPECT_EQ(Robot().CurrTarget(), washers[1]->GetEntity());
    Await(TakingLeftClothes);
    // Taking the clothes lasts 2.5 s, so they are still there after 2.45 s and gone 0.1 s later.
    player.Wait(2.45f);
    EXPECT_TRUE(washers[1]->Obstacles().IsBajuKetinggalan());
    player.Wait(0.1f);
    EXPECT_FALSE(washers[1]->Obstacles().IsBajuKetinggalan());
    EXPECT_EQ(Robot().CurrTarget(), washers[0]->GetEntity());
    Await(TakingLeftClothes);
    // The stain's turn comes once both washers are empty. The 3 s cover the 2.5 s at the second
    // washer.
    Await(WalkToTarget, 3);
    EXPECT_FALSE(washers[0]->Obstacles().IsBajuKetinggalan());
    EXPECT_EQ(Robot().CurrTarget(), &Stain(3));
}

} // namespace
} // namespace quellora
