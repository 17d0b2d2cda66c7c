/*
 * Plays the opening of the game through simulated input and checks along the way that the tracked
 * quest, its marker and the money are as expected. PlayTheTutorial runs the stages in a fixed
 * order, and a stage relies on the state that the one before it left, such as the basket on the
 * rack. ShopWork does the labour, the player driver handles keys and clicks, and ExpectStep is the
 * checkpoint between them. PlayTheSecondDay carries on from there until the report that leads into
 * day 3. Notable moments are passed to work.onMoment, which SetUp can turn into screenshots.
 */
#include "support/journey.h"

#include "engine/platform/device_info.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/widget.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {
namespace {

/// The lesson's hand stands on no control but the lit one, so that it cannot be taken for pointing at another.
void ExpectTheHandOnlyOn(std::string_view target) {
    Entity& guide = Inspector::Find("Phone Guide");
    int hands = 0;
    for (Rectangle* hand : guide.GetAllInChildren<Rectangle>()) {
        if (hand->Name() != "Pointer" || !hand->GetEntity()->IsActive()) continue;
        ++hands;
        const Rect at = hand->BoundsIn(&guide);
        // Among the controls of the app that holds it, which the lesson's shade covers.
        Entity& apps = Inspector::Find("Phone Apps");
        // Climbs from the control to the direct child of Phone Apps that holds it. The loop leaves
        // null when the control is not found, and the assertion then ends only this helper, not
        // the stage that called it.
        Entity* app = apps.FindDescendant(target);
        while (app && app->Parent() != &apps) app = app->Parent();
        ASSERT_TRUE(app) << target;
        for (const Button* button : app->GetAllInChildren<Button>()) {
            if (button->Name() == target) continue;
            EXPECT_FALSE(Rectangle::Of(button).BoundsIn(&guide).Intersects(at))
                << "the hand that shows " << target << " stands on " << button->Name();
        }
    }
    // With no active hand the loop above would check nothing, so the count must be exactly one.
    EXPECT_EQ(hands, 1) << target;
}

} // namespace

void Journey::SetUp() {
    const char* folder = std::getenv("QUELLORA_PICTURES");
    // Without the variable the callback stays as ShopWork made it.
    if (!folder) return;
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The counter lives in the callback and rises before use, so a test named Tutorial writes
    // Tutorial-001-phone.png and then Tutorial-002-phone.png, and a repeated moment does not
    // overwrite the earlier picture.
    work.onMoment = [this, folder, test, number = 0](std::string_view moment) mutable {
        player.Screenshot(fmt::format("{}/{}-{:03}-{}.png", folder, test, ++number, moment));
    };
}

void Journey::TearDown() {
    if (HasFailure()) work.onMoment("failure");
}

const std::string& Journey::Tracked() { return OfflineDataManager::Instance()->slot.playerMarkedQuestID; }

float Journey::Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }

void Journey::ExpectStep(std::string_view quest, std::string_view objective) {
    work.ReadLessons();
    // The message is put together before the wait starts, so it names the quest that was tracked
    // at that point, while the condition reads the tracked quest afresh each time.
    player.WaitUntil([&] { return Tracked() == quest && player.Sees(objective); },
                     fmt::format("{} (\"{}\") in place of {}", quest, objective, Tracked()), 3);
    work.onMoment(quest);
    // The phone's step is the only one without a place.
    EXPECT_EQ(Find("Quest Target").IsActive(), quest != "Story0-14") << quest;
}

void Journey::PlaceMachine(const Entity& machine) {
    work.CarryIn(machine, machine.Get<WashingMachinePickableScript>() ? "Washer Spot" : "Dryer Spot");
}

void Journey::PlayTheTutorial() {
    PlayTheTutorialUpToThePc();
    LearnThePc();
}

void Journey::PlayTheTutorialUpToThePc() {
    StartFromTheSplash();
    MeetTheBanker();
    SetUpTheMachines();
    TakeTheFirstBasket();
    WashTheFirstBasket();
    ReturnTheFirstBasket();
    EndTheFirstDay();
    ClaimTheReward();
    ReportToTheBanker();
}

