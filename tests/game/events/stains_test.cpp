/*
 * Tests how customers leave stains on the floor and how the shown stains add up to a dirty shop. A
 * customer standing in a room's volume is passed to the spawner, which rolls the chance of that
 * room and shows some of its hidden stains, provided the room is unlocked. Stains are existing
 * objects switched on and off, so dirt is counted, saved and loaded by which of them are active.
 * The upgrade manager tells the spawner about unlocked rooms, and sweeping a stain reports back to
 * the spawner. Listeners added while building the scene count the rolls and collect the stains
 * announced.
 */
#include "engine/scene/entity.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/tools/tool_targets.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "support/engine_test.h"

#include <fmt/format.h>

namespace quellora {
namespace {

using events::EventChanceSpawnStains;

/// A front room of ten stains and a back room of six, each with its volume, the back room locked.
class Stains : public EngineTest {
protected:
    void SetUp() override {
        // Created ahead of the spawner, which needs to know which rooms are open. BigRoom has no
        // isUnlocked value and starts locked.
        upgrades = Spawn(R"(
            name: Upgrades
            LaundryUpgradeManager: {unlockableRooms: [{roomID: Default, isUnlocked: true}, {roomID: BigRoom}]})")
                       ->Get<LaundryUpgradeManager>();
    }

    EventChanceSpawnStains& Build(float chance = 100, int least = 2, int most = 4, int frontShare = 2,
                                  int backShare = 2) {
        std::string front, back, stains;
        // Both rooms name their stains from S0 on, so the lists refer to them by path, as in
        // "Front/S3" and "Back/S3".
        for (int i = 0; i < 10; ++i) {
            front += fmt::format("{}Front/S{}", i ? ", " : "", i);
            stains += fmt::format("      - {{name: S{}, use: items/tools/chores/stain, position: [{}, 0, 0]}}\n", i, i);
        }
        std::string backStains;
        for (int i = 0; i < 6; ++i) {
            back += fmt::format("{}Back/S{}", i ? ", " : "", i);
            backStains +=
                fmt::format("      - {{name: S{}, use: items/tools/chores/stain, position: [{}, 0, 20]}}\n", i, i);
        }
        // The arguments are numbered because several are used for both rooms. The text starts at
        // the left margin since the pasted stain lines bring their own indentation and line ends.
        // The volumes lie 20 apart with a size of 8, so nobody stands in both.
        spawner = Spawn(fmt::format(R"(
name: Stains
EventChanceSpawnStains:
  spawnList:
    - {{roomId: Default, spawnChance: {0}, spawnAmount: {{x: {1}, y: {2}}}, stainObj: [{5}], area: Front Area,
       amountActiveForDirtyState: {3}}}
    - {{roomId: BigRoom, spawnChance: {0}, spawnAmount: {{x: {1}, y: {2}}}, stainObj: [{6}], area: Back Area,
       amountActiveForDirtyState: {4}}}
children:
  - {{name: Front Area, layer: 15, position: [0, 1, 0], BoxCollider: {{size: 8, isTrigger: true}}, StainsDetectorArea: {{}}}}
  - {{name: Back Area, layer: 15, position: [0, 1, 20], BoxCollider: {{size: 8, isTrigger: true}}, StainsDetectorArea: {{}}}}
  - name: Front
    children:
{7}  - name: Back
    children:
{8})",
                                    chance, least, most, frontShare, backShare, front, back, stains, backStains))
                      ->Get<EventChanceSpawnStains>();
        // The listeners are added before the load, so that stains brought back by a load are
        // announced to them as well. The counts run on if a test builds a second time.
        spawner->onEventExecuted.Add(spawner, [this] { ++rolls; });
        spawner->onTrashAdded.Add(spawner, [this](Entity* stain) { announced.push_back(stain); });
        Step();
        // Loading without any saved rooms leaves all stains hidden, the state the tests begin
        // with.
        spawner->Load({});
        return *spawner;
    }

    Entity* Customer(float z) {
        Entity* customer = Spawn(fmt::format(
            "{{tag: Customer, layer: 7, position: [1, 1, {}], SphereCollider: {{}}, Rigidbody: {{isKinematic: true}}}}",
            z));
        // The volumes learn of the customer through physics, so some frames must pass before the
        // spawner can find it in a room.
        Step(2);
        return customer;
    }

    /// The shown stains of a room as a row of x and -.
    std::string Shown(int room) const {
        // One character per stain in list order: "x--x------" means that stains 0 and 3 of ten are
        // shown.
        std::string row;
        for (const auto& stain : spawner->spawnList[room].stainObj) row += stain->IsActiveSelf() ? 'x' : '-';
        return row;
    }

