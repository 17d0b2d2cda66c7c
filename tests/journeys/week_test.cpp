// A week of shop days after the tutorial with the incidents on: each kind comes and is dealt with by hand, the
// cleaning robot sweeps, and two side stories are played to their end.
#include "engine/render/camera.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/events/incidents/event_naked_customer.h"
#include "game/events/incidents/event_ngerokok.h"
#include "game/events/incidents/event_obstacle_furry_clothes.h"
#include "game/items/tools/tool_targets.h"
#include "game/items/tools/tools_manager.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/staff/cleaner_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "support/by_hand.h"
#include "support/journey.h"
#include "support/shop_books.h"
#include "support/shopkeeper.h"

namespace quellora {
namespace {

using namespace events;
using Stat = LaundryStatTypeEnum;

/// Longer than the sweep's interval, the longest standby countdown and the walk in from the town's edge.
constexpr float kIncidentSeconds = 360;
constexpr float kWalkSeconds = 90;
/// What Om Gembul asks, and what Mas Bayu pays for his folded costumes.
constexpr float kGembulsFee = 50;
constexpr float kBayusReward = 80;
constexpr std::string_view kVomit = "event-muntah";
constexpr std::string_view kGraffiti = "event-bocah-grafiti";
constexpr std::string_view kTowel = "event-naked-customer";
constexpr std::string_view kSmoking = "event-ngerokok";
constexpr std::string_view kFur = "event-obstacle-furry-clothes";

EventManager& Incidents() { return *EventManager::Existing(); }
template <class T>
T& Kind() {
    return *Incidents().GetEvent<T>();
}
template <class Character>
Character* CharacterOf(const EventBaseClass& kind) {
    return kind.GetEntity()->GetInChildren<Character>();
}

class JourneyWeek : public Journey {
protected:
    /// The rows of those incidents are sure to win their draw, and the others never do. The chances are not saved,
    /// so this is said again after every restart.
    static void Only(std::initializer_list<std::string_view> ids) {
        for (const events::Event& entry : Incidents().events) {
            const std::string& id = entry.Kind()->eventID;
            Incidents().ManipulateEventChances(id, std::ranges::find(ids, id) != ids.end() ? 100 : 0);
        }
    }

    void Take(std::string_view button) {
        work.ReadLessons();
        player.Wait(0.5f);
        TakeFromTheWheel(player, button);
        player.Wait(0.5f);
    }
    void Stroke(const Entity& target) { StrokeOnce(player, target); }
    /// Catches up with the character and punches it until it runs off.
    void ChaseOff(const NPCEventBaseClass& character, float chest) {
        for (int tries = 0; character.State() != NPCState::WalkToSpawn; ++tries) {
            ASSERT_LT(tries, 20) << "it would not be chased off";
            player.WalkTo(*character.GetEntity());
            player.LookAt(character.Position() + Vec3(0, chest, 0));
            player.Press(MouseButton::Left);
            player.Wait(0.3f);
        }
    }
    template <class Character>
    Character& AwaitCharacter(const EventBaseClass& kind) {
        player.WaitUntil([&] { return CharacterOf<Character>(kind) != nullptr; }, kind.eventID, kIncidentSeconds);
        return *CharacterOf<Character>(kind);
    }
    template <class Character>
    void AwaitGone(const EventBaseClass& kind) {
        player.WaitUntil([&] { return CharacterOf<Character>(kind) == nullptr; }, "it to be gone", kWalkSeconds);
    }
    void Collect() {
        player.Wait(1);
        if (player.Sees("Collect")) player.Click("Collect");
        player.Wait(1);
    }
    /// A talk may lead straight into the next.
    void HearOutAll() {
        player.Wait(1.5f);
        while (GameInputManager::Instance()->IsInDialogueCutscene()) work.HearOut();
    }
    void AwaitState(const NPCEventBaseClass& character, NPCState state) {
        player.WaitUntil([&] { return character.State() == state; }, EnumName(state), kWalkSeconds);
    }