void Journey::StartFromTheSplash() {
    if (player.device == InputDevice::Touch) game.options.platform = PlatformKind::Mobile;
    StartAtSplash();
    work.PlayFromMenu();
    // A stranger first sees the way out, with the marker beyond it.
    const Entity& eye = *Camera::Main()->GetEntity();
    // Both directions are flattened first, so looking up or down does not count; a dot product
    // above 0.95 means less than about 18 degrees away from the door.
    const Vec3 toTheDoor = glm::normalize(Flat(Find("House Door").Position() - eye.Position()));
    EXPECT_GT(glm::dot(glm::normalize(Flat(eye.Forward())), toTheDoor), 0.95f);
}

void Journey::MeetTheBanker() {
    ExpectStep("Story0-1", "Talk to Pak Wiryo");
    EXPECT_EQ(player.Sees("W A S D"), player.device == InputDevice::Keyboard);
    work.TalkTo("Pak Wiryo");
    ExpectStep("Story0-2", "crates");
}

void Journey::SetUpTheMachines() {
    const Entity& tiles = Find("Machine Floor Place");
    // A copy, taken before the machines are carried in, against which the marker and at the end
    // the tiles themselves are measured.
    const Vec3 floor = tiles.Position();
    const Entity& first = work.OpenCrate();
    const Entity& second = work.OpenCrate();
    ExpectStep("Story0-3", "mint tiles");
    // With empty hands the marker stands over a machine still to be carried in; with one in hand, over the tiles.
    const auto marks = [](const Entity& what) {
        return glm::length(Flat(Find("Quest Target").Position() - what.Position())) < 0.3f;
    };
    player.Wait(0.5f);
    // Either machine may be the one marked, so both count; once the first is placed, only the
    // second is left to be marked.
    EXPECT_TRUE(marks(first) || marks(second)) << "the marker over a machine by the crates";
    work.PickUp(first);
    player.Wait(0.5f);
    EXPECT_LT(glm::length(Flat(Find("Quest Target").Position() - floor)), 0.3f) << "the marker over the mint tiles";
    // The same choice of spot as in PlaceMachine, but the machine is already in hand here.
    work.CarryHeldTo(first.Get<WashingMachinePickableScript>() ? "Washer Spot" : "Dryer Spot");
    player.Wait(0.5f);
    EXPECT_TRUE(marks(second)) << "the marker leads on to the machine still outside";
    PlaceMachine(second);
    player.Wait(0.5f);
    EXPECT_LT(glm::length(Flat(tiles.Position() - floor)), 0.01f);
}

void Journey::TakeTheFirstBasket() {
    ExpectStep("Story0-4", "sign");
    work.OpenShop();
    ExpectStep("Story0-4.5", "Wait for the customer");
    player.WaitUntil([] { return Tracked() != "Story0-4.5"; }, "the customer");
    ExpectStep("Story0-5", "Take the basket");
    work.TakeBasket();
    ExpectStep("Story0-6", "washer");
}

void Journey::WashTheFirstBasket() {
    // The lesson that follows a table's game answers the confirm key, as every other lesson does.
    const auto confirmLesson = [this](std::string_view table) {
        // Touch has no confirm key; the lesson is left to the ReadLessons call in the next
        // ExpectStep.
        if (player.device == InputDevice::Touch) return;
        player.WaitUntil([] { return Find("Paged Window").IsActive(); }, fmt::format("the lesson after {}", table), 3);
        player.Wait(0.5f);
        if (player.device == InputDevice::Gamepad)
            player.Press(PadButton::South);
        else
            player.Press(Key::Space);
        player.Wait(0.5f);
        EXPECT_FALSE(Find("Paged Window").IsActive()) << "the confirm key closes the lesson after " << table;
    };
    work.Wash();
    ExpectStep("Story0-7", "dryer");
    work.Dry();
    ExpectStep("Story0-8", "ironing table");
    // The last stroke of the iron is still going when the lesson comes up, and the keys confirm it all the same.
    work.Iron([] { return Find("Paged Window").IsActive(); });
    confirmLesson("ironing");
    ExpectStep("Story0-9", "folding table");
    work.Fold();
    confirmLesson("folding");
    ExpectStep("Story0-10", "rack");
}

