#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/focus.h"
#include "game/businesses/bakso/bakso_cust_script.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/businesses/bakso/ui_minigame_bakso.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/ride/coin_operated_ride.h"
#include "game/businesses/ride/customer_coin_operated_ride.h"
#include "game/core/data_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/bakso_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/by_hand.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

#include <chrono>

namespace quellora {
namespace {

using Stat = LaundryStatTypeEnum;
using Step = DeliveryLaundryStaff::StaffDeliveryStateEnum;
using CartStep = GerobakBakso::BaksoMinigameState;

/// The bakso stall, the horse ride and the laundry delivery service open beside the shop, their lessons done.
class JourneyYardBusinesses : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Nobody here chases troublemakers: the incidents have journeys of their own.
        events::EventManager::Instance()->EnablePeacefulMode(true);
        GameManager::Instance()->SetCurrency(MoneyType::Lp, 20000);
        auto& upgrades = *LaundryUpgradeManager::Instance();
        ASSERT_TRUE(upgrades.UnlockFeature(LaundryFeatureIDEnum::GerobakBakso));
        ASSERT_TRUE(upgrades.UnlockFeature(LaundryFeatureIDEnum::Delivery));
        player.WaitUntil([] { return Cart().GetEntity()->IsActive(); }, "the bakso cart");
        player.WaitUntil([] { return Ride().IsUnlocked(); }, "the ride in service");
        player.Wait(0.5f);
        for (int step = 1; step <= 10; ++step) {
            Claim(fmt::format("tutorial-bakso-{}", step));
            Claim(fmt::format("tutorial-delivery-laundry-{}", step));
        }
        // The shop's rank reaches the stall's last tier.
        LaundryTierSystem::Instance()->Load(Stall().tiers.back().laundryRankRequirement - 1, 0, {});
        work.ReadLessons();
    }

