#include "engine/audio/audio_source.h"
#include "game/core/clock/day_night_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "support/shop_test.h"

namespace quellora {
namespace {

class JourneyWorkingDay : public ShopTest {
protected:
    void UseSign() {
        player.WalkTo(Find("Open Sign"));
        player.Press(Key::E);
    }
};

TEST_F(JourneyWorkingDay, ACustomerLeavesABasketComesBackAndPaysTheBoardsPrice) {
    UseSign();
    player.Click("Open without a boost");
    player.WaitFor("The laundry is open!");
    CustomerScript& customer = AwaitCustomer(1);
    const AudioSource& bell = *Find("Door Bell").Get<AudioSource>();
    player.WalkTo(Find("Counter Staff Spot").Position());
    player.WaitUntil([&] { return bell.IsPlaying(); }, "the bell", kWalkSeconds);
    AwaitState(customer, CustomerState::WalkToOutOfMapPos);

    player.WalkTo(*FirstTable().takeLaundryInteraction);
    player.Press(Key::E);
    player.Wait(1);
    PickupPlaceScript& hand = *PickupPlaceScript::Existing();
    ASSERT_TRUE(hand.GetCurrHeldItem());
    auto& basket = *hand.GetCurrHeldItem()->Get<LaundryBasketPickableScript>();
    EXPECT_EQ(basket.custNum, 1);
    const float price = basket.bayarAmount;

    Spawner().CallCustomerDone(2);
    while (customer.CurrState() != CustomerState::IdleOutOfMap) {
        ASSERT_EQ(customer.CurrState(), CustomerState::WalkToOutOfMapPos);
        ASSERT_FALSE(bell.IsPlaying() && customer.Position().z < -3) << "rung on the way out";
        player.Frames();
    }
    Spawner().CallCustomerDone(1);
    AwaitState(customer, CustomerState::IdleDonePos);

    const float before = Money();
    player.WalkTo(*customer.GetEntity());
    player.Press(Key::E);
    player.WaitFor("not folded yet");
    basket.SetProperties({.state = LaundryBasketStateEnum::Folded, .custNum = 7});
    player.Wait(1);
    player.Press(Key::E);
    player.WaitFor("another customer's");
    EXPECT_EQ(Money(), before);

    basket.SetCustNum(1, false);
    player.Wait(1);
    player.Press(Key::E);
    player.Frames(2);
    EXPECT_FALSE(hand.GetCurrHeldItem());
    EXPECT_FLOAT_EQ(Today(LaundryStatTypeEnum::MoneyGained), price);
    EXPECT_GE(Today(LaundryStatTypeEnum::TipGained), 1);
    EXPECT_NEAR(Money() - before, 2 * price + Today(LaundryStatTypeEnum::TipGained), 0.02f);
    player.WaitUntil([] { return !Spawner().GetCustByNum(1); }, "the customer to leave", kWalkSeconds);
}

TEST_F(JourneyWorkingDay, NightClosesTheShopAndTheNextDayStartsAfresh) {
    DayNightManager& clock = *DayNightManager::Instance();
    GameManager::Instance()->boostTip = 2;
    UseSign();
    player.Wait(0.5f);
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_FALSE(Shop().IsLaundryOpen()) << "going back opens nothing";
    player.Press(Key::E);
    player.Click("Use a boost");
    player.WaitFor("Tips x2");
    EXPECT_EQ(GameManager::Instance()->boostTip, 1);
    EXPECT_FALSE(OfflineDataManager::Instance()->SaveAllData());

    const Ref<CustomerScript> customer = &AwaitCustomer(1);
    AwaitState(*customer, CustomerState::WalkToOutOfMapPos);
    PickupPlaceScript::Existing()->PutInHand(Basket("suit-large"));
    Shop().GoToNextDay();
    clock.timeOfDay = clock.nightStartsDayEnds - 1.02f;
    player.Wait(2);
    EXPECT_EQ(Shop().ShiftState(), LaundryShiftStateEnum::InProgressCloseToFinish);
    player.WaitUntil([] { return !Shop().IsLaundryOpen(); }, "nightfall", 40);
    EXPECT_EQ(Shop().ShiftState(), LaundryShiftStateEnum::Finished);
    UseSign();
    player.WaitFor("too late to open");

    const int day = LaundryStatTrackingSystem::Instance()->CurrentDay();
    Shop().GoToNextDay();
    player.WaitFor("New bills");
    EXPECT_FALSE(customer);
    EXPECT_FALSE(FirstTable().laundryBasket);
    EXPECT_FALSE(PickupPlaceScript::Existing()->GetCurrHeldItem());
    EXPECT_FALSE(Shop().IsBoostTipOn());
    EXPECT_EQ(clock.timeOfDay, clock.dayStartsNightEnds);
    UseSign();
    player.Click("Open without a boost");
    AwaitCustomer(1);

    StartInMainScene();
    EXPECT_EQ(LaundryStatTrackingSystem::Instance()->CurrentDay(), day + 1);
}

TEST_F(JourneyWorkingDay, ClosingEarlyTurnsAwayWhoeverIsStillComing) {
    Shop().StartShift();
    CustomerScript& customer = AwaitCustomer(1);
    UseSign();
    player.WaitFor("Close early?");
    player.Click("OK");
    player.WaitUntil([] { return Shop().ShiftState() == LaundryShiftStateEnum::Finished; }, "nightfall");
    EXPECT_EQ(customer.CurrState(), CustomerState::WalkToDespawn);
    EXPECT_FALSE(FirstTable().isReserved);

    Spawner().SpawnCustomer(&FirstTable());
    player.Wait(2);
    EXPECT_FALSE(Spawner().GetCustByNum(2)) << "nobody comes to a closed shop";
    player.WalkTo(Find("Morning Spot").Position());
}

} // namespace
} // namespace quellora
