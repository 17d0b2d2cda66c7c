/*
 * Plays out the coin-operated horse with simulated customers: they walk to a line, ride one at a
 * time, pay one Crystal when they get off and leave. The fixture opens the shop and reads the live
 * singletons, and Arrive supplies the riders whose states the tests then follow. The ride's line,
 * its current user and the saved mark of the day's use carry over from step to step, so the order
 * counts: a rider has to be seen riding before the ride is stopped, and the shop is closed before
 * the day is changed.
 */
#include "engine/animation/animator.h"
#include "game/businesses/ride/coin_operated_ride.h"
#include "game/businesses/ride/customer_coin_operated_ride.h"
#include "game/core/clock/day_night_manager.h"
#include "game/save/offline_data_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

using enum CoinOperatedMachienCustomerState;

/// The horse by the shop, in service from the start, with the shop open.
class JourneyRide : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        player.WaitUntil([] { return Ride().IsUnlocked(); }, "the ride in service");
        Shop().SetLaundryOpen(true);
    }

    static CoinOperatedRide& Ride() { return *CoinOperatedRide::Existing(); }
    static float Crystals() { return GameManager::Instance()->GetCurrency(MoneyType::Crystal); }
    static int Present() { return static_cast<int>(Spawner().CustomersOf(CustomerKind::Ride).size()); }
    // Looks into the save slot's own list, so the next-day test can wait for the mark to leave the
    // save and then check separately that HasUsedToday agrees.
    static bool FlagSaved() {
        return std::ranges::count(OfflineDataManager::Instance()->slot.genericSavedStringList,
                                  CoinOperatedRide::CUST_SPAWN_SAVE_ID) > 0;
    }
    /// The newest `count` riders, once they are there.
    std::vector<CustomerCoinOperatedRide*> Arrive(int count) {
        const int before = Present();
        for (int i = 0; i < count; ++i) Spawner().SpawnCustomerMechHorse();
        player.WaitUntil([&] { return Present() >= before + count; }, "ride customers");
        std::vector<CustomerCoinOperatedRide*> arrived;
        for (LaundryCustomer* cust : Spawner().CustomersOf(CustomerKind::Ride))
            arrived.push_back(static_cast<CustomerCoinOperatedRide*>(cust));
        // The tail holds the newest as long as CustomersOf lists customers in order of arrival.
        // The wait above ensures at least `count` entries, so the first iterator stays within the
        // vector.
        return {arrived.end() - count, arrived.end()};
    }
    /// The place in line `slot` gaps behind the head.
    static Vec3 Slot(int slot) {
        // Slot(0) is the head itself and Slot(1) lies one queueGapDistance behind it, against the
        // direction the head faces.
        const Entity& head = *Ride().customerQueuePos;
        return head.Position() - head.Forward() * (Ride().queueGapDistance * static_cast<float>(slot));
    }
    static float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(JourneyRide, TwoChildrenRideInTurnTenSecondsEachAndPayAGoldenTicketEach) {
    const float crystals = Crystals();
    const float money = Money();
    // The first rides until the second, who may come from afar, stands in line.
    Ride().rideDuration = 2 * kWalkSeconds;
    const std::vector<CustomerCoinOperatedRide*> riders = Arrive(2);
    // Either of the two may reach the horse first, so the roles are told apart by state and not by
    // spawn order.
    player.WaitUntil([&] { return riders[0]->CurrState() == Ridding || riders[1]->CurrState() == Ridding; }, "a rider",
                     kWalkSeconds);
    CustomerCoinOperatedRide* rider = riders[0]->CurrState() == Ridding ? riders[0] : riders[1];
    CustomerCoinOperatedRide* waiting = rider == riders[0] ? riders[1] : riders[0];
    EXPECT_EQ(Ride().CustomerUsingMachine(), rider);
    EXPECT_TRUE(Ride().IsActive());
    EXPECT_EQ(rider->GetEntity()->Parent(), Ride().customerSitPos.Get()) << "the rider rocks with the horse";
    // The horse rocks all the while, not only once.
    const Entity& rocker = *Ride().customerSitPos->Parent();
    player.Wait(3.3f);
    const float before = rocker.LocalPosition().y;
    player.Wait(0.3f);
    EXPECT_GT(std::abs(rocker.LocalPosition().y - before), 0.02f) << "the horse rocks";
    EXPECT_TRUE(Ride().coinOperatedRideAnim->IsInState("Riding"));

    // The one behind waits a gap back: the head's place stays empty while the head rides.
    player.WaitUntil([&] { return waiting->IsQueueing() && !waiting->IsCustomerRepositioning(); }, "the second in line",
                     kWalkSeconds);
    EXPECT_LT(Flat(waiting->Position(), Slot(1)), 0.05f);
    // The day's mark comes with the end of a ride and not its start: it is still unset with a
    // rider on the horse, and set once that rider has paid.
    EXPECT_FALSE(CoinOperatedRide::HasUsedToday());
    // Shortened before the stop, because stopping lets the next child on, whose ride must last the
    // ten seconds measured below.
    Ride().rideDuration = 10;
    Ride().StopRide();
    player.WaitUntil([&] { return rider->CurrState() == WalkToDespawn; }, "paid", 3);
    EXPECT_EQ(Crystals(), crystals + 1);
    EXPECT_TRUE(CoinOperatedRide::HasUsedToday());
    EXPECT_NE(rider->GetEntity()->Parent(), Ride().customerSitPos.Get());
    EXPECT_LT(Flat(rider->Position(), Ride().customerStandPos->Position()), 0.2f) << "it gets off where it got on";

    // The next moves up to the head, gets on in its turn and rides ten seconds, to the frame.
    EXPECT_EQ(Ride().CustomerUsingMachine(), waiting);
    player.WaitUntil([&] { return Ride().IsActive(); }, "the second ride", kWalkSeconds);
    EXPECT_EQ(waiting->CurrState(), Ridding);
    float ridden = 0;
    player.WaitUntil(
        [&] {
            // The condition doubles as the stopwatch: it adds one frame's time whenever it is
            // asked, so the sum is right as long as WaitUntil asks once a frame.
            ridden += Time().Delta();
            return !Ride().IsActive();
        },
        "the ride's end", 12);
    EXPECT_NEAR(ridden, 10, 0.03f);
    EXPECT_EQ(waiting->CurrState(), GetOffTheMachine);
    player.WaitUntil([] { return Present() == 0; }, "both gone", 2 * kWalkSeconds);
    EXPECT_EQ(Crystals(), crystals + 2);
    EXPECT_EQ(Money(), money) << "the ride pays golden tickets and nothing else";
    EXPECT_EQ(Ride().CustomerUsingMachine(), nullptr);
}