    static LaundryUpgradeFeatureContainer& Stall() {
        return *LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::GerobakBakso);
    }

    /// Buys the stall's next tier on the grocery app, after which the PC closes.
    void BuyTier(int tier) {
        work.UsePc();
        Entity& app = Find("Grocery Shop");
        player.Click("Grocery Shop Icon");
        player.Wait(0.5f);
        player.Click(*app.FindDescendant("Upgrade Tab"));
        player.Wait(0.3f);
        player.Click(*app.FindDescendant(fmt::format("Tier {} Seats/Unlock", tier)));
        player.Wait(0.4f);
        player.Click(*app.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
        player.Wait(0.5f);
        ASSERT_EQ(Stall().currTier, tier);
    }

    static void Claim(const std::string& quest) {
        if (QuestManager::IsClaimed(quest)) return;
        QuestManager::Instance()->StartQuest(quest);
        QuestManager::Instance()->AddQuestProgress(quest, 1);
        QuestManager::Instance()->ClaimCompletedQuest(quest);
    }

    static GerobakBakso& Cart() { return *BaksoSystem::Instance()->Cart(); }
    static CoinOperatedRide& Ride() { return *CoinOperatedRide::Existing(); }
    static DeliveryLaundrySystem& Service() { return *DeliveryLaundrySystem::Instance(); }
    static DeliveryLaundryStaff& Driver() { return *Service().Staff(); }
    static SmartphoneChatScreen& Chat() { return *SmartphoneUIScript::Existing()->appChatPanel; }
    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static float Crystals() { return GameManager::Instance()->GetCurrency(MoneyType::Crystal); }
    static int Stock(BaksoIngredient ingredient) { return Cart().GetIngredient(ingredient)->currentStock; }
    /// Micin, sweet soy, sambal and meatballs, as "10 10 10 10".
    static std::string Counted() {
        using enum BaksoIngredient;
        return fmt::format("{} {} {} {}", Stock(Micin), Stock(KecapManis), Stock(Sambal), Stock(Bakso));
    }
    /// What the yard's customers and the shop's own paid into the wallet today, as the records keep it.
    static float PaidIn() {
        float sum = 0;
        for (const Stat type : {Stat::BaksoMoneyGained, Stat::BaksoTipGained, Stat::DeliveryMoneyGained,
                                Stat::DeliveryTipGained, Stat::MoneyGained, Stat::TipGained})
            sum += Today(type);
        return sum;
    }

    /// A customer seated and waiting at the stall: one that came by itself, or else one sent for.
    BaksoCustScript& ArriveAtTheStall() {
        if (Spawner().CustomersOf(CustomerKind::Bakso).empty()) Spawner().SpawnCustomerBakso();
        BaksoCustScript* waiting = nullptr;
        player.WaitUntil(
            [&] {
                for (LaundryCustomer* cust : Spawner().CustomersOf(CustomerKind::Bakso)) {
                    auto* customer = static_cast<BaksoCustScript*>(cust);
                    if (customer->CurrState() == BaksoCustomerState::IdleWaitBakso) waiting = customer;
                }
                return waiting != nullptr;
            },
            "a customer waiting at the stall", kWalkSeconds);
        return *waiting;
    }

    void Press() {
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Wait(0.4f);
    }

    /// Clicks the ingredient on the screen.
    void Add(std::string_view ingredient) {
        const Entity& part = *Cart().GetEntity()->FindChild(ingredient);
        player.ClickAt(Vec2(Camera::Main()->WorldToScreenPoint(part.Get<Collider>()->WorldBounds().Center())));
        player.Wait(0.1f);
    }

    /// Stands before the cart, looking at it.
    void StepUpToTheCart() {
        const Entity& cart = *Cart().GetEntity();
        player.WalkTo(cart.TransformPoint({0, 0, 1.1f}) * Vec3(1, 0, 1));
        player.LookAt(cart.TransformPoint({0, 0.9f, 0}));
    }

    /// Carries a box of sambal to the cart, as it comes from the grocery, and fills the cart with it.
    void RestockSambal() {
        Hand().PutInHand(DataManager::Instance()->GetBuildItemData("box-sambal"), "FALSE");
        player.Wait(0.4f);
        const int before = Stock(BaksoIngredient::Sambal);
        StepUpToTheCart();
        player.WaitFor("Restock the cart", 2);
        Press();
        EXPECT_GT(Stock(BaksoIngredient::Sambal), before);
    }

    /// Opens the cart's close-up and puts in the broth, the meatballs, the soy sauce and the seasoning.
    void CookTheMains() {
        StepUpToTheCart();
        player.WaitFor("Cook bakso", 2);
        Press();
        player.WaitUntil([] { return Cart().Overlay()->IsExitShown(); }, "the bakso overlay");
        player.Wait(1.5f);
        for (const char* part : {"Kuah", "Bakso", "Kecap", "Micin"}) Add(part);
    }

    /// Cooks the bowl that the customer ordered at the cart, and carries it to the customer's seat.
    void ServeByHand(BaksoCustScript& customer) {
        CookTheMains();
        for (int spoon = 0; spoon < customer.OrderedSambelAmt(); ++spoon) Add("Sambal");
        player.Wait(1);
        ASSERT_EQ(Cart().CurrState(), CartStep::BaksoReady);
        player.Click("Assemble");
        player.Wait(1.5f);
        player.WaitFor("Take the bowl", 2);
        Press();
        ASSERT_TRUE(Hand().GetCurrHeldItem()) << "the bowl";
        work.Use(*customer.GetEntity()->FindDescendant("Give Bowl"), "Serve the bakso");
        EXPECT_EQ(customer.CurrState(), BaksoCustomerState::Makan);
    }

    /// Waits for the ring, answers it on the phone and accepts the order.
    void AcceptTheCall() {
        AnswerTheDeliveryCall(player, 1);
        ASSERT_TRUE(Service().IsInOrder());
    }

    /// Steps up to the motorbike from its side and uses it.
    void PressAtTheDriver() {
        const Entity& bike = *Driver().GetEntity();
        player.WalkTo(bike.Position() - bike.Right() * 1.5f);
        player.LookAt(bike.Position() + Vec3(0, 0.9f, 0));
        Press();
    }

    /// Picks the right picture on the phone's courier chat.
    void AnswerTheDriver() {
        player.Press(Key::Tab);
        player.Wait(0.6f);
        player.Click("Chat Icon");
        player.Click("Courier Entry");
        player.Wait(0.3f);
        for (const auto& option : Chat().DeliveryAskingDirectionOptions()) {
            const Entity* icon = option->CurrSpawnedIcon();
            if (!icon || !Service().CurrReq() || icon->Name() != Service().CurrReq()->chatQuestionIcon->Name())
                continue;
            player.Click(*option->GetEntity());
            break;
        }
        player.Wait(0.3f);
        player.Press(Key::Tab);
        player.Wait(0.6f);
    }

    /// Waits for the driver to reach `state`, answering his question on the way whenever he asks.
    void AwaitDriver(Step state) {
        player.WaitUntil(
            [&] {
                if (Driver().State() == Step::AskingDirection) {
                    ++questions;
                    AnswerTheDriver();
                }
                return Driver().State() == state;
            },
            EnumName(state), 4 * Driver().DurationOtw() + 2 * kWalkSeconds);
    }

    /// A call accepted, the order handed to the driver, the dirty baskets taken from him and the folded ones handed
    /// back, until he is home and paid.
    void RunADelivery() {
        AcceptTheCall();
        PressAtTheDriver();
        ASSERT_EQ(Driver().State(), Step::WalkToOtwPosPickup);
        AwaitDriver(Step::IdleWaitLaundry);
        const int baskets = Service().currOrderBasketAmt;
        for (int taken = 0; taken < baskets; ++taken) {
            PressAtTheDriver();
            ASSERT_TRUE(Hand().GetCurrHeldItem()) << "dirty basket " << taken;
            // Washed and folded off screen: the machines have journeys of their own.
            Hand().DestroyCurrHeldItem();
            player.Wait(0.2f);
        }
        for (const DeliveryLaundryLaundryBasketClass& basket : Service().CurrOrderedLaundryBasketList())
            held.push_back(basket.basketBuildItem.Get());
        for (BuildItem* kind : held) {
            InventoryManager::Instance()->AddItemToSlot(kind, Hand().CurrSelectedItemIdx(), "3|999500|0|0|0|true",
                                                        InventoryManager::Type::Hand);
            player.Wait(0.2f);
            PressAtTheDriver();
            EXPECT_EQ(Hand().GetCurrHeldItem(), nullptr) << "a folded basket taken back";
        }
        held.clear();
        AwaitDriver(Step::Idle);
        EXPECT_FALSE(Service().IsInOrder());
    }

    /// Closes the shop early at the sign.
    void CloseUp() {
        work.TurnSign();
        player.WaitFor("Close early?");
        player.Click("OK");
        player.WaitUntil([] { return Shop().ShiftState() == LaundryShiftStateEnum::Finished; }, "nightfall");
        player.Wait(1);
    }

    /// The ride's child of the day, sent for if none has come by itself, who rides and pays as it gets off.
    void AwaitTheRider(float crystals) {
        if (!CoinOperatedRide::HasUsedToday() && Spawner().CustomersOf(CustomerKind::Ride).empty())
            Spawner().SpawnCustomerMechHorse();
        player.WaitUntil([] { return CoinOperatedRide::HasUsedToday(); }, "the day's ride", 3 * kWalkSeconds);
        EXPECT_EQ(Crystals(), crystals + 1) << "a golden ticket for the ride";
    }

    void Report(int day, float seconds) {
        fmt::print("day {}: {} bowls served, ${:.2f} + ${:.2f} tips; {} deliveries, ${:.2f} + ${:.2f} tips; {} "
                   "questions; {:.0f} s of play\n",
                   day, Today(Stat::BaksoCustServed), Today(Stat::BaksoMoneyGained), Today(Stat::BaksoTipGained),
                   Today(Stat::DeliveryCustServed), Today(Stat::DeliveryMoneyGained), Today(Stat::DeliveryTipGained),
                   questions, seconds);
        std::fflush(stdout);
    }

    ShopWork work{player};
    std::vector<BuildItem*> held;
    int questions = 0;
};