    void SweepTheVomit() {
        Take("Brush Button");
        for (StainTargetInteractBroom* stain : Kind<EventMuntah>().GetActiveMuntahStainList())
            Stroke(*stain->GetEntity());
        EXPECT_FALSE(Kind<EventMuntah>().IsMuntahStainActive());
        EXPECT_FALSE(Incidents().isEventActive(std::string(kVomit)));
        Take("Hand Button");
    }
    void ScrubTheGraffiti() {
        auto& graffiti = Kind<EventBocahGrafiti>();
        Take("Brush Button");
        Stroke(*Find("Shop Graffiti").Children().at(graffiti.CurrActiveIdx())->FindDescendant("Scrub Target"));
        EXPECT_FALSE(graffiti.IsGrafitiOn());
        EXPECT_FALSE(Incidents().isEventActive(graffiti.eventID));
        Take("Hand Button");
    }

    /// Serves that many baskets, closes the shop and ends the day. The wallet must have changed by what came in and
    /// went out.
    void EndTheDay(float otherwise = 0, int baskets = 1) {
        keeper.KeepShop(baskets);
        const float balance = Takings() + otherwise - BillsTakenTonight();
        work.EndDay();
        EXPECT_NEAR(Wallet() - morningWallet, balance, 0.05f) << "day " << Day() - 1;
        fmt::print("day {} ends with ${:.0f}, {} incidents active\n", Day() - 1, Wallet(),
                   Incidents().GetActiveEvents().size());
        std::fflush(stdout);
    }
    void Morning() {
        keeper.Unpack();
        morningWallet = Wallet();
    }
    void Restart() {
        keeper.Save();
        // Else every day would repeat the same draws.
        game.options.seed += 1000;
        game.StartAtSplash();
        work.PlayFromMenu();
    }

