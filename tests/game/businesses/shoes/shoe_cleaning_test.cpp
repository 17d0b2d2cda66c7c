/*
 * Follows pairs of shoes from the customer through the polisher and the washer and back, and
 * checks payment, tips, stands and the lesson. A pair carries its progress in a property string,
 * which the machines update and the customer checks when the pair is handed back. Some tests walk,
 * look and press keys like a player, while others call the machines and customers directly to
 * reach one rule quickly. Both ways share the singletons for the shop, the quests and the player's
 * hand, so what a test leaves in the hand or on a stand affects its next steps.
 */
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/businesses/shoes/shoe_pair.h"
#include "game/businesses/shoes/washing_machine_shoe_pickable_script.h"
#include "game/core/data_manager.h"
#include "game/items/item_properties.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/lessons.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using Machine = ShoeCleaningMachine;
using Washer = WashingMachineShoePickableScript;
using enum ShoeCleaningCustomerState;

// The shop with the shoe corner unlocked and open. A property string reads customer number, shoe
// type (1 white, 2 black), stage (0 untreated, 1 polished, 2 washed) and whether the wrong polish
// was used. So "4|1|2|True" is customer 4's white pair, washed, but polished in the wrong colour.
class JourneyShoes : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        GameManager::Instance()->AddCurrency(MoneyType::Lp, 10000, false);
        ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::ShoeCleaning));
        player.WaitUntil([] { return Corner().Machine() && Corner().Washer(); }, "the shoe machines");
        player.Wait(0.5f);
        // Without the lesson its ten steps are claimed here, because a running lesson makes the
        // polisher refuse a pair until the colour step has been reached.
        if (!playsLesson) {
            for (int step = 1; step <= 10; ++step) {
                QuestManager::Instance()->ClaimCompletedQuest(fmt::format("tutorial-shoe-{}", step));
            }
        }
        Shop().SetLaundryOpen(true);
    }

    static bool IsClaimed(int step) { return QuestManager::IsClaimed(fmt::format("tutorial-shoe-{}", step)); }
    /// The steps claimed so far, as "1 2 3".
    static std::string Claimed() { return ClaimedSteps("tutorial-shoe", 10); }

    // Read during SetUp, so a derived fixture has to set it before it calls this class's SetUp.
    bool playsLesson = false;

    static ShoeCleaningManager& Corner() { return *ShoeCleaningManager::Instance(); }
    static Machine& Polisher() { return *Corner().Machine(); }
    static Washer& SmallWasher() { return *Corner().Washer(); }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static std::string Held() { return ItemPropertiesOf(Hand().GetCurrHeldItem()); }
    static BuildItem* Shoes(std::string_view colour) {
        return DataManager::Instance()->GetBuildItemData(fmt::format("shoes-{}", colour));
    }

    /// A loose pair with that state, as a staff member would carry it.
    static Entity* Pair(std::string_view colour, const std::string& properties) {
        Entity* pair = Instantiate(Shoes(colour)->TemplateObject());
        ApplyItemProperties(pair, properties);
        return pair;
    }

    void Hold(std::string_view colour, std::string properties) {
        Hand().PutInHand(Shoes(colour), std::move(properties));
        player.Wait(0.4f);
    }

    // Waits for the list of shoe customers to grow and returns its last entry, which relies on
    // newcomers being appended. The customer has been spawned at this point but has not yet
    // reached its stand.
    CustomerShoeCleaning& Arrive() {
        const std::size_t before = Spawner().CustomersOf(CustomerKind::Shoes).size();
        Spawner().SpawnCustomerShoeCleaning();
        player.WaitUntil([&] { return Spawner().CustomersOf(CustomerKind::Shoes).size() > before; }, "a shoe customer");
        return *static_cast<CustomerShoeCleaning*>(Spawner().CustomersOf(CustomerKind::Shoes).back());
    }

    // Both conditions are needed: a customer already counts as arrived while it is still stepping
    // onto the stand.
    void AwaitStanding(const CustomerShoeCleaning& customer) {
        player.WaitUntil([&] { return customer.IsWaitingToBeServed() && !customer.IsCustomerRepositioning(); },
                         "the customer at the stand", kWalkSeconds);
    }

    /// Looks at that part and presses the interaction key.
    void Press(const Entity& part) {
        player.LookAt(part);
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Wait(0.4f);
    }

    static Entity& Part(const Component& owner, std::string_view name) {
        Entity* found = owner.GetEntity()->FindChild(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
};

TEST_F(JourneyShoes, APairGoesFromTheCustomerThroughBothMachinesAndBackForThreeTimesTheCost) {
    CustomerShoeCleaning& customer = Arrive();
    AwaitStanding(customer);
    EXPECT_EQ(customer.CustNum(), 1) << "the first stand";
    const bool isWhite = customer.HeldPair()->shoeType == ShoeType::WhiteShoe;
    // The customer may bring either colour, so the expected strings and the polish button below
    // follow from the pair it holds.
    const std::string colour = isWhite ? "1" : "2";

    player.WalkTo(customer.Pos()->GetEntity()->Position() + Vec3(0, 0, 1.2f));
    Press(Part(customer, "Take Shoes"));
    EXPECT_EQ(Held(), "1|" + colour + "|0|False");

    player.WalkTo(Polisher().Position() + Polisher().GetEntity()->Forward() * 1.1f);
    // The lever is tried at each missing condition: first with no pair inside, then with a pair
    // but no colour. Neither pull may start the machine.
    Press(Part(Polisher(), "Lever Pull"));
    player.WaitFor("Put a pair of shoes in first.", 4);
    Press(Part(Polisher(), "Put Shoes"));
    EXPECT_TRUE(Polisher().HasShoes());
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    Press(Part(Polisher(), "Lever Pull"));
    player.WaitFor("Choose a polish colour first.", 8);
    EXPECT_EQ(Polisher().currState(), Machine::ShoesMachineState::NotActive);
    Press(Part(Polisher(), isWhite ? "White Button Press" : "Black Button Press"));
    Press(Part(Polisher(), "Lever Pull"));
    ASSERT_EQ(Polisher().currState(), Machine::ShoesMachineState::Cleaning);
    // Press waits 0.4 seconds after the key, so the timer has already dropped to about 9.6. Hence
    // the wide tolerance.
    EXPECT_NEAR(Polisher().RemainingTime(), 10, 1) << "the right colour takes the plain time";

    player.WaitUntil([] { return Polisher().currState() == Machine::ShoesMachineState::Done; }, "the polish", 15);
    Press(Part(Polisher(), "Take Shoes"));
    EXPECT_EQ(Held(), "1|" + colour + "|1|False");

    player.WalkTo(SmallWasher().Position() + SmallWasher().GetEntity()->Forward() * 1.1f);
    Press(Part(SmallWasher(), "Put Shoes"));
    ASSERT_EQ(SmallWasher().CurrState(), Washer::WashingMachineShoeState::Washing);
    player.WaitUntil([] { return SmallWasher().CurrState() == Washer::WashingMachineShoeState::Done; }, "the wash", 25);
    Press(Part(SmallWasher(), "Take Shoes"));
    EXPECT_EQ(Held(), "1|" + colour + "|2|False");
    // Standing until the customer has paid, the notice does not say that the clean pair still waits for cleaning.
    EXPECT_TRUE(player.Sees("A shoe customer is waiting"));

    const float before = Money();
    player.WalkTo(customer.Pos()->GetEntity()->Position() + Vec3(0, 0, 1.2f));
    Press(Part(customer, "Give Shoes"));
    EXPECT_EQ(customer.CurrState(), WalkToDespawn);
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_FALSE(customer.Pos()->IsUsed()) << "payment frees the stand";
    // The price is three times the cleaning cost, so a cost of 10 would bring 30. A tip may come
    // on top, which is why this is a lower bound; the sum of both is checked against the day's
    // statistics below.
    EXPECT_GE(Money() - before, 3 * Corner().cleaningCost);
    EXPECT_EQ(Today(LaundryStatTypeEnum::ShoeCustServed), 1);
    EXPECT_EQ(Today(LaundryStatTypeEnum::ShoeMoneyGained), 3 * Corner().cleaningCost);
    EXPECT_NEAR(Money() - before,
                Today(LaundryStatTypeEnum::ShoeMoneyGained) + Today(LaundryStatTypeEnum::ShoeTipGained), 0.01f);
    // The board by the corner asks what the customer paid.
    const std::string paid =
        GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, Today(LaundryStatTypeEnum::ShoeMoneyGained));
    for (const char* row : {"White Row", "Black Row"}) {
        EXPECT_EQ(Find("Shoe Price Board").FindDescendant(row)->FindChild("Small")->Get<Label>()->Text(), paid) << row;
    }
}