TEST_F(JourneyRide, ClosingSendsAwayOnlyThoseStillWalkingAndForgetsTheirPlace) {
    const std::vector<CustomerCoinOperatedRide*> riders = Arrive(1);
    CustomerCoinOperatedRide* rider = riders[0];
    player.WaitUntil([&] { return rider->CurrState() == Ridding; }, "a rider", kWalkSeconds);
    // Arrive returns as soon as the customer exists, so this one is still on its way when its
    // state is checked.
    CustomerCoinOperatedRide* walking = Arrive(1)[0];
    ASSERT_EQ(walking->CurrState(), WalkToQueue);
    EXPECT_TRUE(Ride().Line().IsReserved(*walking));

    Spawner().UsirCustBelomSampe();
    EXPECT_EQ(walking->CurrState(), WalkToDespawn);
    EXPECT_FALSE(Ride().Line().IsReserved(*walking)) << "the line would call it back when it next moves";
    EXPECT_EQ(rider->CurrState(), Ridding);

    // The rider gets off, which moves the line; the one sent away keeps going.
    const Ref<CustomerCoinOperatedRide> leaver = walking;
    player.WaitUntil([&] { return rider->CurrState() == WalkToDespawn; }, "the ride's end", 14);
    player.Wait(1);
    // The customer may have despawned during the waits. The Ref then tests false, where the plain
    // pointer would dangle.
    if (leaver) EXPECT_EQ(leaver->CurrState(), WalkToDespawn);
    player.WaitUntil([] { return Present() == 0; }, "both gone", 2 * kWalkSeconds);
    EXPECT_TRUE(Ride().Line().Queue().empty());
    EXPECT_TRUE(Ride().Line().Reserved().empty());
}

TEST_F(JourneyRide, OnceSomebodyHasRiddenNobodyNewComesUntilTheNextDay) {
    CoinOperatedRide::MarkUsedToday();
    Shop().SetLaundryOpen(false);
    Shop().StartShift();
    // As long as the limit of the last wait in this test, within which a rider has to come once
    // the mark is gone.
    player.Wait(300);
    EXPECT_EQ(Present(), 0) << "the day's ride is over";

    Shop().SetLaundryOpen(false);
    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(Shop().GoToNextDay());
    player.WaitUntil([] { return !FlagSaved(); }, "the next day", 5);
    EXPECT_FALSE(CoinOperatedRide::HasUsedToday());
    EXPECT_FALSE(Ride().IsActive());

    player.Wait(3);
    Shop().StartShift();
    player.WaitUntil([] { return Present() > 0; }, "a rider the next day", 300);
}

} // namespace
} // namespace quellora