    LaundryUpgradeManager* upgrades = nullptr;
    EventChanceSpawnStains* spawner = nullptr;
    int rolls = 0;
    std::vector<Entity*> announced;
};

TEST_F(Stains, AServedCustomerDirtiesOnlyTheUnlockedRoomItStandsInUntilTheRoomHasNoHiddenStainLeft) {
    Build();
    EXPECT_EQ(Shown(0), "----------");

    Entity* back = Customer(20);
    spawner->Execute(back);
    EXPECT_EQ(Shown(1), "------") << "the back room is locked";
    // The roll is reported even when it dirties nothing, so this counts calls that went through
    // and not successes.
    EXPECT_EQ(rolls, 1);

    upgrades->OnRoomUnlocked.Invoke(LaundryRoomIDEnum::BigRoom);
    spawner->Execute(back);
    const auto count = [&](int room) { return std::ranges::count(Shown(room), 'x'); };
    EXPECT_GE(count(1), 2);
    EXPECT_LE(count(1), 4);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(announced.size(), static_cast<std::size_t>(count(1)));

    // Each success shows two to four of the hidden ones, and nothing more once all are out.
    int before = static_cast<int>(count(1));
    // Near the end the bounds shrink to what is still hidden: with 5 of 6 shown, both are 1. Each
    // pass shows at least one more stain, so the loop ends.
    while (before < 6) {
        spawner->Execute(back);
        const int now = static_cast<int>(count(1));
        EXPECT_GE(now - before, std::min(2, 6 - before));
        EXPECT_LE(now - before, std::min(4, 6 - before));
        before = now;
    }
    spawner->Execute(back);
    EXPECT_EQ(Shown(1), "xxxxxx");
    EXPECT_EQ(spawner->objActiveList.size(), 6u);
    EXPECT_EQ(announced.size(), 6u);

    // A customer in no volume dirties nothing, and one that has gone is no longer in its volume.
    const int raised = rolls;
    // This customer has no collider and so is in no volume. The call still raises the event once,
    // which is the one added roll checked at the end.
    spawner->Execute(Spawn("{tag: Customer}"));
    back->Destroy();
    Step();
    EXPECT_FALSE(spawner->CheckCustomerOnList(back));
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(rolls, raised + 1);
}

TEST_F(Stains, AChanceWinsWhenItIsAtLeastTheDrawOfNoughtTo99) {
    // A chance of -1 is below even the lowest draw, 0, and 99 reaches the highest, so both
    // outcomes are certain. With an amount of exactly one, ten calls then show either none or all
    // ten of the front stains.
    for (const float chance : {-1.0f, 99.0f}) {
        Build(chance, 1, 1);
        Entity* front = Customer(0);
        int shown = 0;
        for (int i = 0; i < 10; ++i) {
            spawner->Execute(front);
            shown = static_cast<int>(std::ranges::count(Shown(0), 'x'));
        }
        EXPECT_EQ(shown, chance < 0 ? 0 : 10) << chance;
        // The old spawner and customer have to be gone before the next round builds a new set, and
        // the destruction is given a frame to take effect.
        spawner->GetEntity()->Destroy();
        front->Destroy();
        Step();
    }
}

TEST_F(Stains, HygieneCountsTheShownStainsOfUnlockedRoomsAgainstTheirSharesAndPeacefulModeStopsNewOnes) {
    Build();
    upgrades->OnRoomUnlocked.Invoke(LaundryRoomIDEnum::BigRoom);
    EXPECT_FLOAT_EQ(spawner->GetActivePercentage(), 0);
    // The shares of both rooms are added and divided by all their stains: (2 + 2) / (10 + 6) =
    // 0.25.
    EXPECT_FLOAT_EQ(spawner->GetDirtyThresholdPercentage(), 0.25f);
    EXPECT_FALSE(spawner->IsDirty());
    for (const char* stain : {"Front/S0", "Front/S1", "Back/S2", "Back/S5"})
        spawner->GetEntity()->FindChild(stain)->SetActive(true);
    EXPECT_FLOAT_EQ(spawner->GetActivePercentage(), 0.25f);
    // Four of 16 shown is also 0.25: reaching the threshold is enough to be dirty.
    EXPECT_TRUE(spawner->IsDirty());

    // Locking the back room again takes its stains and shares out of the sums.
    spawner->spawnList[1].isRoomUnlocked = false;
    // Only the front room counts now: 2 shown of 10, against a share of 2 of 10. One stain fewer
    // gives 0.1, and the shop is no longer dirty.
    EXPECT_FLOAT_EQ(spawner->GetActivePercentage(), 0.2f);
    EXPECT_FLOAT_EQ(spawner->GetDirtyThresholdPercentage(), 0.2f);
    EXPECT_TRUE(spawner->IsDirty());
    spawner->GetEntity()->FindChild("Front/S1")->SetActive(false);
    EXPECT_FALSE(spawner->IsDirty());

    // With no share at all the shop is dirty on a clean floor.
    spawner->spawnList[0].amountActiveForDirtyState = 0;
    spawner->GetEntity()->FindChild("Front/S0")->SetActive(false);
    // The threshold is now 0, and 0 shown stains already reach it.
    EXPECT_TRUE(spawner->IsDirty());

    auto* incidents = Spawn("{EventManager: {}}")->Get<events::EventManager>();
    incidents->EnablePeacefulMode(true);
    // Shown by hand, not by a customer, to see that peaceful mode leaves existing stains alone
    // while it keeps new ones from appearing.
    spawner->GetEntity()->FindChild("Front/S4")->SetActive(true);
    const int raised = rolls;
    spawner->Execute(Customer(0));
    EXPECT_EQ(Shown(0), "----x-----");
    EXPECT_EQ(rolls, raised) << "not even the event";
}

TEST_F(Stains, SweepingAStainHidesItAndTellsTheListenersInOrder) {
    Build();
    spawner->Execute(Customer(0));
    ASSERT_FALSE(spawner->objActiveList.empty());
    // Kept in a variable because sweeping takes the stain off the list it was read from.
    Entity* stain = spawner->objActiveList.front();
    std::string heard;
    spawner->onObjectDeactivated.Add(spawner, [&] { heard += "deactivated "; });
    spawner->onTrashRemoved.Add(spawner, [&](Entity* removed) { heard += removed == stain ? "removed" : "other"; });
    stain->Get<StainTargetInteractBroom>()->Interacted({});
    // By the time the second event arrives, the first has been heard by everyone; the order is
    // part of what listeners may rely on.
    EXPECT_EQ(heard, "deactivated removed");
    EXPECT_FALSE(stain->IsActiveSelf());
    EXPECT_FALSE(std::ranges::any_of(spawner->objActiveList, [&](const auto& held) { return held.Get() == stain; }));
}

TEST_F(Stains, TheShownStainsComeBackByIndexAndIndicesThatFitNoStainAreSkipped) {
    Build();
    upgrades->OnRoomUnlocked.Invoke(LaundryRoomIDEnum::BigRoom);
    for (const char* stain : {"Front/S3", "Front/S0", "Back/S5"})
        spawner->GetEntity()->FindChild(stain)->SetActive(true);
    const auto saved = spawner->SaveObjActiveAmount(0);
    ASSERT_EQ(saved.size(), 2u);
    // S3 was switched on before S0, but the indices come out in list order and not in the order of
    // showing.
    EXPECT_EQ(saved[0].activeStainIdx, (std::vector<int>{0, 3}));
    EXPECT_EQ(saved[1].activeStainIdx, (std::vector<int>{5}));

    spawner->GetEntity()->Destroy();
    Step();
    Build();
    // The front room has indices 0 to 9, so -1 and 10 are dropped while 0 and 3 are shown. The
    // third record has no room to go to and is ignored. This is the second load on this spawner,
    // after the empty one in Build.
    spawner->Load({StainSaveData{{0, -1, 3, 10}}, StainSaveData{{5}}, StainSaveData{{1}}});
    EXPECT_EQ(Shown(0), "x--x------");
    EXPECT_EQ(Shown(1), "------") << "the back room is locked at load";
    EXPECT_EQ(announced.size(), 2u) << "each once";
    EXPECT_EQ(spawner->objActiveList.size(), 2u);

    // A loaded stain is swept into the spawner, and a room unlocked later counts from then on.
    spawner->GetEntity()->FindChild("Front/S3")->Get<StainTargetInteractBroom>()->Interacted({});
    EXPECT_EQ(spawner->objActiveList.size(), 1u);
    EXPECT_EQ(spawner->GetTotalObjectAmountOnAllUnlockedRooms(), 10);
    upgrades->GetRoom(LaundryRoomIDEnum::BigRoom)->isUnlocked = true;
    upgrades->OnRoomUnlocked.Invoke(LaundryRoomIDEnum::BigRoom);
    // The six stains of the back room join the ten of the front.
    EXPECT_EQ(spawner->GetTotalObjectAmountOnAllUnlockedRooms(), 16);
}

} // namespace
} // namespace quellora