// A white pair under black polish needs 20 seconds instead of 10. Polishing sets the last field to
// True, and washing raises the stage from 1 to 2 without clearing that mark.
TEST_F(JourneyShoes, TheWrongPolishTakesTwiceAsLongAndTheMarkReachesTheWashedPair) {
    Hold("white", "4|1|0|False");
    Polisher().PutShoes(Hand().GetCurrHeldItem());
    Polisher().PressBlackButton();
    Polisher().InteractLever();
    // The lever is called directly and no time passes before this check, so the tolerance can be
    // tight.
    EXPECT_NEAR(Polisher().RemainingTime(), 20, 0.1f);
    Polisher().PressWhiteButton();
    EXPECT_EQ(Polisher().SelectedCleaningType(), ShoeType::BlackShoe) << "the buttons are dead while it runs";
    player.WaitUntil([] { return Polisher().currState() == Machine::ShoesMachineState::Done; }, "the polish", 25);

    player.Wait(0.5f);
    // A second pair fills the hand, so that taking the polished one has to fail. The polished pair
    // must stay in the machine, since it is collected once the hand is empty.
    Hold("black", "2|2|0|False");
    Polisher().TakeShoes();
    EXPECT_EQ(Held(), "2|2|0|False") << "a full hand takes nothing";
    Hand().DestroyCurrHeldItem();
    player.Wait(0.3f);
    Polisher().TakeShoes();
    EXPECT_EQ(Held(), "4|1|1|True");

    // The polisher accepts stage 0 and refuses stage 1. A refused pair stays in the hand, and so
    // it can go on to the washer.
    Polisher().PutShoes(Hand().GetCurrHeldItem());
    EXPECT_EQ(Held(), "4|1|1|True") << "a polished pair is refused";
    SmallWasher().PutShoe(Hand().GetCurrHeldItem());
    player.WaitUntil([] { return SmallWasher().CurrState() == Washer::WashingMachineShoeState::Done; }, "the wash", 25);
    player.Wait(0.3f);
    SmallWasher().TakeShoe();
    EXPECT_EQ(Held(), "4|1|2|True");
}

