// The shop's incidents as the main scene places them.
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/events/incidents/event_naked_customer.h"
#include "game/events/incidents/event_ngerokok.h"
#include "game/items/doors/door_script.h"
#include "game/items/tools/tool_targets.h"
#include "game/items/tools/tools_manager.h"
#include "game/laundry/customers/customer_script.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/offline_data_manager.h"
#include "support/by_hand.h"
#include "support/player_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using namespace events;

using JourneyIncidents = PlayerTest;

// Runs on the plain PlayerTest, as the other fixture switches peaceful mode on in its SetUp and
// the check that it starts off would fail. The flag is then written to the saved global data and
// not through EnablePeacefulMode, so after the restart the manager has to take it from the save by
// itself.
TEST_F(JourneyIncidents, TheShopsManagerRunsFromTheStartAndPeacefulModeOutlastsARestart) {
    const EventManager* incidents = EventManager::Existing();
    ASSERT_TRUE(incidents);
    EXPECT_TRUE(incidents->IsManagerActive());
    ASSERT_EQ(incidents->events.size(), 5u);
    for (const events::Event& entry : incidents->events) EXPECT_TRUE(entry.Kind()) << "every row has its incident";
    EXPECT_FALSE(incidents->events.back().activeByInterval) << "the furry clothes are asked for, never swept";
    EXPECT_FALSE(incidents->PeacefulMode);

    OfflineDataManager::Instance()->global.peacefulMode = true;
    SaveAndRestart();
    // Asks for the manager again, because the pointer above was taken before the restart.
    EXPECT_TRUE(EventManager::Existing()->PeacefulMode);
}

/// Incidents started by hand, whose characters walk in from the town's edge. Peaceful mode keeps the others away.
class JourneyIncidentKinds : public PlayerTest {
protected:
    // A limit for waits that include a walk, not a fixed delay: the helpers go on as soon as their
    // condition holds.
    static constexpr float kWalkSeconds = 90;

    // The base SetUp has to come first, since Incidents() dereferences the manager of the running
    // scene without a check.
    void SetUp() override {
        PlayerTest::SetUp();
        Incidents().EnablePeacefulMode(true);
    }

    static EventManager& Incidents() { return *EventManager::Existing(); }
    // Looks the incident up in the running manager on each call, so it can be used again after
    // SaveAndRestart, when older references no longer count. T must be a kind the manager holds,
    // as the result is dereferenced at once.
    template <class T>
    static T& Kind() {
        return *Incidents().GetEvent<T>();
    }
    static float Today(LaundryStatTypeEnum type) {
        return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(type);
    }
    static float XP() { return LevelXPManager::Instance()->totalXP; }
    // Gives a tool without buying it. The tier is written first because the refresh that follows
    // brings the inventory in line with the container; Take can pick the tool from the wheel only
    // after that.
    static void Own(ToolTypeEnum type) {
        ToolsManager::Instance()->GetToolContainer(type)->currTier = 0;
        ToolsManager::Instance()->GetToolContainer(type)->RefreshToolInInventory();
    }

    // Executes the incident directly, without waiting for the manager to choose it. The character
    // appears under the incident's entity some time later, hence the wait before it is looked up.
    // The returned reference is good only while the character is there, so don't use it after
    // AwaitGone.
    template <class Character>
    Character& Start(EventBaseClass& kind) {
        Incidents().ExecuteEvent(&kind);
        player.WaitUntil([&] { return kind.GetEntity()->GetInChildren<Character>() != nullptr; }, "the character");
        return *kind.GetEntity()->GetInChildren<Character>();
    }
    void AwaitState(const NPCEventBaseClass& character, NPCState state) {
        player.WaitUntil([&] { return character.State() == state; }, EnumName(state), kWalkSeconds);
    }
    // Takes the incident and not the character, so that nothing touches a character that may
    // already have left while the wait is polling.
    template <class Character>
    void AwaitGone(const EventBaseClass& kind) {
        player.WaitUntil([&] { return kind.GetEntity()->GetInChildren<Character>() == nullptr; }, "it to be gone",
                         kWalkSeconds);
    }
    /// From behind, as it faces whatever it has come for.
    void Punch(const Entity& character, float chest = 1.2f) {
        // Moves first and aims second, as the aim depends on where the player stands. The height
        // is counted from the character's origin; callers lower it to 0.9 for the kid and the man
        // in a towel.
        player.Teleport(character.Position() - character.Forward() * 1.1f);
        player.LookAt(character.Position() + Vec3(0, chest, 0));
        player.Press(MouseButton::Left);
        // Lets the swing land before the caller checks what it did.
        player.Wait(0.7f);
    }
    void Take(std::string_view button) { TakeFromTheWheel(player, button); }
    void Stroke(const Entity& target) { StrokeOnce(player, target); }
};