    Shopkeeper keeper{player};
    float morningWallet = 0;
};

TEST_F(JourneyWeek, IncidentsComeAndAreDealtWithTheRobotSweepsAndTwoSideStoriesEnd) {
    PlayTheTutorial();
    ASSERT_FALSE(Incidents().PeacefulMode);
    // Bought before the week: the brush and the lint roller.
    for (const ToolTypeEnum type : {ToolTypeEnum::Brush, ToolTypeEnum::Roller}) {
        ToolsContainerClass& tool = *ToolsManager::Instance()->GetToolContainer(type);
        if (tool.currTier < 0) tool.currTier = 0;
        tool.RefreshToolInInventory();
    }

    // Day 2: a sick customer locks the toilet. The vomit stays overnight and over a restart.
    Morning();
    Only({kVomit, kGraffiti});
    work.OpenShop();
    auto& vomit = Kind<EventMuntah>();
    AwaitState(AwaitCharacter<NPCEventMuntah>(vomit), NPCState::Action);
    player.WaitUntil([&] { return vomit.IsMuntahStainActive(); }, "the vomit", 12);
    AwaitGone<NPCEventMuntah>(vomit);
    EndTheDay();
    Restart();
    ASSERT_TRUE(Kind<EventMuntah>().IsMuntahStainActive()) << "the vomit outlasts the night and a restart";
    EXPECT_EQ(Kind<EventMuntah>().GetActiveMuntahStainList().size(), 3u);
    SweepTheVomit();

    // Day 3: the graffiti kid, waiting since yesterday, is punched as soon as he lifts his can.
    Morning();
    Only({kGraffiti, kTowel});
    work.OpenShop();
    auto& graffiti = Kind<EventBocahGrafiti>();
    auto& kid = AwaitCharacter<NPCBocahGrafiti>(graffiti);
    // Waiting behind the spot where he will stand, with the bare hands.
    const Entity& sprayingSpot = Find("Graffiti Stand Spot");
    player.WalkTo(sprayingSpot.Position() - sprayingSpot.Forward() * 1.1f, 0.2f);
    player.LookAt(sprayingSpot.Position() + Vec3(0, 0.9f, 0));
    AwaitState(kid, NPCState::Action);
    player.WalkTo(kid.Position() - kid.GetEntity()->Forward() * 1.1f, 0.2f);
    player.LookAt(kid.Position() + Vec3(0, 0.9f, 0));
    work.onMoment("punch");
    player.Press(MouseButton::Left);
    player.Wait(0.3f);
    EXPECT_EQ(kid.State(), NPCState::WalkToSpawn);
    EXPECT_FALSE(graffiti.IsGrafitiOn());
    AwaitGone<NPCBocahGrafiti>(graffiti);
    EndTheDay();

    // Day 4: he comes back and is too late chased off, and the man in the towel takes the office computer.
    Morning();
    Only({kGraffiti, kTowel});
    work.OpenShop();
    auto& kidAgain = AwaitCharacter<NPCBocahGrafiti>(graffiti);
    player.WaitUntil([&] { return graffiti.IsGrafitiOn(); }, "the graffiti", kWalkSeconds);
    ChaseOff(kidAgain, 0.9f);
    AwaitGone<NPCBocahGrafiti>(graffiti);
    auto& towel = Kind<EventNakedCustomer>();
    auto& undressed = AwaitCharacter<NpcEventNakedCustomer>(towel);
    AwaitState(undressed, NPCState::Action);
    EXPECT_FALSE(Find("Office PC").IsActive()) << "he has the computer";
    ChaseOff(undressed, 0.9f);
    EXPECT_TRUE(Find("Office PC").IsActive());
    AwaitGone<NpcEventNakedCustomer>(towel);
    EXPECT_FALSE(Incidents().isEventActive(towel.eventID));
    Only({});
    EndTheDay();
    Restart();
    ASSERT_TRUE(Kind<EventBocahGrafiti>().IsGrafitiOn()) << "the graffiti outlasts the night and a restart";
    ScrubTheGraffiti();

    // Day 5: the smoker is caught on his way to the toilet. From here on enough customers bring a basket full of fur.
    Morning();
    Only({kSmoking, kFur});
    work.OpenShop();
    auto& smoking = Kind<EventNgerokok>();
    // Waiting for him in front of the toilet door.
    // The doorway spans the leaf's side of its hinge, and the toilet lies behind it, away from the room.
    const Vec3 hinge = Find("Toilet Door").Position();
    const Vec3 middle = (hinge + Find("Toilet Door/Leaf").Position()) * 0.5f;
    const Vec3 inside = Find("Toilet Stand Spot").Position();
    const Vec3 across = glm::normalize(Find("Toilet Door/Leaf").Position() - hinge);
    Vec3 out = Vec3(inside - middle) - across * glm::dot(Vec3(inside - middle), across);
    out = -glm::normalize(Vec3(out.x, 0, out.z));
    player.WalkTo(middle + out * 1.0f, 0.2f);
    auto& smoker = AwaitCharacter<NpcEventNgerokok>(smoking);
    player.WaitUntil(
        [&] {
            return smoker.State() != NPCState::WalkToTarget ||
                   glm::distance(smoker.Position(), Camera::Main()->Position()) < 2.2f;
        },
        "the smoker", kWalkSeconds);
    ASSERT_EQ(smoker.State(), NPCState::WalkToTarget) << "he got there first";
    work.onMoment("smoker");
    // He walks on: each punch is aimed at where he is now.
    for (int tries = 0; tries < 30 && smoker.State() == NPCState::WalkToTarget; ++tries) {
        player.LookAt(smoker.Position() + Vec3(0, 1.2f, 0));
        player.Press(MouseButton::Left);
        player.Wait(0.1f);
    }
    EXPECT_EQ(smoker.State(), NPCState::WalkToSpawn);
    EXPECT_EQ(Today(Stat::Smoking), 1);
    AwaitGone<NpcEventNgerokok>(smoking);
    EXPECT_FALSE(Incidents().isEventActive(smoking.eventID));
    EndTheDay(0, 3);

    // Day 6: the cleaning robot, hired this morning, sweeps up after another sick customer.
    Morning();
    StaffManager::Instance()->UnlockStaff("cleaner", true, true);
    Only({kVomit, kFur});
    work.OpenShop();
    auto& sick = AwaitCharacter<NPCEventMuntah>(Kind<EventMuntah>());
    AwaitState(sick, NPCState::Action);
    Only({kFur});
    player.WaitUntil([] { return Kind<EventMuntah>().IsMuntahStainActive(); }, "the vomit", 12);
    const CleanerStaff& robot = *StaffManager::Instance()->GetStaff<CleanerStaff>("cleaner");
    player.WaitUntil([&] { return robot.CurrState() == CleanerStaff::StaffRobotPembersihStateEnum::Cleaning; },
                     "the robot to sweep", kWalkSeconds);
    player.WaitUntil([] { return !Incidents().isEventActive(std::string(kVomit)); }, "the vomit to be swept",
                     kWalkSeconds);
    // The shopkeeper rolls the fur off the basket before it goes into a washer.
    EndTheDay(0, 3);
    EXPECT_GE(Ever(Stat::RollerUsed), 1) << "a basket full of fur has come";

    // Day 7: Om Gembul is paid what he asks, and Mas Bayu's costumes are washed, dried and folded for him.
    Morning();
    Only({});
    // A costume washer, bought for his costumes.
    PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData("washer-costume"));
    player.Wait(0.5f);
    work.PlaceAt(Find("Washer Spot").TransformPoint({2.0f, 0, 0}), Find("Washer Spot").Forward() * 2.0f);
    ASSERT_FALSE(PickupPlaceScript::Existing()->GetCurrHeldItem());
    work.OpenShop();
    work.TalkTo("Om Gembul");
    HearOutAll();
    work.Use(Find("Om Gembul"), "Pay");
    HearOutAll();
    work.TalkTo("Om Gembul");
    HearOutAll();
    Collect();
    EXPECT_TRUE(QuestManager::IsClaimed("working-badut-2"));
    work.TalkTo("Mas Bayu");
    HearOutAll();
    player.WaitUntil([] { return Find("Comic Basket Spot").ChildCount() > 0; }, "his costumes", 5);
    work.PickUp(*Find("Comic Basket Spot").Child(0));
    WashingMachinePickableScript* costumeWasher = nullptr;
    for (WashingMachinePickableScript* washer : LaundryManager::Instance()->activeWashingMachineList)
        if (washer->machineLaundryType == ClothesType::Costume) costumeWasher = washer;
    ASSERT_TRUE(costumeWasher);
    work.RunThrough(*costumeWasher);
    work.Dry();
    work.Fold();
    work.Use(Find("Mas Bayu"), "Hand over");
    HearOutAll();
    if (!QuestManager::IsClaimed("comic-2")) {
        work.TalkTo("Mas Bayu");
        HearOutAll();
    }
    Collect();
    EXPECT_TRUE(QuestManager::IsClaimed("comic-2"));
    EndTheDay(kBayusReward - kGembulsFee);

    // Day 8: a quiet one, with nothing left over.
    Morning();
    work.OpenShop();
    EndTheDay();
    // Only the fur may have been asked for again, by a customer of the last days.
    for (const std::string_view id : {kVomit, kGraffiti, kTowel, kSmoking})
        EXPECT_FALSE(Incidents().isEventActive(std::string(id))) << id;
    EXPECT_GE(Ever(Stat::WrenchUsed), 3) << "the punches that drove off the kid, the man in the towel and the smoker";
}

} // namespace
} // namespace quellora