TEST_F(JourneyYardBusinesses, ArrowsAndTheDirectionPadAtTheCartLeaveTheBowlsButtonsAndTheWayOutUnfocused) {
    CookTheMains();
    player.Wait(1);
    ASSERT_EQ(Cart().CurrState(), CartStep::BaksoReady) << "Reset, Assemble and the way out all shown";
    for (const Key key : {Key::UpArrow, Key::RightArrow, Key::DownArrow, Key::LeftArrow}) player.Press(key);
    for (const PadButton button : {PadButton::DpadUp, PadButton::DpadRight, PadButton::DpadDown, PadButton::DpadLeft})
        player.Press(button);
    EXPECT_EQ(quellora::Service<Focus>().Current(), nullptr);
    player.Press(Key::Enter);
    player.Press(PadButton::South);
    player.Wait(0.5f);
    EXPECT_EQ(Cart().CurrState(), CartStep::BaksoReady) << "the bowl neither reset nor given up";
    EXPECT_TRUE(Cart().Overlay()->IsExitShown()) << "still at the cart";
    player.Click("Reset");
    player.Wait(0.3f);
    EXPECT_EQ(Cart().CurrState(), CartStep::OnGoing) << "a click still resets";
}

TEST_F(JourneyYardBusinesses, ThreeDaysOfTheStallTheRideAndDeliveriesKeepTheWalletToWhatWasPaidInAndOut) {
    const auto started = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    };

    // Day 1: a delivery, and a bowl cooked and served by hand.
    float morning = Money();
    float crystals = Crystals();
    work.OpenShop();
    RunADelivery();
    BaksoCustScript& guest = ArriveAtTheStall();
    AwaitState(guest, BaksoCustomerState::IdleWaitBakso);
    ServeByHand(guest);
    AwaitState(guest, BaksoCustomerState::WalkToDespawn);
    EXPECT_GT(guest.Paid().second, 0) << "the sambal it ordered earns a tip";
    AwaitTheRider(crystals);
    CloseUp();
    EXPECT_GE(Today(Stat::BaksoCustServed), 1);
    EXPECT_EQ(Today(Stat::DeliveryCustServed), 1);
    // The records keep each payment to the cent, the wallet does not.
    EXPECT_NEAR(Money() - morning, PaidIn(), 0.05f) << "day 1";
    Report(1, seconds());
    work.EndDay();

    // Day 2: the stall's two tiers are bought and the cook hired on the PC before opening, and he serves unaided.
    morning = Money();
    crystals = Crystals();
    BuyTier(1);
    BuyTier(2);
    const float tiers = morning - Money();
    work.UsePc();
    for (const char* step : {"Staff Icon", "Wulan", "Hire Button", "Confirm"}) {
        player.Click(step);
        player.Wait(0.5f);
    }
    work.LeavePc();
    ASSERT_TRUE(StaffManager::Instance()->IsStaffUnlocked("bakso"));
    const float hired = StaffManager::Instance()->GetStaff<BaksoStaff>("bakso")->unlockPrice;
    const auto cookedUnaided = [&] {
        // Each bowl takes up to three spoons of sambal: a box tops the cart up in the morning.
        RestockSambal();
        work.OpenShop();
        RunADelivery();
        const float served = Today(Stat::BaksoCustServed);
        BaksoCustScript& customer = ArriveAtTheStall();
        AwaitState(customer, BaksoCustomerState::IdleWaitBakso);
        AwaitState(customer, BaksoCustomerState::Makan);
        EXPECT_TRUE(customer.IsSambelBener()) << "the cook's bowl has the sambal ordered";
        AwaitState(customer, BaksoCustomerState::WalkToDespawn);
        EXPECT_GT(customer.Paid().second, 0);
        EXPECT_GT(Today(Stat::BaksoCustServed), served);
        AwaitTheRider(crystals);
        CloseUp();
    };
    cookedUnaided();
    EXPECT_NEAR(Money() - morning, PaidIn() - tiers - hired, 0.05f)
        << "day 2: paid in, and out for the tiers and the cook";
    Report(2, seconds());
    work.EndDay();

    // A restart keeps the stall's stock, the cook, the parked driver and a ride free for the new day.
    const std::string stock = Counted();
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    player.Teleport(Find("Morning Spot").Position());
    events::EventManager::Instance()->EnablePeacefulMode(true);
    player.Wait(1);
    EXPECT_EQ(Counted(), stock);
    EXPECT_TRUE(StaffManager::Instance()->IsStaffUnlocked("bakso"));
    EXPECT_TRUE(Cart().GetEntity()->IsActive());
    EXPECT_EQ(Driver().State(), Step::Idle);
    EXPECT_FALSE(Service().IsInOrder());
    EXPECT_TRUE(Ride().IsUnlocked());
    EXPECT_FALSE(CoinOperatedRide::HasUsedToday());

    // Day 3: as the second, after the restart.
    morning = Money();
    crystals = Crystals();
    cookedUnaided();
    EXPECT_NEAR(Money() - morning, PaidIn(), 0.05f) << "day 3";
    Report(3, seconds());
    work.EndDay();
}

TEST_F(JourneyYardBusinesses, ThePlayerWhoWalksIntoAStallsStoolStopsAtIt) {
    for (const char* name : {"Bakso Seat 1", "Bakso Seat 2"}) {
        const Entity& seat = *Cart().GetEntity()->Parent()->FindChild(name);
        // From the side away from the table, where its customer sits down.
        player.Teleport(seat.TransformPoint({0, 0, 1.2f}));
        player.Wait(0.2f);
        player.LookAt(seat.TransformPoint({0, 0.3f, 0}));
        player.Hold(Key::W, 2);
        const Vec3 at = seat.InverseTransformPoint(Find("Player").Position());
        EXPECT_GT(at.z, 0.17f) << name << ": outside the stool, whose seat reaches 0.17 m from its middle";
        EXPECT_LT(at.z, 0.8f) << name << ": walked up to it";
    }
}

} // namespace
} // namespace quellora