TEST_F(JourneyIncidentKinds, AKidPunchedInTheFirstQuarterOfHisActSpraysNothing) {
    auto& graffiti = Kind<EventBocahGrafiti>();
    auto& kid = Start<NPCBocahGrafiti>(graffiti);
    // The quarter in the test's name is counted from this: 8 s / 4 = 2 s. The punch below comes
    // right after the act begins and takes 0.7 s, well inside that time.
    EXPECT_EQ(kid.TimeGraffiti(), 8) << "the length of his clip";
    AwaitState(kid, NPCState::Action);
    const float xp = XP();
    Punch(*kid.GetEntity(), 0.9f);
    EXPECT_EQ(kid.State(), NPCState::WalkToSpawn);
    EXPECT_FALSE(kid.IsPunchable());
    EXPECT_FALSE(Incidents().isEventActive(graffiti.eventID)) << "driven off, it is over";
    EXPECT_GT(XP(), xp);
    EXPECT_EQ(Today(LaundryStatTypeEnum::WrenchUsed), 1);

    // Waits out a whole act, so a graffiti that was still due at 2 s would have shown by now.
    player.Wait(kid.TimeGraffiti());
    EXPECT_FALSE(graffiti.IsGrafitiOn());
    AwaitGone<NPCBocahGrafiti>(graffiti);
    // An empty list means that a save made now would bring no incident back.
    EXPECT_TRUE(Incidents().SaveActiveEvents().empty());
}

TEST_F(JourneyIncidentKinds, TooLateAKidIsOnlyChasedOffAndHisGraffitiStaysUntilScrubbed) {
    auto& graffiti = Kind<EventBocahGrafiti>();
    auto& kid = Start<NPCBocahGrafiti>(graffiti);
    AwaitState(kid, NPCState::Action);
    // 0.26 * 8 s = 2.08 s, just past the 2 s at which the graffiti shows, so the kid is still
    // acting when he is punched.
    player.Wait(0.26f * kid.TimeGraffiti());
    ASSERT_TRUE(graffiti.IsGrafitiOn()) << "a quarter into his act";
    const float xp = XP();
    Punch(*kid.GetEntity(), 0.9f);
    EXPECT_EQ(kid.State(), NPCState::WalkToSpawn);
    EXPECT_EQ(XP(), xp) << "nothing is earned";
    AwaitGone<NPCBocahGrafiti>(graffiti);
    EXPECT_TRUE(graffiti.IsGrafitiOn());
    // The incident outlives its character: here it ends with the scrubbing, not with the kid's
    // leaving.
    EXPECT_TRUE(Incidents().isEventActive(graffiti.eventID));

    Own(ToolTypeEnum::Brush);
    Take("Brush Button");
    // The children of "Shop Graffiti" are the possible places, and the current index tells which
    // of them has the target to scrub.
    Stroke(*Find("Shop Graffiti").Children().at(graffiti.CurrActiveIdx())->FindDescendant("Scrub Target"));
    EXPECT_FALSE(graffiti.IsGrafitiOn());
    EXPECT_FALSE(Incidents().isEventActive(graffiti.eventID));
    EXPECT_GT(XP(), xp);
}