// The staff's calls report by their return value whether the pair was accepted. A refusal must
// leave the number and the type of the pair inside unchanged, as otherwise a customer would get
// back somebody else's shoes.
TEST_F(JourneyShoes, AnOccupiedMachineRefusesTheStaffsPairAndKeepsItsOwn) {
    Entity* first = Pair("white", "1|1|0|False");
    Entity* second = Pair("black", "2|2|0|False");
    EXPECT_TRUE(Polisher().StaffPutShoes(first));
    EXPECT_EQ(Polisher().currState(), Machine::ShoesMachineState::Cleaning) << "the staff starts it at once";
    // Nobody pressed a colour button here: the staff's call has picked the polish that suits the
    // pair.
    EXPECT_TRUE(Polisher().IsCleaningTypeMatchShoes());
    EXPECT_FALSE(Polisher().StaffPutShoes(second));
    EXPECT_EQ(Polisher().CurrCustomerNum(), 1);
    EXPECT_EQ(Polisher().ShoesTypeOnMachine(), ShoeType::WhiteShoe);

    Entity* clean = Pair("white", "3|1|1|False");
    EXPECT_TRUE(SmallWasher().StaffPutShoe(clean));
    EXPECT_FALSE(SmallWasher().StaffPutShoe(Pair("black", "5|2|1|False")));
    EXPECT_EQ(SmallWasher().CurrShoeNum(), 3);

    // The night empties the polisher only.
    Polisher().OnDayChange();
    EXPECT_EQ(Polisher().currState(), Machine::ShoesMachineState::NotActive);
    EXPECT_FALSE(Polisher().HasShoes());
    EXPECT_EQ(SmallWasher().CurrState(), Washer::WashingMachineShoeState::Washing);
    // These pairs were created by the test and never passed through the player's hand, so the test
    // removes them itself.
    for (Entity* pair : {first, second, clean}) pair->Destroy();
}

