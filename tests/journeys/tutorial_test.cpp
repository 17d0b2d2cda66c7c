#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/map/on_screen_indicator.h"
#include "game/ui/notices/notices.h"
#include "support/journey.h"
#include "support/save_damage.h"
#include "support/table_play.h"

namespace quellora {
namespace {

TEST_F(Journey, Tutorial) {
    game.showsInterstitials = true;
    PlayTheTutorial();

    // The phone is still on its quests, where the PC's has paid by itself meanwhile.
    player.Press(Key::Tab);
    player.WaitFor("Claimed");
    EXPECT_EQ(std::ranges::count(player.Texts(), "Claim"), 0);

    std::vector<std::string> told;
    const LogListener hearing{[&](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
    StartFromTheSplash();
    player.Wait(3);
    EXPECT_EQ(told, std::vector<std::string>{}) << "the game comes back whole";
    EXPECT_FALSE(QuestManager::InTutorial());
    EXPECT_TRUE(QuestManager::IsClaimed("tutorial-pc-3"));
    EXPECT_TRUE(LaundryManager::Instance()->IsMachineEnoughToOpenLaundry());
}

TEST_F(Journey, TutorialByGamepad) {
    player.device = InputDevice::Gamepad;
    PlayTheTutorial();
    // The second day goes on by the pad's buttons.
    work.OpenShop();
    PlayTheSecondDay();
}

TEST_F(Journey, TutorialByTouch) {
    player.device = InputDevice::Touch;
    PlayTheTutorial();
    work.OpenShop();
    PlayTheSecondDay();
}

/// The lesson that the second crate brings comes up over the machine just unpacked, still in the player's sights. A
/// touch screen's button lies under the lesson; the keys and the pad's buttons must not reach past it either.
class JourneyTheCratesLesson : public Journey, public testing::WithParamInterface<InputDevice> {};

TEST_P(JourneyTheCratesLesson, KeepsThePickUpButtonFromTheMachineBehindIt) {
    player.device = GetParam();
    StartFromTheSplash();
    MeetTheBanker();
    work.OpenCrate();
    work.OpenCrate();
    ASSERT_TRUE(Find("Paged Window").IsActive());
    player.Act("Pickup", "Pickup Button");
    player.Wait(1);
    EXPECT_FALSE(PickupPlaceScript::Existing()->IsHoldingObject()) << "picked up from under the lesson";
    ASSERT_TRUE(Find("Paged Window").IsActive());
}

INSTANTIATE_TEST_SUITE_P(, JourneyTheCratesLesson, testing::Values(InputDevice::Keyboard, InputDevice::Gamepad),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(Journey, OnTheSecondDayAMachineGoesOutOfTheShopAndBackInAsStraight) {
    PlayTheTutorial();
    const Entity& dryer = *LaundryManager::Instance()->TutorialGetPlacedDryer();
    work.PickUp(dryer);
    work.onMoment("day-2-carry");
    work.WalkThroughTheShop(Find("Shop Front Spot").Position());
    work.CarryHeldTo("Dryer Spot");
    EXPECT_TRUE(LaundryManager::Instance()->IsMachineEnoughToOpenLaundry());
}

/// The scooter on the forecourt stands on the way from the crates to the door: a machine in hand does not ride home.
TEST_F(Journey, TheScooterTakesNoMachineAwayFromTheShop) {
    StartFromTheSplash();
    MeetTheBanker();
    const Entity& machine = work.OpenCrate();
    work.OpenCrate();
    work.PickUp(machine);
    work.Use(Find("Shop Scooter"), "Ride home");
    player.Wait(2);
    EXPECT_TRUE(player.Sees("You need an empty hand for that."));
    EXPECT_TRUE(PickupPlaceScript::Existing()->IsHoldingObject());
    EXPECT_LT(glm::distance(Flat(Find("Player").Position()), Flat(Find("Shop Front Spot").Position())), 6);
    work.CarryHeldTo(machine.Get<WashingMachinePickableScript>() ? "Washer Spot" : "Dryer Spot");
    EXPECT_FALSE(PickupPlaceScript::Existing()->IsHoldingObject());
}

TEST_F(Journey, WhoLeavesAfterOrderingOnThePcComesBackToTheNextStepTracked) {
    PlayTheTutorialUpToThePc();
    work.UsePc();
    work.OrderMachines({"washer-1"});
    ExpectStep("tutorial-pc-3", "pick-up area");
    // The game is left a little over a minute later, after an autosave.
    player.Wait(65);
    StartFromTheSplash();
    player.Wait(3);
    EXPECT_EQ(Tracked(), "tutorial-pc-3");
}

TEST_F(Journey, TheWayMarkerNeverCoversTheCornersOfTheHud) {
    StartFromTheSplash();
    const Entity& indicator = Find("Quest Indicator");
    const Vec3 eye = Camera::Main()->Position();
    // Looking down and round, Pak Wiryo's marker goes to every edge, up to the panels in the top corners.
    int atTheEdge = 0;
    for (int degrees = 0; degrees < 360; degrees += 20) {
        const float yaw = glm::radians(static_cast<float>(degrees));
        player.LookAt(eye + Vec3(std::sin(yaw), -1.2f, std::cos(yaw)));
        player.Wait(0.1f);
        if (!Find("Quest Indicator/Badge").IsActive()) continue;
        atTheEdge += Find("Quest Indicator/Badge/Arrow").IsActive();
        for (const char* part : {"Quest Indicator/Badge", "Quest Indicator/Badge/Distance"}) {
            const Rect marker = Rectangle::Of(&Find(part)).BoundsIn(&indicator);
            for (const char* panel : {"Hygiene Bar", "Map And Status", "Top Right"}) {
                EXPECT_FALSE(marker.Intersects(Rectangle::Of(&Find(panel)).BoundsIn(&indicator)))
                    << part << " over " << panel << " at " << degrees;
            }
        }
    }
    EXPECT_GT(atTheEdge, 5);
}

TEST_F(Journey, TheWayMarkerNeverCoversAStandingNoticeAtTheLeft) {
    StartFromTheSplash();
    // Three of them, so that they reach down past the middle, where the arrow for what is behind goes.
    for (const auto id :
         {PermanentNotifyID::ObstacleGrafiti, PermanentNotifyID::ObstacleVomit, PermanentNotifyID::ObstacleFlooding})
        RaiseCondition(id);
    player.Wait(1.5f);
    Entity& indicator = Find("Quest Indicator");
    const Vec3 eye = Camera::Main()->Position();
    int shown = 0;
    for (int degrees = 0; degrees < 360; degrees += 10) {
        for (const float down : {0.0f, -0.6f, 0.6f}) {
            const float yaw = glm::radians(static_cast<float>(degrees));
            player.LookAt(eye + Vec3(std::sin(yaw), down, std::cos(yaw)));
            player.Wait(0.1f);
            if (!Find("Quest Indicator/Badge").IsActive()) continue;
            for (int entry = 1; entry <= 8; ++entry) {
                const Entity& notice = Find(fmt::format("Left Notice {}", entry));
                if (!notice.IsActive()) continue;
                ++shown;
                const Rect covered = Rectangle::Of(notice.FindDescendant("Panel")).BoundsIn(&indicator);
                for (const char* part : {"Quest Indicator/Badge", "Quest Indicator/Badge/Distance"}) {
                    EXPECT_FALSE(Rectangle::Of(&Find(part)).BoundsIn(&indicator).Intersects(covered))
                        << part << " over the standing notice " << entry << " at " << degrees << ", " << down;
                }
            }
        }
    }
    EXPECT_GT(shown, 100);
}

TEST_F(Journey, TheStandingNoticesStayUnderTheLeftColumnAsItGrows) {
    StartFromTheSplash();
    RaiseCondition(PermanentNotifyID::ObstacleVomit);
    player.Wait(1.5f);
    Entity& notices = Find("Left Notices");
    Entity* screen = notices.Parent();
    // Upwards, from the foot of the left column's lowest row to the top of the notice.
    const auto gap = [&] {
        const Rect bar = Rectangle::Of(&Find("Hygiene Bar")).BoundsIn(screen);
        const Rect row = Rectangle::Of(&Find("HUD Buffs")).BoundsIn(screen);
        const Rect notice = Rectangle::Of(Find("Left Notice 1").FindDescendant("Panel")).BoundsIn(screen);
        EXPECT_FALSE(notice.Intersects(bar));
        return std::min(bar.min.y, row.min.y) - notice.max.y;
    };
    const float byDay = gap();
    EXPECT_GT(byDay, 4);
    // At closing the clock's face gets a line under it, and the column grows by it.
    Entity& report = Find("Report Waiting");
    report.SetActive(true);
    player.Wait(0.5f);
    EXPECT_NEAR(gap(), byDay, 1);
    report.SetActive(false);
    player.Wait(0.5f);
    EXPECT_NEAR(gap(), byDay, 1);
    EXPECT_NEAR(Rectangle::Of(&notices).AnchoredPosition().y, -272, 0.5f);
}

TEST_F(Journey, TheWayMarkerNearThePlayerKeepsOffTheHotbarAndTheNameOfWhatIsHeld) {
    StartFromTheSplash();
    MeetTheBanker();
    work.PickUp(work.OpenCrate());
    player.Wait(1);
    const Entity& name = Find("Held Item Name");
    ASSERT_TRUE(name.IsActive());
    ASSERT_FALSE(name.GetInChildren<Label>()->Text().empty());
    Entity& indicator = Find("Quest Indicator");
    // Walking up to where the machine goes and standing on it, the marker comes down to the bottom of the view.
    const Vec3 marked = Find("Quest Target").Position();
    int nearBy = 0;
    for (const float away : {3.0f, 1.5f, 0.5f, 0.0f}) {
        for (int degrees = 0; degrees < 360; degrees += 30) {
            const float yaw = glm::radians(static_cast<float>(degrees));
            const Vec3 ahead(std::sin(yaw), 0, std::cos(yaw));
            player.Teleport(marked - ahead * away);
            for (const float down : {0.0f, -0.4f, 0.3f}) {
                player.LookAt(Camera::Main()->Position() + ahead + Vec3(0, down, 0));
                player.Wait(0.1f);
                if (!Find("Quest Indicator/Badge").IsActive()) continue;
                nearBy += away < 1;
                for (const char* part : {"Quest Indicator/Badge", "Quest Indicator/Badge/Distance"}) {
                    const Rect marker = Rectangle::Of(&Find(part)).BoundsIn(&indicator);
                    for (const char* panel : {"HUD Hotbar", "Held Item Name"}) {
                        EXPECT_FALSE(marker.Intersects(Rectangle::Of(&Find(panel)).BoundsIn(&indicator)))
                            << part << " over " << panel << " " << away << " m off at " << degrees << ", " << down;
                    }
                }
            }
        }
    }
    EXPECT_GT(nearBy, 10);
}

/// Where the way marker's diamond and distance stand, in the indicator's own units.
std::vector<Rect> WayMarkerOnScreen(Entity& indicator) {
    std::vector<Rect> parts;
    if (!indicator.FindDescendant("Badge/Diamond")->IsActive()) return parts;
    for (const char* part : {"Badge", "Badge/Distance"})
        parts.push_back(Rectangle::Of(indicator.FindDescendant(part)).BoundsIn(&indicator));
    return parts;
}

/// What the camera sees of a thing's box, in the same units.
Rect OnScreen(Entity& indicator, const Bounds& box) {
    Rectangle& space = Rectangle::Of(&indicator);
    const Vec2 middle = space.LocalRect().Center();
    Rect seen{Vec2(1e9f), Vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z);
        const Vec2 at =
            middle + (Vec2(Camera::Main()->WorldToViewportPoint(point)) * 2.0f - 1.0f) * space.Size() / 2.0f;
        seen.min = glm::min(seen.min, at);
        seen.max = glm::max(seen.max, at);
    }
    return seen;
}

TEST_F(Journey, TheFirstMarkersStandClearOfTheShopsNameAndOverACrate) {
    StartFromTheSplash();
    Bounds board{Vec3(1e9f), Vec3(-1e9f)};
    for (const MeshRenderer* part : Find("Shop Sign").GetAllInChildren<MeshRenderer>())
        board.Include(part->WorldBounds());
    ASSERT_GT(board.Size().x, 1);
    // From the pavement, across the road and further along it, as a newcomer comes to the laundry.
    const Entity& banker = Find("Pak Wiryo");
    for (const float z : {-6.0f, -9.0f, -12.0f, -15.0f}) {
        for (const float x : {-14.0f, -10.0f, -6.0f, -2.0f, 2.0f, 6.0f}) {
            player.Teleport(Vec3(x, 0, z));
            player.LookAt(banker.Position() + Vec3(0, 1.6f, 0));
            player.Wait(0.1f);
            const Rect name = OnScreen(Find("Quest Indicator"), board);
            for (const Rect& part : WayMarkerOnScreen(Find("Quest Indicator")))
                EXPECT_FALSE(part.Intersects(name)) << "the marker over the shop's name, seen from " << x << ", " << z;
        }
    }

    MeetTheBanker();
    player.Wait(2);
    // The marker stands over a crate still closed: the first, and once that is open the other.
    const auto markedCrate = [&]() -> DeliveryCrate* {
        const Vec3 marked = Find("Quest Target").Position();
        for (DeliveryCrate* crate : FindComponents<DeliveryCrate>()) {
            if (glm::length(Flat(crate->GetEntity()->Position() - marked)) < 0.3f) return crate;
        }
        return nullptr;
    };
    ASSERT_EQ(FindComponents<DeliveryCrate>().size(), 2);
    // Held by reference: an opened crate goes once its machine is out.
    const Ref<DeliveryCrate> first = markedCrate();
    ASSERT_TRUE(first) << "the marker over the gap between the crates";
    const DeliveryCrate* const opened = first.Get();
    work.Use(*first->GetEntity());
    player.Wait(1);
    ASSERT_TRUE(!first || first->IsOpened());
    const DeliveryCrate* next = markedCrate();
    ASSERT_TRUE(next && next != opened && !next->IsOpened()) << "the marker stays over the crate opened";
}

/// What is drawn of a thing, in the world.
Bounds DrawnBox(const Entity& thing) {
    Bounds box{Vec3(1e9f), Vec3(-1e9f)};
    for (const MeshRenderer* part : thing.GetAllInChildren<MeshRenderer>()) box.Include(part->WorldBounds());
    return box;
}

TEST_F(Journey, TheWayMarkerStandsOffTheSignsAndBoardsOnTheWay) {
    StartFromTheSplash();
    Entity& indicator = Find("Quest Indicator");
    const auto expectClear = [&](std::string_view thing, Vec3 from, Vec3 lookAt) {
        player.Teleport(from);
        player.LookAt(lookAt);
        player.Wait(0.1f);
        const Bounds box = DrawnBox(Find(thing));
        // Only what lies wholly before the eye has a place on the screen.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                             corner & 4 ? box.max.z : box.min.z);
            if (Camera::Main()->WorldToViewportPoint(point).z <= 0) return;
        }
        const Rect words = OnScreen(indicator, box);
        for (const Rect& part : WayMarkerOnScreen(indicator))
            EXPECT_FALSE(part.Intersects(words))
                << "the marker over " << thing << ", seen from " << from.x << ", " << from.z;
    };
    // Pak Wiryo before the shut laundry, from the forecourt, the pavement and across the road.
    const Vec3 banker = Find("Pak Wiryo").Position() + Vec3(0, 1.6f, 0);
    for (const float z : {-4.0f, -5.5f, -7.0f, -9.0f, -12.0f}) {
        for (const float x : {-8.0f, -5.0f, -2.0f, 1.0f, 4.0f}) {
            expectClear("Open Sign", Vec3(x, 0, z), banker);
            expectClear("Shop Sign", Vec3(x, 0, z), banker);
        }
    }
    // The computer, under the board of who works here, from the office's floor.
    Entity& pc = Find("PC Spot");
    Find("Quest Target").Get<OnScreenIndicatorTarget>()->Mark(Find("PC Place"), Color::White(), Vec3(0, 0.7f, 0));
    for (const float z : {1.0f, 1.6f, 2.4f, 3.2f}) {
        for (const float x : {-1.0f, 0.0f, 1.0f}) {
            expectClear("Staff Board", pc.TransformPoint({x, -0.76f, z}), pc.TransformPoint({0, 0.3f, 0}));
        }
    }
}

TEST_F(Journey, TheWayMarkerStandsOffWhatTheIroningTableOffers) {
    StartFromTheSplash();
    MeetTheBanker();
    SetUpTheMachines();
    TakeTheFirstBasket();
    work.Wash();
    work.Dry();
    ExpectStep("Story0-8", "ironing table");
    Entity& indicator = Find("Quest Indicator");
    const Entity& table = Find("Ironing Table Spot");
    int offered = 0;
    // Round the table's long side, near and further off, looking at its board.
    for (const float out : {0.9f, 1.2f, 1.6f, 2.0f}) {
        for (const float along : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
            for (const float height : {0.6f, 0.9f}) {
                player.Teleport(table.TransformPoint({along, 0, out}));
                player.LookAt(table.TransformPoint({along * 0.5f, height, 0}));
                player.Wait(0.2f);
                if (!Find("Interaction 1").IsActive()) continue;
                ++offered;
                const Rect offer = Rectangle::Of(&Find("Interaction 1")).BoundsIn(&indicator);
                for (const Rect& part : WayMarkerOnScreen(indicator))
                    EXPECT_FALSE(part.Intersects(offer)) << "the marker over the offer from " << along << ", " << out
                                                         << " looking at " << height << " m";
            }
        }
    }
    EXPECT_GT(offered, 10);
}

class JourneyTutorialGoneWrong : public Journey {
protected:
    static bool IsHolding() { return PickupPlaceScript::Existing()->GetCurrHeldItem(); }

    void TryToGetRidOfIt() {
        player.Act("Drop", "Drop Button");
        player.Wait(1);
        ASSERT_TRUE(IsHolding());
    }

    void DieAtTheWaspsNest() {
        work.Use(Find("Wasp Nest"));
        for (int pokes = 0; pokes < 3; ++pokes, player.Wait(1)) player.Press(Key::E);
        player.Wait(3);
        player.Click("Wake Button");
        player.Wait(4);
        work.onMoment("hospital");
        ASSERT_LT(glm::distance(Find("Player").Position(), Find("Hospital Spawn").Position()), 3);
    }

    void Pause() {
        player.Press(Key::Escape);
        player.Wait(1);
    }

    /// By the pause window's unmarked button, which also leaves to the menu.
    void SkipAndComeBack() {
        Pause();
        player.Click("Pause Panel/Window/Header/Icon");
        player.Click("Accept");
        work.PlayFromMenu();
        work.onMoment("skipped");
    }
};

TEST_F(JourneyTutorialGoneWrong, EverythingEarlyAndInTheWrongOrder) {
    StartFromTheSplash();
    // The sign is offered only at its own step, where it opens the shop.
    EXPECT_THROW(work.TurnSign(), StepFailed);
    for (const char* tooEarly : {"Office PC", "Report Ledger"}) work.Use(Find(tooEarly));
    for (const Key tooEarly : {Key::Tab, Key::I, Key::J, Key::Q}) player.Hold(tooEarly, 0.5f);
    player.Press(Key::M);
    player.Click("Clear Marker");
    Pause();
    MeetTheBanker();

    // The first machine goes in before the second crate is opened, and at first onto the white tiles.
    const Entity& first = work.OpenCrate();
    work.PickUp(first);
    TryToGetRidOfIt();
    work.PlaceAt(Find("Washer Spot").TransformPoint({0, 0, 3.5f}), Find("Washer Spot").Forward() * -1.8f);
    ASSERT_FALSE(IsHolding());
    work.onMoment("wrong-floor");
    PlaceMachine(first);
    EXPECT_THROW(work.PickUp(first), StepFailed);
    const Entity& second = work.OpenCrate();
    EXPECT_THROW(work.TurnSign(), StepFailed);
    ExpectStep("Story0-3", "1/2");
    PlaceMachine(second);

    TakeTheFirstBasket();
    TryToGetRidOfIt();
    work.PlaceAt(Find("Washer Spot").TransformPoint({0, 0, 3.5f}), Find("Washer Spot").Forward() * -1.8f);
    // The dryer offers nothing to a basket that is still dirty.
    EXPECT_THROW(work.Use(*LaundryManager::Instance()->TutorialGetPlacedDryer()), StepFailed);
    // Nor do the tables, which take it only once it is dried.
    for (const char* wrong : {"Ironing Table", "Folding Table"}) EXPECT_THROW(work.Use(Find(wrong)), StepFailed);
    work.Use(Find("Rack 1/Place 1"));
    EXPECT_THROW(work.TurnSign(), StepFailed);
    ASSERT_TRUE(IsHolding());
    work.Wash();
    work.Dry();
    // While the lesson asks for the iron, the folding table offers nothing that it would turn away.
    EXPECT_THROW(work.Use(Find("Folding Table")), StepFailed);
    // The ironing is given up halfway, and begun again.
    work.Use(Find("Ironing Table"), "Put on");
    player.Press(Key::E);
    PlayIroning(player, InputDevice::Mouse, 1);
    player.Press(Key::Escape);
    player.Wait(2);
    ExpectStep("Story0-8", "ironing table");
    work.Use(Find("Ironing Table"), "Iron");
    PlayIroning(player);
    player.Wait(1);
    work.Fold();
    ReturnTheFirstBasket();

    // The reward is claimed, and the banker told, before the night is over.
    work.ReadLessons();
    player.Wait(3);
    work.Use(Find("Report Ledger"));
    player.Wait(2);
    player.Press(Key::Escape);
    ExpectStep("Story0-14", "phone");
    ClaimTheReward();
    ReportToTheBanker();
    work.EndDay();
    LearnThePc();
    work.OpenShop();
}

TEST_F(JourneyTutorialGoneWrong, DyingWithTheBasketAndKeepingTheCustomerWaiting) {
    StartFromTheSplash();
    MeetTheBanker();
    SetUpTheMachines();
    TakeTheFirstBasket();
    DieAtTheWaspsNest();
    ExpectStep("Story0-6", "washer");

    player.WaitUntil([] { return QuestManager::IsClaimed("Story0-11"); }, "the customer to come unasked", 700);
    EXPECT_THROW(work.HandBack(1), StepFailed);
    WashTheFirstBasket();
    ReturnTheFirstBasket();
    EndTheFirstDay();
    ClaimTheReward();
    ReportToTheBanker();
}

TEST_F(JourneyTutorialGoneWrong, LeavingMidwayBeginsItAfresh) {
    StartFromTheSplash();
    MeetTheBanker();
    SetUpTheMachines();
    TakeTheFirstBasket();
    Pause();
    work.onMoment("pause");
    player.Click("Pause Leave");
    player.Click("Accept");
    work.PlayFromMenu();

    EXPECT_FALSE(IsHolding());
    EXPECT_TRUE(FindComponents<BasketMachine>().empty());
    MeetTheBanker();
    EXPECT_EQ(FindComponents<DeliveryCrate>().size(), 2);
    SetUpTheMachines();
    TakeTheFirstBasket();
    WashTheFirstBasket();
}

/// The tutorial saves nothing, so the game that it comes back to is the new one that the menu wrote: what the tutorial
/// sets up again in it (the shop's sign, the way marker) is a new game's, not damage, however far it had come.
TEST_F(JourneyTutorialGoneWrong, LeavingAndComingBackAfterAKillIsNotToldAsDamage) {
    std::vector<std::string> told;
    const LogListener hearing{[&](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
    StartFromTheSplash();
    MeetTheBanker();
    SetUpTheMachines();
    TakeTheFirstBasket();
    Pause();
    player.Click("Pause Leave");
    player.Click("Accept");
    work.PlayFromMenu();
    player.Wait(2);
    StartFromTheSplash();
    player.Wait(2);

    EXPECT_EQ(told, std::vector<std::string>{});
    EXPECT_FALSE(KeepsAnUnreadableCopy()) << "no copy is kept";
    MeetTheBanker();
}

TEST_F(JourneyTutorialGoneWrong, WhoSkipsItCanBuyBothMachinesEvenAfterAHospitalBill) {
    StartFromTheSplash();
    SkipAndComeBack();
    ClaimTheReward();
    DieAtTheWaspsNest();

    work.UsePc();
    work.OrderMachines({"washer-1", "dryer-1"});
    work.Use(Find("Bed"));
    player.Wait(4);
    work.EndDay();
    VisitThePickUpArea();
    const Entity& first = work.OpenCrate();
    PlaceMachine(first);
    PlaceMachine(work.OpenCrate());
    work.OpenShop();
    work.ServeBasket();
}

TEST_F(JourneyTutorialGoneWrong, WhoSkipsItWithTheBasketInHandKeepsAWorkingShop) {
    StartFromTheSplash();
    MeetTheBanker();
    SetUpTheMachines();
    TakeTheFirstBasket();
    SkipAndComeBack();
    EXPECT_FALSE(IsHolding());
    work.OpenShop();
    work.ServeBasket();
}

} // namespace
} // namespace quellora