TEST_F(JourneyIncidentKinds, OneStrokeOfTheBrushScrubsTheGraffitiFromPressedAgainstTheWallToAcrossTheWay) {
    auto& graffiti = Kind<EventBocahGrafiti>();
    const Entity& wall = Find("Graffiti Spot");
    Own(ToolTypeEnum::Brush);
    Take("Brush Button");
    // Metres out from the wall; 0 walks into it until the body stops.
    for (const float away : {0.f, 0.6f, 1.5f, 2.5f}) {
        SCOPED_TRACE(away);
        // Shows the graffiti without a kid, so every distance starts with a fresh one.
        graffiti.ActivateGrafiti();
        ASSERT_TRUE(graffiti.IsGrafitiOn());
        // The point is in the wall's own space: 1.5 down from the spot and z straight out from it.
        // For 0 the player starts at 0.6 and covers the rest on foot, so that the collision
        // decides where the body ends up.
        player.Teleport(wall.TransformPoint({0, -1.5f, away > 0 ? away : 0.6f}));
        player.LookAt(wall.Position());
        if (away == 0) player.Hold(Key::W, 1);
        // Aims again, because the walk has moved the eye and the old direction may miss the spot.
        player.LookAt(wall.Position());
        player.Press(MouseButton::Left);
        player.Wait(0.8f);
        // The dot product with the wall's forward leaves only the distance straight out; height
        // and sideways offset drop out of the reported number.
        EXPECT_FALSE(graffiti.IsGrafitiOn())
            << "the eye " << glm::dot(Camera::Main()->GetEntity()->Position() - wall.Position(), wall.Forward())
            << " m out";
    }
}

TEST_F(JourneyIncidentKinds, WhileTheGraffitiShowsNoCustomerComes) {
    // The shift's first customer has come and gone to the counter, and the table is free again.
    ShopWork work(player);
    work.OpenShop();
    work.TakeBasket();
    // A snapshot of who is here already. Comparing components instead of counting them means that
    // a customer who leaves can't hide one who arrives.
    const auto present = FindComponents<CustomerScript>();
    const auto isNew = [&present] {
        return std::ranges::any_of(FindComponents<CustomerScript>(), [&](CustomerScript* customer) {
            return std::ranges::find(present, customer) == present.end();
        });
    };

    auto& graffiti = Kind<EventBocahGrafiti>();
    // An entry is the incident's ID, a bar and its saved state. For the graffiti that is the index
    // of the place, so 2 has to switch on child 2 below.
    Incidents().LoadActiveEvents({"event-bocah-grafiti|2"});
    ASSERT_TRUE(graffiti.IsGrafitiOn());
    EXPECT_TRUE(Find("Shop Graffiti").Children().at(2)->IsActive());
    EXPECT_FALSE(graffiti.GetEntity()->GetInChildren<NPCBocahGrafiti>()) << "the saved graffiti needs no kid";
    player.Wait(90);
    EXPECT_FALSE(isNew()) << "nobody comes past a fresh graffiti";

    Own(ToolTypeEnum::Brush);
    Take("Brush Button");
    Stroke(*Find("Shop Graffiti").Children().at(2)->FindDescendant("Scrub Target"));
    EXPECT_FALSE(graffiti.IsGrafitiOn());
    // The counterpart of the quiet 90 s above: a customer within the same time shows that it was
    // the graffiti that kept them away.
    player.WaitUntil(isNew, "a customer", 90);
}

TEST_F(JourneyIncidentKinds, TheGraffitiAndTheVomitOutlastARestartAndAWalkingCustomerComesAnew) {
    Incidents().LoadActiveEvents({"event-bocah-grafiti|2", "event-muntah|TRUE"});
    SaveAndRestart();
    EXPECT_TRUE(Kind<EventBocahGrafiti>().IsGrafitiOn());
    EXPECT_EQ(Kind<EventBocahGrafiti>().CurrActiveIdx(), 2);
    EXPECT_EQ(Kind<EventMuntah>().GetActiveMuntahStainList().size(), 3u);
    EXPECT_TRUE(Find("Vomit 2").IsActive());

    // Saved while its customer is on the way, the vomiting starts over with a new one.
    for (StainTargetInteractBroom* stain : Kind<EventMuntah>().GetActiveMuntahStainList()) stain->Interacted({});
    // Started only after the stains are cleared, so the save below catches the incident with its
    // customer on the way and no vomit on the floor.
    Start<NPCEventMuntah>(Kind<EventMuntah>());
    // For the vomiting the part after the bar tells whether the stains are there: TRUE loaded
    // three of them above, FALSE is written while the customer is still walking.
    EXPECT_EQ(Incidents().SaveActiveEvents(),
              (std::vector<std::string>{"event-bocah-grafiti|2", "event-muntah|FALSE"}));
    SaveAndRestart();
    EXPECT_FALSE(Kind<EventMuntah>().IsMuntahStainActive());
    // Calls Kind inside the condition and so reaches the incident of the restarted scene.
    player.WaitUntil([] { return Kind<EventMuntah>().GetEntity()->GetInChildren<NPCEventMuntah>() != nullptr; },
                     "a new sick customer");
}

