/*
 * Drives the laundry's machines in a running game, from placing and loading to breaking, flooding,
 * paying out and saving. The base fixture puts machines into the world from their item templates
 * and loads them by key press or through the staff's entry point. A derived fixture opens the coin
 * laundry and waits for real customers to come to one machine. Machines, hands and customers move
 * on with game time, so actions alternate with waits, and durations are often shortened first. A
 * machine has to stand on its own floor before LaundryManager lists it or offers it to staff.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/frame/occlusion_buffer.h"
#include "engine/render/occluder.h"
#include "engine/render/outline.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/game_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/laundry/customers/automating_washer_customer_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/money/money_laundry_system.h"
#include "game/ui/notices/obtain_left_notifier_script.h"
#include "support/lessons.h"
#include "support/player_test.h"
#include "support/shop_work.h"
#include "support/table_play.h"

namespace quellora {
namespace {

using Washer = WashingMachinePickableScript;
using Dryer = DryingMachinePickableScript;
using CoinWasher = AutomaticWashingMachinePickableScript;
using enum MachineStateEnum;
using enum MachineObstacleType;

// A point where coin washers work and an ordinary washer stays NotActive, as
// OnlyWorkOnTheirOwnFloor checks. Machines meant to be used by coin customers are placed here or a
// step beside it.
constexpr Vec3 kCoinFloor{-14.2f, 0, 2};

// Common ground for the machine tests. GoogleTest builds a new fixture object for each test, so
// the row of machines starts again at its first place every time.
class JourneyMachines : public PlayerTest {
protected:
    // Asked for at each call and not kept, so a call after SaveAndRestart gets the manager of the
    // restarted game.
    static LaundryManager& Shop() { return *LaundryManager::Instance(); }
    // A running total. The tests compare it with plain numbers such as 0 or 1, so they count on a
    // game that begins without any such work done.
    static float Stat(LaundryStatTypeEnum type) {
        return LaundryStatTrackingSystem::Instance()->GetTotalStatValue(type);
    }
    static bool HasNotice(PermanentNotifyID id) { return ObtainLeftNotifierScript::Instance()->IsNotifyExist(id); }
    // The held item's properties as text, and an empty string for an empty hand. A basket's first
    // field is its stage: 0 unwashed, 1 washed, 2 dried.
    static std::string Held() { return ItemPropertiesOf(Hand().GetCurrHeldItem()); }

    /// Unless told where, in a row on the first machine floor.
    template <class Machine>
    Machine& Place(std::string_view id, std::optional<Vec3> where = {}) {
        const Entity& spot = Find("Washer Spot");
        // The first machine stands one step left of the spot, the second on it and the third one
        // step right, from offsets of -1, 0 and 1. The counter moves on just when no place is
        // given, so machines placed elsewhere leave no gap in the row.
        const Vec3 position = where ? *where : spot.Position() + kRight * static_cast<float>(placed++ - 1);
        auto* machine = Instantiate(Item(id)->TemplateObject(), position, spot.Rotation())->template Get<Machine>();
        // Kinematic, so that neither gravity nor a bump moves the machine from where the test
        // expects it.
        machine->template Get<Rigidbody>()->SetKinematic(true);
        // Set before the event, so that whatever listens to it finds the machine already marked as
        // placed.
        machine->template Get<PickablesScript>()->SetIsPlaced(true);
        machine->template Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
        return *machine;
    }

    // Puts the item straight into the hand without a pick-up in the world, then gives the hand
    // half a second before the next input.
    void Hold(std::string_view id, std::string properties) {
        Hand().PutInHand(Item(id), std::move(properties));
        player.Wait(0.5f);
    }

    /// By input, and with time for the hands to move.
    void Use(const Component& machine) {
        player.WalkTo(*machine.GetEntity());
        player.Wait(0.3f);
        player.Press(Key::E);
        player.Wait(0.6f);
    }

    static void LoadAsStaff(BasketMachine& machine, std::string_view id, const std::string& properties) {
        Entity* basket = Instantiate(Item(id)->TemplateObject());
        ApplyItemProperties(basket, properties);
        // Any component can hold the reservation, so the machine stands in for a member of staff
        // and no character has to be spawned. The reservation does not outlast the loading: a
        // machine loaded this way can be offered to staff again.
        machine.reservedStaff = &machine;
        machine.StaffDonePutInLaundry(basket);
        // The machine works from the basket's properties and carries on without the entity, so the
        // basket made here is also removed here.
        basket->Destroy();
    }

    // Done means finished but still full: the load stays inside until it is taken out, claimed,
    // replaced or reset. The limit of 70 leaves room for machines that keep their own duration.
    void Finish(const BasketMachine& machine) {
        player.WaitUntil([&] { return machine.CurrState() == Done; }, "the load", 70);
    }

    // Counts the machines standing in the row, not those put at a given place.
    int placed = 0;
};

// Follows one basket through both machines. Of its six fields only the first may change, from 0 to
// 1 in the washer and from 1 to 2 in the dryer; the rest must come out as they went in.
TEST_F(JourneyMachines, WashAndDryABasketByHand) {
    auto& washer = Place<Washer>("washer-1");
    auto& dryer = Place<Dryer>("dryer-1");
    washer.washingDuration = dryer.dryingDuration = 3;
    player.Teleport(Find("Default View").Position());
    Hold("basket-cloth-small", "0|12|1|3|5|false");

    // Each machine is offered only a basket that it takes.
    player.WalkTo(*dryer.GetEntity());
    player.Wait(0.3f);
    EXPECT_FALSE(player.Sees("Load the dryer")) << "an unwashed basket";
    // The key is pressed although no prompt shows, because a missing prompt alone would not prove
    // that the dryer refuses the basket.
    player.Press(Key::E);
    player.Wait(0.6f);
    EXPECT_EQ(Held(), "0|12|1|3|5|false");
    EXPECT_EQ(dryer.CurrState(), Idle);

    Use(washer);
    EXPECT_EQ(washer.CurrState(), Washing);
    EXPECT_EQ(Held(), "");
    Finish(washer);
    // The same key empties the machine when the load is done and the hand is free.
    Use(washer);
    EXPECT_EQ(Held(), "1|12|1|3|5|false");
    // A prompt gets a second to appear, so that its absence means the basket is refused and not
    // that the check came too early.
    player.Wait(1);
    EXPECT_FALSE(player.Sees("Load the washer")) << "a washed basket";

    player.WalkTo(*dryer.GetEntity());
    player.Wait(0.3f);
    EXPECT_TRUE(player.Sees("Load the dryer"));
    Use(dryer);
    Finish(dryer);
    // Fills the hand with something else while the dryer is done. Using it now must neither lose
    // the load nor replace the sock.
    Hold("leftover-sock", "");
    Use(dryer);
    EXPECT_EQ(dryer.CurrState(), Done) << "a full hand leaves the load inside";
    Hand().DestroyCurrHeldItem();
    player.Wait(1);
    Use(dryer);
    EXPECT_EQ(Held(), "2|12|1|3|5|false");
}

// Runs one full cycle first, because the outline has to come back for a second basket after the
// machine has been emptied once.
TEST_F(JourneyMachines, WhatAMachineOffersIsOutlinedAfterTheLoadIsTakenOut) {
    auto& washer = Place<Washer>("washer-1");
    washer.washingDuration = 3;
    player.Teleport(Find("Default View").Position());
    Hold("basket-cloth-small", "0|12|1|3|5|false");
    Use(washer);
    Finish(washer);
    Use(washer);
    ASSERT_EQ(Held(), "1|12|1|3|5|false");
    Hand().DestroyCurrHeldItem();
    Hold("basket-cloth-small", "0|13|1|3|5|false");

    player.Wait(1);
    ASSERT_TRUE(player.Sees("Load the washer"));
    const Outline& outline = *washer.Get<Outline>();
    EXPECT_TRUE(outline.IsEnabled());
    // An outline can be enabled and still be transparent, so its alpha is checked as well.
    EXPECT_GT(outline.color.a, 0.99f);
}

// Here the player puts the washer down with the key, unlike Place, so that the save holds a
// machine placed in the ordinary way.
TEST_F(JourneyMachines, APlacedWasherIsStillBrokenAfterARestart) {
    player.Teleport(Find("Washer Spot").TransformPoint({0, 0, 2.5f}));
    Give("washer-1");
    player.LookAt(Find("Washer Spot").TransformPoint({0, 0, 0.3f}));
    player.Wait(0.3f);
    player.Press(Key::F);
    player.Wait(0.5f);
    ASSERT_EQ(Shop().activeWashingMachineList.size(), 1u);
    Shop().activeWashingMachineList[0]->obstacleManager->InitMalfucntion();

    SaveAndRestart();
    ASSERT_EQ(Shop().activeWashingMachineList.size(), 1u);
    // Looked up again after the restart, since the machine from before it belongs to a scene that
    // is gone. Both the fault and the layer that goes with it have to be back.
    const Washer& washer = *Shop().activeWashingMachineList[0];
    EXPECT_TRUE(washer.IsRusak());
    EXPECT_EQ(washer.GetEntity()->Layer(), LaundryMachine::kBusyLayer);
}

// A machine hides what lies behind its cabinet, where it stands now, and nothing that shows through its door or round
// it.
TEST_F(JourneyMachines, AMachineHidesOnlyWhatIsBehindItsCabinet) {
    const Entity& spot = Find("Washer Spot");
    player.Teleport(spot.TransformPoint({0, 0, 2.5f}));
    Give("washer-1");
    player.LookAt(spot.TransformPoint({0, 0, 0.3f}));
    player.Wait(0.3f);
    player.Press(Key::F);
    player.Wait(0.5f);
    ASSERT_EQ(Shop().activeWashingMachineList.size(), 1u);
    Entity& machine = *Shop().activeWashingMachineList[0]->GetEntity();
    // A camera of its own, so that the view depends on the machine's place alone and not on where
    // the player stands or looks.
    Entity* eye = Spawn("Camera: {}", Vec3(0));
    OcclusionBuffer occlusion;
    // From 1.6 m in front of where the machine stands, at the height of an eye.
    const auto hides = [&](const Entity& at, Vec3 middle, float size) {
        // In the machine's own space, with its front towards positive z. The eye looks slightly
        // down at the middle of the cabinet, and the buffer is drawn anew at each call, so a
        // change to the machine or its occluder shows in the next answer.
        const Vec3 place = at.TransformPoint({0, 1.5f, 1.6f});
        eye->SetPose(place, LookRotation(at.TransformPoint({0, 0.55f, 0}) - place));
        occlusion.Draw(eye->Get<Camera>()->MakeView(16.0f / 9));
        return occlusion.Hides(Bounds::Around(at.TransformPoint(middle), Vec3(size)));
    };
    // Half a metre behind the machine's origin, at the height the eye looks at.
    const Vec3 behind{0, 0.55f, -0.5f};
    // The control: with the occluder off the same box must be visible. If a wall hid it already,
    // the check after switching the occluder on would prove nothing.
    machine.Get<Occluder>()->SetEnabled(false);
    ASSERT_FALSE(hides(machine, behind, 0.16f)) << "the walls hide it already";
    machine.Get<Occluder>()->SetEnabled(true);
    EXPECT_TRUE(hides(machine, behind, 0.16f));
    EXPECT_TRUE(hides(machine, {0, 0.3f, -0.45f}, 0.1f)) << "low behind it";
    // Places that can be seen from the front, each with a box small enough to fit there. An
    // occluder that filled in the door or reached past the cabinet would wrongly hide one of them.
    const std::tuple<const char*, Vec3, float> shown[] = {
        {"in the drum, through the door", {0, 0.56f, 0.1f}, 0.1f},
        {"at the back of the drum", {0, 0.56f, -0.04f}, 0.04f},
        {"on its lid", {0, 1.12f, -0.2f}, 0.06f},
        {"by its side", {0.45f, 0.55f, -0.2f}, 0.06f},
        {"at its foot", {0, 0.02f, -0.2f}, 0.03f},
    };
    for (const auto& [name, middle, size] : shown) EXPECT_FALSE(hides(machine, middle, size)) << name;

    // Taken up and put down a metre and a half along the row, it hides what is behind it there, and no longer here.
    const Vec3 there = spot.TransformPoint({-1.5f, 0, 0});
    // Worked out before the machine moves, because TransformPoint follows the machine and would
    // later give the point behind its new place.
    const Vec3 wasBehind = machine.TransformPoint(behind);
    player.LookAt(machine);
    // Holding the key picks a placed machine up, while a short press puts the held one down.
    player.Hold(Key::F, 1);
    ASSERT_EQ(Hand().GetCurrHeldItem(), &machine);
    player.LookAt(there + spot.TransformDirection({0, 0, 0.3f}));
    player.Wait(0.3f);
    player.Press(Key::F);
    player.Wait(0.5f);
    ASSERT_FALSE(Hand().GetCurrHeldItem());
    // Makes sure that the machine really went most of the metre and a half. If it had been put
    // back where it was, the last check would be about the wrong place.
    ASSERT_GT(glm::distance(machine.Position(), spot.Position()), 1.0f);
    EXPECT_TRUE(hides(machine, behind, 0.16f)) << "where it stands now";
    // The eye is set by hand here, since the lambda would place it in front of the machine's
    // present position and not the old one.
    const Vec3 place = spot.TransformPoint({0, 1.5f, 1.6f});
    eye->SetPose(place, LookRotation(spot.TransformPoint({0, 0.55f, 0}) - place));
    occlusion.Draw(eye->Get<Camera>()->MakeView(16.0f / 9));
    EXPECT_FALSE(occlusion.Hides(Bounds::Around(wasBehind, Vec3(0.16f)))) << "where it stood";
}

// The two kinds are swapped: the ordinary washer stands on the coin floor and the coin washer in
// the ordinary row. Both must show their sign and stay out of the shop's lists, from which work is
// handed out.
TEST_F(JourneyMachines, OnlyWorkOnTheirOwnFloor) {
    const auto& washer = Place<Washer>("washer-1", kCoinFloor);
    const auto& coinWasher = Place<CoinWasher>("coin-washer-1");
    for (const Entity* machine : {washer.GetEntity(), coinWasher.GetEntity()}) {
        EXPECT_TRUE(machine->FindChild("Wrong Floor")->IsActive());
    }
    EXPECT_EQ(washer.CurrState(), NotActive);
    EXPECT_TRUE(Shop().activeWashingMachineList.empty());
    EXPECT_TRUE(Shop().GetActiveAutoWasherList().empty());
}

TEST_F(JourneyMachines, ASuitBreaksAClothWasherWhichThenFloods) {
    auto& washer = Place<Washer>("washer-1");
    auto& obstacles = *washer.obstacleManager;
    washer.washingDuration = 1;
    LoadAsStaff(washer, "basket-suit-small", "0|1|0");
    // A load of the wrong kind takes twice as long: with the duration set to 1, 2 remain right
    // after loading.
    EXPECT_EQ(washer.RemainingTime(), 2);
    Finish(washer);
    washer.ClaimDone();
    // For an ordinary washer the whole property text is its broken flag. It is read after the load
    // is claimed, when the suit has done its damage.
    EXPECT_EQ(washer.GetItemProperties(), "TRUE");
    EXPECT_TRUE(HasNotice(PermanentNotifyID::ObstacleMachineBroken));

    // Mopping a dry floor must not count as work, or the statistic could be raised without any
    // flood.
    obstacles.OnInteractClean();
    EXPECT_EQ(Stat(LaundryStatTypeEnum::MopUsed), 0) << "the floor is still dry";
    player.WaitUntil([&] { return obstacles.IsFlooding(); }, "the flood", 45);

    // Repair adds up over calls of 2: the totals 2 and 4 leave the washer broken, and 6 mends it.
    for (const bool isStillBroken : {true, true, false}) {
        obstacles.OnInteractedFixMalfuntion(2);
        EXPECT_EQ(washer.IsRusak(), isStillBroken);
    }
    // Repaired but still under water, the machine stays busy. It takes the mopping as well to put
    // it back on the usable layer.
    EXPECT_EQ(washer.GetEntity()->Layer(), LaundryMachine::kBusyLayer);
    obstacles.OnInteractClean();
    EXPECT_EQ(washer.GetEntity()->Layer(), LaundryMachine::kUsableLayer);
    EXPECT_EQ(Stat(LaundryStatTypeEnum::MopUsed), 1);
    // One wrench use for the whole repair, not one for each of the three calls.
    EXPECT_EQ(Stat(LaundryStatTypeEnum::WrenchUsed), 1);
}

// Puts water by the window, in the path of customers heading for the counter, and sends them in
// one after another to see which of them fall.
TEST_F(JourneyMachines, AFloodByTheWindowFellsOneCounterCustomerAtATime) {
    player.Teleport(Find("Morning Spot").Position());
    ShopWork(player).PlaceMachine(*Place<Washer>("washer-1").GetEntity(), "Window Machine Spot");
    ASSERT_EQ(Shop().activeWashingMachineList.size(), 1u);
    Shop().activeWashingMachineList[0]->obstacleManager->TriggerFlooding();
    player.Teleport(Find("Morning Spot").Position());
    Shop().SetLaundryOpen(true);
    DirtyLaundryTableScript& table = *Shop().dirtyTableList.at(1);
    table.SetActive(true);

    CustomerSpawnerScript& spawner = *CustomerSpawnerScript::Instance();
    // Customers start close to the door, so the way in is short and leads past the flooded
    // machine.
    const CustomerSpawnerScript::Points nearDoor{&Find("Shop Front Spot")};
    int number = 0;
    // Clears the table, sends one customer and waits for its basket, which marks the end of the
    // way in: by then it has either fallen or got past. The customer is asked before it is
    // despawned, and then makes room for the next one.
    const auto fallsOnTheWayIn = [&] {
        table.ResetState();
        spawner.SpawnCustomer(&table, &nearDoor);
        player.WaitUntil([&] { return table.laundryBasket != nullptr; }, "the basket");
        // The spawner numbers its customers from 1 in the order they come, so the counter goes up
        // before it is used.
        CustomerScript& customer = *spawner.GetCustByNum(++number);
        const bool hasFallen = customer.IsSlipped();
        customer.Despawn();
        return hasFallen;
    };
    EXPECT_TRUE(fallsOnTheWayIn());
    // The second customer follows at once and stays on its feet. After a pause of ten seconds the
    // water can fell someone again.
    EXPECT_FALSE(fallsOnTheWayIn());
    player.Wait(10);
    EXPECT_TRUE(fallsOnTheWayIn());
}

TEST_F(JourneyMachines, RepairedInTimeWithALoadItStaysDryAndCanBeEmptied) {
    auto& dryer = Place<Dryer>("dryer-1");
    dryer.dryingDuration = 1;
    LoadAsStaff(dryer, "basket-cloth-small", "1|4|0");
    // Breaks the dryer while it is running. The load still finishes, so the machine is done and
    // broken at the same time until the repair.
    dryer.SetItemProperties("TRUE");
    Finish(dryer);
    dryer.obstacleManager->OnInteractedFixMalfuntion(5);

    player.Teleport(*dryer.GetEntity());
    Use(dryer);
    // The short text put in comes out in full: of "1|4|0" the stage becomes 2, and the missing
    // fields are filled in as 0, 0 and false.
    EXPECT_EQ(Held(), "2|4|0|0|0|false");
    // A fault left alone ends in a flood, so the repaired dryer is watched for a good while to see
    // that the repair called it off.
    player.Wait(41);
    EXPECT_FALSE(dryer.obstacleManager->IsFlooding());
}

// A money bag shares the washer with ordinary loads but has no clothes type. It must neither be
// offered to staff as a finished basket nor be judged by the type of the load before it.
TEST_F(JourneyMachines, AMoneyBagLeavesNoTraceAndHasNoType) {
    auto& washer = Place<Washer>("washer-suit");
    washer.washingDuration = 0.1f;
    BuildItem* bag = Item("leftover-sock");

    washer.GiveMoneyBag(bag, 1);
    // Resetting in mid-wash has to forget the bag too, or the next load would be taken for money.
    washer.ResetState();
    EXPECT_FALSE(washer.IsWashingMoneyBag());

    washer.GiveMoneyBag(bag, 1);
    Finish(washer);
    EXPECT_EQ(Shop().GetDoneWashingMachineForStaff(), nullptr);
    // The same machine with a basket in place of the bag is offered to staff, which shows that the
    // bag was the reason for the null before.
    LoadAsStaff(washer, "basket-cloth-small", "0|9|0");
    Finish(washer);
    EXPECT_EQ(Shop().GetDoneWashingMachineForStaff(), &washer);

    washer.ResetState();
    washer.GiveMoneyBag(bag, 2);
    Finish(washer);
    washer.ClaimDone();
    // The first field is the washed stage, 2, and the second the number given to GiveMoneyBag. The
    // bag goes into the hand's first slot when it is claimed.
    EXPECT_EQ(InventoryManager::Instance()->GetItemRuntime(0, InventoryTypeEnum::Hand)->ItemProperties, "2|2");
    // This is a suit washer, so a cloth load claimed from it could break it. The type of the
    // earlier basket must not linger and be held against the bag.
    EXPECT_FALSE(washer.IsRusak()) << "the cloth basket before it does not count";
}

TEST_F(JourneyMachines, TheBagInTheSideRoomIsSortedAndWashed) {
    auto& washer = Place<Washer>("washer-1");
    washer.washingDuration = 1;
    // Swaps the closed room for the open one directly, which spares the test the unlocking.
    Find("SmallBottomRoom Closed").SetActive(false);
    Find("SmallBottomRoom Open").SetActive(true);
    player.Teleport(Find("SmallBottomRoom View").Position());
    MoneyBagSawpner& bags = *MoneyLaundrySystem::Existing()->Spawner();
    bags.OnDayChange();
    // Gives all bags the same colour, so it does not matter which of them is picked up.
    for (const Ref<MoneyBag>& bag : bags.SpawnedBags()) bag->SpawnMoney(int(MailboxColorCode::Green));
    player.WalkTo(*bags.SpawnedBags().front()->GetEntity());
    player.Wait(0.3f);
    player.Hold(Key::F, 1.5f);
    player.Wait(0.5f);
    ASSERT_EQ(Held(), "0|0");

    // An unsorted bag, with 0 in its first field, is refused and the washer stays idle.
    Use(washer);
    EXPECT_EQ(washer.CurrState(), Idle) << "it has not been sorted";
    player.WalkTo(Find("Money Table"));
    // The table asks for two presses in turn. The second prompt appears after the first is
    // answered, so each is waited for before the key is pressed.
    for (const char* button : {"Put the bag down", "Sort the money"}) {
        player.WaitFor(button, 2);
        player.Press(Key::E);
        player.Wait(0.4f);
    }
    PlayMoneyLaundering(player);
    Use(washer);
    Finish(washer);
    Use(washer);
    EXPECT_EQ(Held(), "2|0");

    // The washed bag is still in the hand when the game is saved, so this covers a carried bag as
    // well.
    SaveAndRestart();
    EXPECT_EQ(CountInWorld("money-bag"), 0) << "the story's bags are not kept";
}

// Walks through the order in which staff choose a dryer: an idle one before a running one, then
// the one that ends sooner, then a finished delivery, with broken ones behind working ones and
// reserved ones left out.
TEST_F(JourneyMachines, StaffAreSentToTheBestDryer) {
    auto& slow = Place<Dryer>("dryer-1");
    auto& fast = Place<Dryer>("dryer-3");
    const auto best = [] { return Shop().GetAvailableDryingMachineForStaff(); };
    // Both are idle and keep their own durations, so the quicker model wins. The durations are
    // changed only after this check.
    EXPECT_EQ(best(), &fast);

    slow.dryingDuration = 1;
    fast.dryingDuration = 2;
    LoadAsStaff(fast, "basket-cloth-small", "1|1");
    EXPECT_EQ(best(), &slow);
    // Now both are running. The slow one has 1 second left and the fast one nearly 2, so the slow
    // one is chosen. The last field, true, marks its load as a delivery.
    LoadAsStaff(slow, "basket-cloth-small", "1|2|0|0|0|true");
    EXPECT_EQ(best(), &slow) << "it is done sooner";
    // The other dryer has the shorter time and is done by now too, so time no longer decides
    // between them and the delivery does.
    Finish(fast);
    EXPECT_EQ(best(), &slow) << "deliveries come first";
    slow.obstacleManager->InitMalfucntion();
    EXPECT_EQ(best(), &fast);
    // One reservation holder serves for both machines; what counts is that neither is free.
    fast.reservedStaff = slow.reservedStaff = &slow;
    EXPECT_EQ(best(), nullptr);
}

TEST_F(JourneyMachines, TheLeastPenaltyBreaksAWasherAndADryer) {
    // With no machines in the shop the penalty finds nothing to break and must simply return.
    Shop().DestroyMachineInLaundry(3, 6);
    const auto& washer = Place<Washer>("washer-1");
    const auto& dryer = Place<Dryer>("dryer-1");
    const auto& coinWasher = Place<CoinWasher>("coin-washer-1", kCoinFloor);
    // With one washer and one dryer to choose from, both break. The coin washer works on its own
    // floor and is still left out.
    Shop().DestroyMachineInLaundry(1, 2);
    EXPECT_TRUE(washer.IsRusak());
    EXPECT_TRUE(dryer.IsRusak());
    EXPECT_FALSE(coinWasher.IsRusak());
}

// Like the dryers, but the type of the clothes matters as well: a washer made for suits comes
// first for suits, and other washers stand in while there is none.
TEST_F(JourneyMachines, StaffAreSentToTheBestWasher) {
    auto& slow = Place<Washer>("washer-1");
    auto& fast = Place<Washer>("washer-3");
    auto& fastToo = Place<Washer>("washer-3");
    const auto best = [](ClothesType type) { return Shop().GetAvailableWashingMachineForStaff(type); };
    // Two washers are equally quick; the one placed first is chosen.
    EXPECT_EQ(best(ClothesType::Suit), &fast);

    auto& forSuits = Place<Washer>("washer-suit");
    forSuits.obstacleManager->InitMalfucntion();
    EXPECT_EQ(best(ClothesType::Suit), &forSuits) << "even when it is broken";
    // The count includes the broken suit washer, since it takes the machines that are there and
    // not those that work.
    EXPECT_EQ(Shop().GetActiveWashingMachineNum(ClothesType::Suit), 1);

    LoadAsStaff(fastToo, "basket-cloth-small", "0|1");
    // The second of head start leaves fastToo with less time to go than its twin, so the two can
    // be told apart below.
    player.Wait(1);
    LoadAsStaff(fast, "basket-cloth-small", "0|2");
    EXPECT_EQ(best(ClothesType::Cloth), &slow);
    slow.reservedStaff = &slow;
    // With the idle washer reserved, cloth goes to a running one that ends soonest. The broken
    // suit washer is not taken for it.
    EXPECT_EQ(best(ClothesType::Cloth), &fastToo);

    forSuits.GetEntity()->Destroy();
    // Gives the destruction time to go through, so that the shop has dropped the machine before it
    // is counted again.
    player.Frames(2);
    EXPECT_EQ(Shop().GetActiveWashingMachineNum(ClothesType::Suit), 0);
    EXPECT_FALSE(HasNotice(PermanentNotifyID::ObstacleMachineBroken));
}

TEST_F(JourneyMachines, ACoinWasherKeepsSoundMoneyUpToItsCapacity) {
    auto& washer = Place<CoinWasher>("coin-washer-1", kCoinFloor);
    // The text holds the stored money and the broken flag. A 3 is put in first, so the expected 0
    // shows that bad text clears the old amount and does not just leave it alone.
    for (const char* text : {"x|FALSE", "-5|FALSE", "nan", "inf"}) {
        washer.SetItemProperties("3");
        washer.SetItemProperties(text);
        EXPECT_EQ(washer.GetItemProperties(), "0|FALSE") << text;
    }
    washer.SetItemProperties("62.5|TRUE");
    washer.CustomerBayar(10);
    // The second payment is not added: 62.5 and 10 make 72.5, and another 10 would have made 82.5,
    // still below the capacity. Once laundry has been put in, a payment counts again.
    washer.CustomerBayar(10);
    EXPECT_EQ(washer.GetItemProperties(), "72.5|TRUE");
    washer.CustomerPutLaundry(Instantiate(Item("basket-cloth-small")->TemplateObject()));
    // 72.5 and 40 would make 112.5, but the machine holds 100, which is what the reset below pays
    // out.
    washer.CustomerBayar(40);
    washer.obstacleManager->OnInteractedFixMalfuntion(99);
    EXPECT_EQ(washer.GetEntity()->Layer(), LaundryMachine::kUsableLayer) << "a repair frees it, washing or not";

    const float before = GameManager::Instance()->GetCurrency(MoneyType::Lp);
    // Resetting a coin washer hands its stored money to the player before the store is emptied, so
    // no coins are lost with it.
    washer.ResetState();
    EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), before + 100);
    EXPECT_EQ(washer.MoneyStored(), 0);
}

// The shop allows one bomb at a time. This follows the claim on it from the first machine, which
// is removed, to the second, where the bomb goes off.
TEST_F(JourneyMachines, OneBombAtATimeWhichGoesWithItsMachine) {
    auto& first = Place<CoinWasher>("coin-washer-1", kCoinFloor);
    auto& second = Place<CoinWasher>("coin-washer-1", kCoinFloor + kForward);
    first.Obstacles().OnTrigger(CustomerBomby);
    EXPECT_TRUE(events::EventManager::Instance()->HasActiveBombyObstacle) << "the shop keeps the one bomb";
    first.Obstacles().OnBombyFinishWashing();
    second.Obstacles().OnTrigger(CustomerBomby);
    // The first bomb is still there after its customer has finished, so the second machine gets
    // none.
    EXPECT_FALSE(second.Obstacles().HasActiveObstacle);

    // Removed in the order of a player's pick-up, first the pick-up and then the entity. The
    // notice and the claim on the one bomb have to go with it, or no machine could get another.
    first.PickedUp();
    first.GetEntity()->Destroy();
    player.Frames(2);
    EXPECT_FALSE(HasNotice(PermanentNotifyID::ObstacleBomby));

    second.Obstacles().OnTrigger(CustomerBomby);
    ASSERT_TRUE(second.IsReservedByBomby);
    second.Obstacles().OnBombyFinishWashing();
    // The time runs from the end of the customer's wash: nothing has happened after 29 seconds,
    // and after 31 the machine is broken.
    player.Wait(29);
    EXPECT_FALSE(second.IsRusak());
    player.Wait(2);
    EXPECT_TRUE(second.IsRusak());
    EXPECT_FALSE(AutoWasherObstacleManager::HasActiveBombyObstacle());
}

TEST_F(JourneyMachines, LeftoverClothesGoIntoTheHandIfThereAreAny) {
    auto& washer = Place<CoinWasher>("coin-washer-1", kCoinFloor);
    // Points at the hand's first slot itself, so it is taken once and shows what the hand holds
    // after each step.
    const auto* slot = InventoryManager::Instance()->GetItemRuntime(0, InventoryTypeEnum::Hand);
    washer.Obstacles().OnTrigger(BajuKetinggalan);
    EXPECT_TRUE(washer.IsCantBeUsed);
    washer.Obstacles().OnInteractBajuKetinggalan();
    ASSERT_FALSE(slot->IsEmpty());
    // Only the start of the ID is compared, so any of the leftover items will do.
    EXPECT_TRUE(slot->ItemData->ItemID().starts_with("leftover-"));
    player.Wait(1);
    Hand().DestroyCurrHeldItem();
    player.Wait(1);

    // Empties the machine's own list through reflection. With nothing to hand over, the
    // interaction must still release the machine and leave the hand empty, and it counts as a
    // cleaning all the same, which makes 2.
    FieldsOf(washer.Obstacles()).Find("leftBehindClothesList")->As<std::vector<LeftClothesVisual>>()->clear();
    washer.Obstacles().OnTrigger(BajuKetinggalan);
    washer.Obstacles().OnInteractBajuKetinggalan();
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_FALSE(washer.IsCantBeUsed);
    EXPECT_EQ(Stat(LaundryStatTypeEnum::LeftoverClothesCleaned), 2);
}

// Keeps one coin washer on its floor in an open shop, where customers spawn, walk in, wash and pay
// by themselves. The tests steer just the obstacle and wait for the rest.
class JourneyCoinWasher : public JourneyMachines {
protected:
    /// With the shop open.
    void SetUp() override {
        JourneyMachines::SetUp();
        SetUpTheMachine();
    }

    // Apart from SetUp so that a derived fixture can put other things into the scene before the
    // machine and after it.
    void SetUpTheMachine() {
        Find("AutomaticLaundryBottomRoom Closed").SetActive(false);
        Find("AutomaticLaundryBottomRoom Open").SetActive(true);
        washer = &Place<CoinWasher>("coin-washer-3", kCoinFloor + kForward);
        Shop().StartShift();
    }

    // Waits for the stored money to rise above what it was at the call. The coins must not be
    // collected meanwhile, and a machine that is already full would show no rise.
    void AwaitPayment() {
        const float before = washer->MoneyStored();
        player.WaitUntil([&] { return washer->MoneyStored() > before; }, "a payment", 150);
    }

    /// Makes the next payment's roll for that obstacle due, and certain.
    void LoadTheDice(MachineObstacleType type) {
        auto& obstacles = *FieldsOf(washer->Obstacles()).Find("obstacleList")->As<std::vector<MachineObstacle>>();
        MachineObstacle& obstacle = *std::ranges::find(obstacles, type, &MachineObstacle::Type);
        // With a useToTrigger of 3 the counter becomes 2, so the next use makes 3 and the roll is
        // due.
        obstacle._useCounter = obstacle.useToTrigger - 1;
        // Sets every tier's row, so the roll succeeds whatever tier the shop has.
        for (ObstacleChances& row : obstacle.Chances) row.chances = 100;
    }

    /// Floods the machine, and once its customer is a few steps from it lays the water across its way. Water only at
    /// the machine would be met by chance: a customer who is found to have arrived a step short of it is set down on
    /// its spot, in the water, standing.
    Ref<AutomatingWasherCustomerScript> AwaitFall() {
        washer->Obstacles().TriggerFlooding();
        // Reserved means that a customer has chosen this machine and is on its way, which is when
        // there is a customer to look for.
        player.WaitUntil([&] { return washer->CurrState() == CoinWasher::AutoWashingMachineStateEnum::Reserved; },
                         "a customer", 60);
        const Ref<AutomatingWasherCustomerScript> customer = FindComponent<AutomatingWasherCustomerScript>();
        const Vec3 spot = washer->custStandPos->Position();
        // Checked afresh each time, since the customer or its path can be gone from one frame to
        // the next.
        const auto walking = [&] { return customer && customer->NMAgent() && customer->NMAgent()->HasPath(); };
        player.WaitUntil(
            [&] { return !walking() || glm::length(Flat(spot - customer->GetEntity()->Position())) < 3.5f; },
            "the customer near the machine", 90);
        // EXPECT and a return, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(walking()) << "the customer is not on its way in";
        if (!walking()) return customer;
        const Vec3 heading = Flat(customer->NMAgent()->Velocity());
        // Uses the way the customer is really heading, which may bend round things. When it hardly
        // moves, the line to its spot is used, as normalizing a vector of almost no length gives
        // no usable direction.
        const Vec3 way = glm::length(heading) > 0.1f ? glm::normalize(heading)
                                                     : glm::normalize(Flat(spot - customer->GetEntity()->Position()));
        // A little over a metre ahead, so the customer has to walk into the water, yet well short
        // of the machine from up to 3.5 m away.
        washer->GetEntity()->FindChild("Flood")->SetPosition(customer->GetEntity()->Position() + way * 1.2f);
        // Ends on a fall, on arrival or when the customer is gone. The check below tells the fall
        // from the other two.
        player.WaitUntil([&] { return !customer || customer->IsSlipped() || !customer->IsNPCWalking(); }, "the fall",
                         30);
        EXPECT_TRUE(customer && customer->IsSlipped()) << "the customer walked through the water and kept its feet";
        return customer;
    }

    // Null until SetUpTheMachine has run. It points into the scene, so it must not be used once
    // the machine is destroyed.
    CoinWasher* washer = nullptr;
};

TEST_F(JourneyCoinWasher, AStuckCustomerIsTalkedFreeAndTheCoinsCollected) {
    LoadTheDice(CustomerStuck);
    AwaitPayment();
    player.Wait(3);
    EXPECT_TRUE(washer->Obstacles().IsCustomerStuck());
    EXPECT_TRUE(washer->IsCantBeUsed);

    player.Teleport(Vec3(-12.5f, 0, 1.5f));
    player.LookAt(Find("Help Customer"));
    player.Wait(0.3f);
    player.Press(Key::E);
    player.WaitFor("A voice in the drum");
    // Presses on through the talk and clicks whichever known answer is showing, so neither the
    // number of lines nor the order of the questions matters. The talk is over when the machine
    // can be used again.
    player.WaitUntil(
        [&] {
            player.Press(Key::Space);
            for (const char* answer : {"Hold still", "It happens", "On three"}) {
                if (player.Sees(answer)) player.Click(answer);
            }
            return !washer->IsCantBeUsed;
        },
        "the end of the talk");
    EXPECT_FALSE(washer->Obstacles().IsCustomerStuck());
    player.Wait(4);

    // Worked out just before the coins are taken, as more customers may have paid in the meantime.
    // Collecting must move the whole store to the player.
    const float expected = GameManager::Instance()->GetCurrency(MoneyType::Lp) + washer->MoneyStored();
    Use(*washer);
    EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), expected);
}

TEST_F(JourneyCoinWasher, ForgottenClothesAreTakenOutAndThenABombIsDefused) {
    LoadTheDice(BajuKetinggalan);
    AwaitPayment();
    player.Wait(4);
    player.Teleport(Vec3(-12.5f, 0, 1.5f));
    // With clothes left in the drum the key takes them out first. The hand is then emptied,
    // because the bomb is dealt with through the same machine later.
    Use(*washer);
    ASSERT_TRUE(Hand().GetCurrHeldItem());
    EXPECT_EQ(Stat(LaundryStatTypeEnum::LeftoverClothesCleaned), 1);
    Hand().DestroyCurrHeldItem();
    player.Teleport(Find("Shop Front Spot").Position());

    LoadTheDice(CustomerBomby);
    AwaitPayment();
    // The first payment makes the roll, but the bomb comes with the customer after that one, hence
    // a second payment.
    EXPECT_FALSE(HasNotice(PermanentNotifyID::ObstacleBomby)) << "the next customer brings it";
    AwaitPayment();
    player.WaitUntil([] { return HasNotice(PermanentNotifyID::ObstacleBomby); }, "the bomb");
    player.Wait(4);
    player.Teleport(Vec3(-12.5f, 0, 1.5f));
    Use(*washer);
    EXPECT_EQ(Stat(LaundryStatTypeEnum::BombyCleared), 1);
    // Longer than the half minute after which a bomb left alone breaks its machine, so an intact
    // washer shows that it was defused.
    player.Wait(30);
    EXPECT_FALSE(washer->IsRusak());
}

TEST_F(JourneyCoinWasher, ACustomerWhoWalksIntoAFloodFalls) {
    AwaitFall();
    // A fall must not end the visit: the customer gets up, goes on to the machine and pays.
    AwaitPayment();
}

/// Other things in the town, made before the machine or after it, change the order of everything and may change the
/// customer's way in; the fall depends on neither.
class JourneyCoinWasherFlood : public JourneyCoinWasher, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // Calls the base fixture's SetUp and not the direct parent's, which would place the
        // machine before the first batch is made.
        JourneyMachines::SetUp();
        Make(GetParam().first);
        SetUpTheMachine();
        Make(GetParam().second);
    }

    static void Make(int count) {
        for (int each = 0; each < count; ++each) {
            // Five metres below the ground, where the boxes meet nobody. They matter just by being
            // there, as further entities and colliders.
            Spawn("{name: Something, BoxCollider: {size: [0.2, 0.2, 0.2]}}", Vec3(0, -5, 0));
        }
    }
};

TEST_P(JourneyCoinWasherFlood, ACustomerWhoWalksIntoTheWaterFalls) {
    AwaitFall();
    AwaitPayment();
}

INSTANTIATE_TEST_SUITE_P(Town, JourneyCoinWasherFlood,
                         testing::Values(std::pair(7, 0), std::pair(0, 7), std::pair(3, 11)), [](const auto& info) {
                             // GoogleTest wants a unique name of plain letters and digits for each
                             // case; the pair 3 and 11 gives Made3Before11After.
                             return "Made" + std::to_string(info.param.first) + "Before" +
                                    std::to_string(info.param.second) + "After";
                         });

TEST_F(JourneyCoinWasher, ACustomerWhoseMachineWentDuringTheFallLeaves) {
    const auto customer = AwaitFall();
    // The customer has fallen and its target disappears. It has to notice this and turn to the way
    // out, not wait for a machine that is gone.
    washer->PickedUp();
    washer->GetEntity()->Destroy();
    player.WaitUntil([&] { return customer->CurrState() == AutomaticWasherCustomerState::WalkToDespawn; },
                     "the way out");
}

// Goes through the five steps of the lesson in order. Before most of them it tries something close
// that must not count, so a step is claimed for the right deed alone.
TEST_F(JourneyMachines, TheCoinLaundryLessonClaimsEachStepOnceAsThePlayerDoesIt) {
    const auto claimed = [] { return ClaimedSteps("tutorial-auto-washer", 5); };
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
    // The tier is raised and the money given before the room is unlocked, and the unlocking itself
    // claims the first step.
    LaundryTierSystem::Instance()->Load(2, 0, {});
    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockRoom(LaundryRoomIDEnum::AutomaticLaundryBottomRoom));
    player.Wait(8);
    EXPECT_EQ(claimed(), "1");
    ShopWork work(player);
    work.ReadLessons();
    const Vec3 pickUp = Find("Pick-up Area").Position() + Vec3(2, 0, 1.2f);
    player.Teleport(pickUp);
    player.Wait(0.5f);
    EXPECT_EQ(claimed(), "1") << "nothing has been ordered yet";

    work.UsePc();
    work.OrderMachines({"washer-1"});
    EXPECT_EQ(claimed(), "1") << "a washer of another kind does not count";
    work.UsePc();
    work.OrderMachines({"coin-washer-1"});
    EXPECT_EQ(claimed(), "1 2");
    // Away and back again, so that the player arrives at the pick-up area anew now that there is
    // an order. The visit before the order claimed nothing.
    player.Teleport(Find("Player Spawn").Position());
    player.Wait(0.5f);
    player.Teleport(pickUp);
    player.Wait(0.5f);
    EXPECT_EQ(claimed(), "1 2 3");
    work.ReadLessons();

    Place<CoinWasher>("coin-washer-1", kCoinFloor + kRight * 6.0f);
    EXPECT_EQ(claimed(), "1 2 3") << "off its floor it does not count";
    auto& washer = Place<CoinWasher>("coin-washer-1", kCoinFloor);
    EXPECT_EQ(claimed(), "1 2 3 4");
    work.ReadLessons();
    washer.InteractTakeCoins();
    EXPECT_EQ(claimed(), "1 2 3 4") << "an empty slot pays nothing";
    *FieldsOf(washer).Find("moneyStored")->As<float>() = 6;
    // The store was empty a moment ago and now holds 6, so this time coins are taken and the last
    // step is claimed.
    washer.InteractTakeCoins();
    EXPECT_EQ(claimed(), "1 2 3 4 5");

    SaveAndRestart();
    // The claims are saved with the game, and loading neither loses one nor claims one twice.
    EXPECT_EQ(claimed(), "1 2 3 4 5");
}

TEST_F(JourneyMachines, AnObstacleIsRolledAfterItsUsesForAKnownTier) {
    MachineObstacle obstacle{.Type = Malfunction, .Chances = {{1, 100}, {2, 0}}, .useToTrigger = 3};
    int times = 0;
    obstacle.onObstacleTrigger.Add(&Shop(), [&] { ++times; });
    // Pairs of tier and expected triggers so far. The third use at tier 1 rolls at 100 and fires.
    // Three uses at tier 2 end in a roll at 0. Tier 9 has no row, so it neither fires nor clears
    // the count, and the tenth use, back at tier 1, fires at once.
    const std::pair<int, int> uses[] = {{1, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {9, 1}, {9, 1}, {9, 1}, {1, 2}};
    for (const auto& [tier, expected] : uses) {
        obstacle.AddUseCounter(tier);
        EXPECT_EQ(times, expected);
    }
}

} // namespace
} // namespace quellora