TEST_F(JourneyShoes, AReleasedCustomerFreesOnlyItsOwnStand) {
    CustomerShoeCleaning& first = Arrive();
    ShoeCleaningCustomerPos* stand = first.Pos();
    ASSERT_TRUE(stand);
    CustomerShoeCleaning& second = Arrive();
    EXPECT_NE(second.Pos(), stand);
    EXPECT_EQ(second.CustNum(), 2);

    // The first is paid and walks out; a newcomer takes its stand before it is released.
    stand->customer = &second;
    first.Despawn();
    EXPECT_EQ(stand->customer.Get(), &second) << "the newcomer keeps the stand";
    second.Despawn();
    // The second customer had been given another stand, yet this one must also count as free once
    // that customer is gone.
    player.Wait(0.1f);
    EXPECT_FALSE(stand->IsUsed());
    EXPECT_EQ(Corner().GetCustomerPos(), stand) << "the first free stand in list order";
}

// The customer reaches WaitToBeServed before its step onto the stand has ended, and the pair can
// be taken in between. The end of that step must not put it back to waiting or show "Take Shoes"
// again.
TEST_F(JourneyShoes, APairTakenWhileTheCustomerStepsUpIsNotOfferedAgain) {
    CustomerShoeCleaning& customer = Arrive();
    player.WaitUntil([&] { return customer.CurrState() == WaitToBeServed; }, "the customer's arrival", kWalkSeconds);
    ASSERT_TRUE(customer.IsCustomerRepositioning());
    customer.TakeShoe();
    EXPECT_TRUE(Hand().GetCurrHeldItem());
    player.WaitUntil([&] { return !customer.IsCustomerRepositioning(); }, "the step onto the stand");
    EXPECT_FALSE(customer.IsWaitingToBeServed());
    EXPECT_FALSE(Part(customer, "Take Shoes").IsActiveSelf());
    EXPECT_TRUE(Part(customer, "Give Shoes").IsActiveSelf());
}

// The expected tip is 2 * 1.5 * (draw + tier bonus): the boost doubles, and a tipIncrease of 50
// adds half. A draw of 4 with a bonus of 1 gives 15, whereas adding the bonus last would give 13.
TEST_F(JourneyShoes, TheTipIsTheDrawPlusTheTierAndIsLostToAnyFault) {
    CustomerShoeCleaning& customer = Arrive();
    AwaitStanding(customer);
    const float tierBonus = LaundryUpgradeManager::CurrValue(LaundryFeatureIDEnum::ShoeCleaning);
    Shop().tipIncrease = 50;
    Shop().SetBoostTipOn(true);
    // With a lower bound of zero a customer might leave no tip anyway, and the loss of the tip
    // further down would prove nothing.
    ASSERT_GT(customer.BaseTip().x, 0);
    // The draw varies between the two bounds, so several payments are checked against the range
    // instead of one against a fixed value.
    for (int round = 0; round < 10; ++round) {
        const auto [money, tip] = customer.GetTotalPayment();
        EXPECT_EQ(money, 3 * Corner().cleaningCost);
        // Between the content's bounds, with the tier added before the skill and the boost.
        const Vec2 draw = customer.BaseTip();
        EXPECT_GE(tip, 2 * 1.5f * (draw.x + tierBonus) - 1e-4f);
        EXPECT_LE(tip, 2 * 1.5f * (draw.y + tierBonus) + 1e-4f);
    }

    // Handing back a pair of another number, or one not yet washed, changes nothing.
    Hold("white", "7|1|2|False");
    customer.GiveShoe(Hand().GetCurrHeldItem());
    Hold("white", "1|1|1|False");
    customer.GiveShoe(Hand().GetCurrHeldItem());
    EXPECT_EQ(customer.CurrState(), WaitToBeServed);
    player.WaitFor("These shoes aren't finished yet.", 4);

    // Number and stage are right now, so the pair is accepted and the full price is paid, but the
    // mark in the last field costs the tip.
    Hold("white", "1|1|2|True");
    const float before = Money();
    customer.GiveShoe(Hand().GetCurrHeldItem());
    EXPECT_EQ(Money() - before, 3 * Corner().cleaningCost) << "a wrong polish takes the tip";
    EXPECT_TRUE(customer.IsShoeColorWrong());
}