TEST_F(JourneyIncidentKinds, ASickCustomerLocksTheToiletAndTheVomitIsSweptUp) {
    auto& vomit = Kind<EventMuntah>();
    auto& door = *Find("Toilet Door").Get<DoorScript>();
    auto& customer = Start<NPCEventMuntah>(vomit);
    AwaitState(customer, NPCState::Action);
    EXPECT_TRUE(door.IsLocked());
    EXPECT_TRUE(Find("Toilet Occupied").IsActive());
    Punch(*customer.GetEntity());
    EXPECT_EQ(customer.State(), NPCState::Action) << "in the toilet it can no longer be sent away";

    // The toilet is released when the vomit appears, not when the customer has left, so both
    // checks come before AwaitGone.
    player.WaitUntil([&] { return vomit.IsMuntahStainActive(); }, "the vomit", 9);
    EXPECT_FALSE(door.IsLocked());
    EXPECT_FALSE(Find("Toilet Occupied").IsActive());
    AwaitGone<NPCEventMuntah>(vomit);
    EXPECT_TRUE(Incidents().isEventActive(vomit.eventID)) << "it lasts until the floor is clean";

    Own(ToolTypeEnum::Brush);
    Take("Brush Button");
    const float xp = XP();
    // Each stain needs its own stroke, and the incident ends only when the list is empty.
    for (StainTargetInteractBroom* stain : vomit.GetActiveMuntahStainList()) Stroke(*stain->GetEntity());
    EXPECT_TRUE(vomit.GetActiveMuntahStainList().empty());
    EXPECT_FALSE(vomit.IsMuntahStainActive());
    EXPECT_FALSE(Incidents().isEventActive(vomit.eventID));
    EXPECT_GT(XP(), xp);
}

TEST_F(JourneyIncidentKinds, TheSmokerAndTheManInATowelAreChasedOff) {
    auto& smoking = Kind<EventNgerokok>();
    auto& smoker = Start<NpcEventNgerokok>(smoking);
    // Doesn't wait for the Action state: three seconds after he appears, the smoker can already be
    // sent away.
    player.Wait(3);
    Punch(*smoker.GetEntity());
    EXPECT_EQ(smoker.State(), NPCState::WalkToSpawn);
    EXPECT_EQ(Today(LaundryStatTypeEnum::Smoking), 1);
    AwaitGone<NpcEventNgerokok>(smoking);
    EXPECT_FALSE(Incidents().isEventActive(smoking.eventID)) << "released, it is over";
    EXPECT_FALSE(Find("Toilet Door").Get<DoorScript>()->IsLocked());

    auto& towel = Kind<EventNakedCustomer>();
    auto& customer = Start<NpcEventNakedCustomer>(towel);
    AwaitState(customer, NPCState::Action);
    // The computer is hidden during his act and must be back as soon as he is punched, before he
    // has walked off.
    EXPECT_FALSE(Find("Office PC").IsActive()) << "he has the computer";
    Punch(*customer.GetEntity(), 0.9f);
    EXPECT_EQ(customer.State(), NPCState::WalkToSpawn);
    EXPECT_TRUE(Find("Office PC").IsActive());
    // The count runs through the whole day: one for the smoker and one for this punch.
    EXPECT_EQ(Today(LaundryStatTypeEnum::WrenchUsed), 2);
    AwaitGone<NpcEventNakedCustomer>(towel);
    EXPECT_FALSE(Incidents().isEventActive(towel.eventID));
}

} // namespace
} // namespace quellora