void Journey::ReturnTheFirstBasket() {
    work.Use(Find("Rack 1/Place 1"), "Put on the rack");
    // This quest may already be claimed by the time the basket is down, and waiting for it to
    // become the tracked one would then fail.
    if (!QuestManager::IsClaimed("Story0-11")) ExpectStep("Story0-11", "come back");
    work.AwaitReturn(1);
    ExpectStep("Story0-12", "hand it to the customer");
    work.Use(Find("Rack 1/Place 1"), "Take the basket");
    work.HandBack(1);
}

void Journey::EndTheFirstDay() {
    // Night falls between two lessons.
    work.ReadLessons();
    player.Wait(3);
    ExpectStep("Story0-13", "daily report");
    work.EndDay();
    ExpectStep("Story0-14", "phone");
}

// Also serves outside the tutorial, where there is no hand to check, the controls are clicked on
// every device and the phone is put away at the end.
void Journey::ClaimTheReward() {
    const float before = Money();
    player.Act("Tablet", "Phone Button");
    for (const char* button : {"Challenges Icon", "Quests Button", "Claim"}) {
        player.Wait(1);
        work.onMoment("phone");
        if (QuestManager::InTutorial()) ExpectTheHandOnlyOn(button);
        // In the lesson each lit control takes the confirm key as it lights up, the one thing that may be pressed.
        if (player.device == InputDevice::Keyboard && QuestManager::InTutorial()) {
            player.Press(Key::Space);
        } else {
            player.Click(button);
        }
    }
    player.Wait(2);
    work.onMoment("reward");
    QuestManager::InTutorial() ? player.Click("Collect") : player.Act("Tablet", "Put Phone Away");
    player.Wait(1);
    EXPECT_FLOAT_EQ(Money(), before + 300);
}

void Journey::ReportToTheBanker() {
    ExpectStep("Story0-15", "Tell Pak Wiryo");
    work.TalkTo("Pak Wiryo");
    // The key that ended the talk has not also closed the lesson that follows it.
    EXPECT_TRUE(Find("Paged Window").IsActive());
    ExpectStep("tutorial-pc-1", "Use the PC");
}

void Journey::LearnThePc() {
    work.UsePc();
    work.OrderMachines({"washer-1"});
    VisitThePickUpArea();
}

void Journey::VisitThePickUpArea() {
    ExpectStep("tutorial-pc-3", "pick-up area");
    // The walk can stop as soon as the quest is claimed, which may happen before the player is
    // within 0.3 of the centre.
    player.WalkTo(Find("Pick-up Area").Position(), 0.3f, [] { return QuestManager::IsClaimed("tutorial-pc-3"); });
    player.Wait(2);
    work.onMoment("end");
    if (player.device == InputDevice::Gamepad) {
        // Its button has the focus, which the pad's confirm button presses.
        EXPECT_TRUE(Find("Collect").Get<Widget>()->HasFocus()) << "the reward's button has the focus";
        player.Press(PadButton::South);
    } else {
        player.Click("Collect");
    }
    player.Wait(1);
    work.onMoment("free");
    // An empty ID means that no quest is tracked any more.
    EXPECT_EQ(Tracked(), "");
}

void Journey::PlayTheSecondDay() {
    const LaundryManager& shop = *LaundryManager::Instance();
    const auto closed = [&] { return shop.ShiftState() == LaundryShiftStateEnum::Finished; };
    int served = 0;
    for (;;) {
        // Waits for either event, so that a day with no further customer ends the loop at closing
        // time instead of running into the limit of 900.
        player.WaitUntil([&] { return shop.GetAvailableDirtyLaundryForStaff() || closed(); },
                         "a basket or closing time", 900);
        // Only a missing basket ends the loop: one that still waits at closing time is served
        // first.
        if (!shop.GetAvailableDirtyLaundryForStaff()) break;
        work.ServeBasket(served == 0);
        work.onMoment(fmt::format("served-{}", ++served));
    }
    EXPECT_GE(served, 2) << "the second day brings more than one customer";
    work.onMoment("closed");
    work.EndDay();
    work.onMoment("day-3");
    EXPECT_TRUE(player.Sees("Day 3"));
}

} // namespace quellora
