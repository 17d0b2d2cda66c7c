/*
 * Plays the shop's day through walks, key presses and clicks, and checks what the shop, its
 * customers, the clock and the wallet make of them. One test follows a basket from the first table
 * through washer, dryer and folding back to its customer; the others cover the boost question at
 * the sign, nightfall with the next morning, and closing early. Steps lean on the ones before
 * them, since the held basket and the player's position carry over from call to call. Customers
 * are told apart by number, the first being 1.
 */
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/focus.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "support/shop_test.h"
#include "support/table_play.h"

namespace quellora {
namespace {

class JourneyWorkingDay : public ShopTest {
protected:
    void UseSign() {
        player.WalkTo(Find("Open Sign"));
        player.Press(Key::E);
    }

    // The key is pressed only once `button` is on offer, and the second afterwards gives the
    // action time to finish before the next step.
    void Use(const Entity& thing, std::string_view button) {
        player.WalkTo(thing);
        player.WaitFor(button);
        player.Press(Key::E);
        player.Wait(1);
    }

    /// Sets the machine up, and takes the held basket through it.
    void RunThrough(const std::string& kind, std::string_view spot) {
        Entity* machine =
            Instantiate(LoadTemplate("laundry/machines/range/" + kind), Find(spot).Position(), Find(spot).Rotation());
        // The machine comes straight from its template instead of being carried in, so its placing
        // is done here: kinematic keeps forces from moving it, and the flag and event tell its
        // script that it stands placed.
        machine->Get<Rigidbody>()->SetKinematic(true);
        machine->Get<PickablesScript>()->SetIsPlaced(true);
        machine->Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
        player.WalkTo(*machine);
        player.Wait(0.3f);
        player.Press(Key::E);
        // The same key puts the basket in and takes it out, so this wait has to outlast the
        // machine's run.
        player.Wait(35);
        player.Press(Key::E);
        player.Wait(1);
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

    Use(*FirstTable().takeLaundryInteraction, "Take");
    // Calls a number other than this customer's: number 1 must still be idle off the map after
    // both machines have run.
    Spawner().CallCustomerDone(2);
    RunThrough("washer_1", "Washer Spot");
    RunThrough("dryer_1", "Dryer Spot");
    EXPECT_EQ(customer.CurrState(), CustomerState::IdleOutOfMap);
    Use(Find("Folding Table"), "Put on the folding table");
    Use(Find("Folding Table"), "Fold");
    PlayFolding(player);
    // A ring ends the wait too, so it is caught while it sounds and fails the check below.
    player.WaitUntil([&] { return customer.CurrState() == CustomerState::IdleDonePos || bell.IsPlaying(); },
                     "the customer's return", kWalkSeconds);
    ASSERT_FALSE(bell.IsPlaying()) << "it rings only for those who bring laundry";

    PickupPlaceScript& hand = *PickupPlaceScript::Existing();
    auto& basket = *hand.GetCurrHeldItem()->Get<LaundryBasketPickableScript>();
    // A copy, because the basket is spoiled twice below: first the wrong state with the right
    // number, then the right state with the wrong number, 7. Each refusal thus has a single cause,
    // and neither may move money.
    const BasketProperties folded = basket.Properties();
    const float price = basket.bayarAmount;
    const float before = Money();
    basket.SetState(LaundryBasketStateEnum::Ironed);
    Use(*customer.GetEntity(), "Hand over");
    player.WaitFor("not folded yet");
    basket.SetProperties({.state = folded.state, .custNum = 7});
    Use(*customer.GetEntity(), "Hand over");
    player.WaitFor("another customer's");
    EXPECT_EQ(Money(), before);

    basket.SetProperties(folded);
    // The player still stands at the customer from the last Use, so the key alone hands the basket
    // over.
    player.Press(Key::E);
    player.Frames(2);
    EXPECT_FALSE(hand.GetCurrHeldItem());
    EXPECT_FLOAT_EQ(Today(LaundryStatTypeEnum::MoneyGained), price);
    EXPECT_GE(Today(LaundryStatTypeEnum::TipGained), 1);
    EXPECT_NEAR(Money() - before, 2 * price + Today(LaundryStatTypeEnum::TipGained), 0.02f);
    player.WaitUntil([] { return !Spawner().GetCustByNum(1); }, "the customer to leave", kWalkSeconds);
}

/// The sign's question before the shift answers the keys at once: Space opens with the stored boost while there is one,
/// else without.
TEST_F(JourneyWorkingDay, SpaceAtTheBoostScreenOpensTheShop) {
    UseSign();
    player.WaitFor("Open without a boost");
    const Widget* focused = Service<Focus>().Current();
    EXPECT_EQ(focused ? focused->Name() : "", "Skip Boost");
    player.Press(Key::Escape);
    player.Wait(1);
    ASSERT_FALSE(LaundryManager::IsShopOpen());

    GameManager::Instance()->boostTip = 1;
    UseSign();
    player.WaitFor("Use a boost");
    player.Press(Key::Space);
    player.WaitFor("The laundry is open!");
    EXPECT_TRUE(Shop().IsBoostTipOn());
    EXPECT_EQ(GameManager::Instance()->boostTip, 0);
}

TEST_F(JourneyWorkingDay, NightClosesTheShopAndTheNextDayStartsAfresh) {
    DayNightManager& clock = *DayNightManager::Instance();
    GameManager::Instance()->boostTip = 2;
    UseSign();
    player.Wait(0.5f);
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_FALSE(Shop().IsLaundryOpen()) << "going back opens nothing";
    // No walk is needed, as the player is still at the sign. Backing out must cost no boost: of
    // the 2 stored, 1 is left after this opening.
    player.Press(Key::E);
    player.Click("Use a boost");
    player.WaitFor("Tips x2");
    EXPECT_EQ(GameManager::Instance()->boostTip, 1);
    // Saving is refused while the shop is open.
    EXPECT_FALSE(OfflineDataManager::Instance()->SaveAllData());

    // These references turn false once their object is destroyed, which is how the next morning's
    // clearing is checked.
    const Ref<CustomerScript> customer = &AwaitCustomer(1);
    AwaitState(*customer, CustomerState::WalkToOutOfMapPos);
    const Ref<Entity> onTheFloor = Instantiate(Basket("sheet-small")->TemplateObject(), &Find("Placed Items"));
    onTheFloor->SetPosition(Find("Washer Spot").Position());
    PickupPlaceScript::Existing()->PutInHand(Basket("suit-large"));
    // Asked for during the shift, this must not end it: the shift is still expected to run up to
    // nightfall.
    Shop().GoToNextDay();
    // Just over an hour before night, so the shift nears its end within the next two seconds.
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
    EXPECT_FALSE(onTheFloor);
    EXPECT_FALSE(PickupPlaceScript::Existing()->GetCurrHeldItem());
    EXPECT_FALSE(Shop().IsBoostTipOn());
    EXPECT_EQ(clock.timeOfDay, clock.dayStartsNightEnds);
    UseSign();
    // Its close button is the way to open without a boost too.
    player.Click(*Find("Boost Tip Screen").FindDescendant("Close"));
    AwaitCustomer(1);

    // The new day must also hold after a fresh start.
    StartInMainScene();
    EXPECT_EQ(LaundryStatTrackingSystem::Instance()->CurrentDay(), day + 1);
}

TEST_F(JourneyWorkingDay, ClosingEarlyTurnsAwayWhoeverIsStillComing) {
    Shop().StartShift();
    CustomerScript& customer = AwaitCustomer(1);
    UseSign();
    player.WaitFor("Close early?");
    const Color title = Find("Yes No Window/Window/Header/Title").Get<Label>()->GetColor();
    EXPECT_EQ(title.Rgba(), (Vec4{1, 0, 0, 1})) << "the alert's title is pure red";
    player.Click("OK");
    player.WaitUntil([] { return Shop().ShiftState() == LaundryShiftStateEnum::Finished; }, "nightfall");
    EXPECT_EQ(customer.CurrState(), CustomerState::WalkToDespawn);
    EXPECT_FALSE(FirstTable().isReserved);

    // The table is free again, so only the closed shop can keep number 2 away.
    Spawner().SpawnCustomer(&FirstTable());
    player.Wait(2);
    EXPECT_FALSE(Spawner().GetCustByNum(2)) << "nobody comes to a closed shop";
    player.WalkTo(Find("Morning Spot").Position());
}

} // namespace
} // namespace quellora