// The same shop with the lesson still to be played. The flag is set before the base SetUp runs,
// because that is where the steps would otherwise be claimed.
class JourneyShoeLesson : public JourneyShoes {
protected:
    void SetUp() override {
        playsLesson = true;
        JourneyShoes::SetUp();
    }
};

// Steps are claimed strictly in turn, so an action done too early leaves the list as it was and
// has to be repeated later. Here the white button claims nothing at step 1 and counts once the
// customer's pair has been taken.
TEST_F(JourneyShoeLesson, EachActionClaimsItsStepInOrderAndTheMachineWaitsForTheLesson) {
    EXPECT_EQ(Claimed(), "1") << "unlocking opens the lesson";
    Hold("white", "1|1|0|False");
    Polisher().PutShoes(Hand().GetCurrHeldItem());
    EXPECT_FALSE(Polisher().HasShoes()) << "not before the colour has been taught";
    player.WaitFor("Finish the tutorial", 4);
    Polisher().PressWhiteButton();
    EXPECT_EQ(Claimed(), "1") << "a step out of turn is not claimed";
    // The hand has to be empty before the customer's pair can be taken.
    Hand().DestroyCurrHeldItem();
    player.Wait(0.3f);

    CustomerShoeCleaning& customer = Arrive();
    AwaitStanding(customer);
    EXPECT_EQ(Claimed(), "1 2");
    customer.TakeShoe();
    EXPECT_EQ(Claimed(), "1 2 3");
    player.Wait(0.5f);
    ShopWork(player).ReadLessons();
    // Either button is allowed in this step, and the last one pressed sets the polish. Two presses
    // still claim a single step.
    Polisher().PressBlackButton();
    Polisher().PressWhiteButton();
    EXPECT_EQ(Claimed(), "1 2 3 4");
    Polisher().PutShoes(Hand().GetCurrHeldItem());
    Polisher().InteractLever();
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6");
    // The customer's pair may be black, in which case the white polish is the wrong one and takes
    // 20 seconds. The limit of 25 covers both cases.
    player.WaitUntil([] { return IsClaimed(7); }, "the polish", 25);

    player.Wait(0.3f);
    Polisher().TakeShoes();
    SmallWasher().PutShoe(Hand().GetCurrHeldItem());
    // Taking the pair out and putting it into the washer together bring one new step, the eighth.
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8");
    player.WaitUntil([] { return IsClaimed(9); }, "the wash", 25);
    player.Wait(0.3f);
    SmallWasher().TakeShoe();
    customer.GiveShoe(Hand().GetCurrHeldItem());
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8 9 10");

    // The lesson is kept with the quests.
    OfflineDataManager::Instance()->SaveAllData({.forceSaveEvenWhenLaundryOpen = true});
    StartInMainScene();
    player.Wait(0.5f);
    EXPECT_EQ(Claimed(), "1 2 3 4 5 6 7 8 9 10");
}

} // namespace
} // namespace quellora
