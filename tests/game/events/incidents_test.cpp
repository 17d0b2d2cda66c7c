/*
 * Checks the scheduling of incidents with a small test kind in place of the shop's real ones. An
 * entry is admitted to the standby list by the sweep or by request, waits out its days and then
 * its seconds, is rolled against its chance, and either starts its kind or leaves the list.
 * Finishing a kind goes back through the manager, which takes it off the running list and rearms
 * the sweep. The group tests use the same kinds but start them from a second manager with its own
 * countdowns and time window. Chances of 0 or 100 and equal minimum and maximum countdowns make
 * the timings predictable.
 */
#include "engine/scene/entity.h"
#include "game/core/clock/day_night_manager.h"
#include "game/events/incidents/event_group_manager.h"
#include "game/events/incidents/event_manager.h"
#include "support/engine_test.h"

#include <fmt/format.h>

namespace quellora {
namespace {

using events::Event;
using events::EventBaseClass;
using events::EventGroupManager;
using events::EventManager;

/// A kind that keeps whether its mess lies, and finishes itself in the manager as the shop's kinds do.
class TestIncident final : public EventBaseClass {
public:
    void Describe(Fields& fields) override {
        EventBaseClass::Describe(fields);
        fields.Value("keepsState", keepsState);
    }
    // Counts the starts, so a test can tell a second start from an incident that simply goes on
    // running.
    void InitializeEvent() override {
        EventBaseClass::InitializeEvent();
        ++starts;
    }
    void EventComplete() override {
        EventBaseClass::EventComplete();
        // The manager is looked up at the time of finishing and may be absent, in which case only
        // the base class's completion happens.
        if (auto* manager = EventManager::Existing()) manager->FinishEvent(eventID);
    }
    std::string SaveEventPropertyData() override {
        return keepsState ? fmt::format("{}|{}", eventID, messLies ? "TRUE" : "FALSE") : std::string();
    }
    void LoadEventPropertyData(const std::string& data) override {
        EventBaseClass::LoadEventPropertyData(data);
        // Only text ending in exactly "|TRUE" sets the flag; other text, such as
        // "event-vomit|FALSE", clears it, so a load also overwrites what was there before.
        messLies = data.ends_with("|TRUE");
    }

    bool keepsState = true;
    bool messLies = false;
    int starts = 0;
};
REGISTER_COMPONENT(TestIncident);

class Incidents : public EngineTest {
protected:
    /// A manager with the vomiting, smoking and fur kinds; `rows` are its entries in YAML.
    EventManager& Build(std::string_view rows, float interval = 10, bool alwaysActive = true) {
        // The doubled braces are literal YAML braces escaped for fmt. The rows are pasted in as
        // they are, so they must be a complete YAML flow list such as "[]".
        manager = Spawn(fmt::format(R"(
            name: Incidents
            EventManager:
              alwaysActive: {}
              eventRollInterval: {}
              events: {}
            children:
              - {{name: Vomit, TestIncident: {{eventID: event-vomit}}}}
              - {{name: Smoke, TestIncident: {{eventID: event-smoke}}}}
              - {{name: Fur, TestIncident: {{eventID: event-obstacle-furry-clothes}}}})",
                                    alwaysActive, interval, rows))
                      ->Get<EventManager>();
        // One frame lets the manager start and arm its sweep. Times in the tests below are counted
        // from here.
        Step();
        return *manager;
    }
    TestIncident& Kind(std::string_view name) const {
        for (Entity* child : manager->GetEntity()->Children())
            if (child->Name() == name) return *child->Get<TestIncident>();
        // Throwing makes a misspelt name fail the test at once instead of handing out a bad
        // reference.
        throw std::runtime_error("no such kind");
    }
    bool Waits(std::string_view name) const {
        // Compares kinds by address, so the entry must point at the very component in this scene
        // and not just carry the same ID.
        return std::ranges::any_of(manager->StandByEvent(), [&](const Event* e) { return e->Kind() == &Kind(name); });
    }

    EventManager* manager = nullptr;
};

// Equal minimum and maximum fix the drawn countdown at 5 seconds, and a chance of 100 wins
// whatever is drawn.
constexpr std::string_view kVomitEvery5 =
    "[{eventConfig: {_event: Vomit, chances: 100}, minActiveCountdown: 5, maxActiveCountdown: 5}]";

TEST_F(Incidents, AnIntervalEntryIsSweptAfterTheIntervalAndStartsWhenItsTimerRunsOut) {
    Build(kVomitEvery5);
    int raised = 0;
    manager->onEventActive.Add(manager, [&] { ++raised; });
    // The checks stand 0.2 seconds either side of the expected moment to allow for frame steps:
    // the sweep is due at 10, so 9.8 is too early and 10.2 is enough.
    RunFor(9.8f);
    EXPECT_FALSE(Waits("Vomit"));
    RunFor(0.4f);
    EXPECT_TRUE(Waits("Vomit"));
    // Admitted at about 10 seconds with a timer of 5, the entry is due at about 15. This brings
    // the time to 14.8, the next run to 15.2.
    RunFor(4.6f);
    EXPECT_EQ(Kind("Vomit").starts, 0);
    RunFor(0.4f);
    EXPECT_EQ(Kind("Vomit").starts, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(manager->isEventActive("event-vomit"));
    EXPECT_FALSE(Waits("Vomit"));

    // While it runs the sweep does not admit it again, and finishing it rearms the sweep.
    RunFor(12);
    EXPECT_FALSE(Waits("Vomit"));
    Kind("Vomit").EventComplete();
    EXPECT_FALSE(manager->isEventActive("event-vomit"));
    // The countdown stands at its full 10 again, measured from the finish and not from the last
    // sweep.
    EXPECT_FLOAT_EQ(manager->SweepCountdown(), 10);
}

TEST_F(Incidents, DaysCountOnlyWhileTheManagerIsOnAndPeacefulModeFreezesEverything) {
    Build(
        "[{eventConfig: {_event: Vomit, chances: 100}, minActiveCountdown: 5, maxActiveCountdown: 5, dayToActive: 2}]");
    DayNightManager* clock = DayNightManager::Instance();
    RunFor(10.2f);
    ASSERT_TRUE(Waits("Vomit"));
    // This day change takes the countdown from 2 to 1. The one after the manager is switched off
    // for the day does not count, so 1 is still left.
    manager->OnDayChange();
    manager->DeactivateEventForTheDay();
    manager->OnDayChange();
    RunFor(20);
    EXPECT_EQ(manager->StandByEvent().front()->dayCountdown(), 1);
    // The start of a day switches the manager back on; the next day change then takes the last day
    // off.
    clock->OnDayStartEvent.Invoke();
    EXPECT_FALSE(manager->IsDisableForTheDay);
    manager->OnDayChange();
    EXPECT_EQ(manager->StandByEvent().front()->dayCountdown(), 0);

    manager->EnablePeacefulMode(true);
    RunFor(10);
    // All 5 seconds are left although the entry was already waiting for a moment before the first
    // day change. The seconds do not run while days remain, and peaceful mode has held them since.
    EXPECT_FLOAT_EQ(manager->StandByEvent().front()->timerCountdown(), 5);
    EXPECT_EQ(Kind("Vomit").starts, 0);
    manager->EnablePeacefulMode(false);
    RunFor(5.2f);
    EXPECT_EQ(Kind("Vomit").starts, 1);
}

TEST_F(Incidents, RequestedEntriesAreRolledTogetherAndAFailedRollLeavesTheListWithNewCountdowns) {
    Build(R"([{eventConfig: {_event: Vomit, chances: 100}, activeByInterval: false},
              {eventConfig: {_event: Fur, chances: 100}, activeByInterval: false},
              {eventConfig: {_event: Smoke, chances: 0}, activeByInterval: true, minActiveCountdown: 3,
               maxActiveCountdown: 3}])",
          0);
    // The sweep of interval entries never admits a requested entry.
    manager->GetEvent();
    EXPECT_FALSE(Waits("Vomit"));
    EXPECT_TRUE(Waits("Smoke"));
    manager->TryToExecuteEvent(&Kind("Vomit"));
    manager->TryToExecuteEvent(&Kind("Fur"));
    manager->TryToExecuteEvent(&Kind("Fur"));
    // Fur was requested twice but is listed once: the three entries are Smoke from the sweep,
    // Vomit and Fur.
    ASSERT_EQ(manager->StandByEvent().size(), 3u);
    // Both leave in the same frame: taking one out of the list must not skip the next.
    Step();
    EXPECT_EQ(Kind("Vomit").starts, 1);
    EXPECT_EQ(Kind("Fur").starts, 1);
    // Smoke's timer of 3 runs out here. Its roll against a chance of 0 fails, so it leaves the
    // list without having started.
    RunFor(3.1f);
    EXPECT_EQ(Kind("Smoke").starts, 0);
    EXPECT_FALSE(Waits("Smoke"));
    EXPECT_EQ(manager->GetActiveEvents(), (std::vector<std::string>{"event-vomit", "event-obstacle-furry-clothes"}));
}

TEST_F(Incidents, ChancesWinWhenAtLeastTheDrawAndTheWheelWalksItsWidths) {
    // The first argument is the chance, the second the draw, and a tie wins. A chance of 0
    // therefore still wins against a draw of exactly 0, but against nothing higher.
    EXPECT_TRUE(events::ChanceWins(0, 0));
    EXPECT_FALSE(events::ChanceWins(0, 0.01f));
    EXPECT_TRUE(events::ChanceWins(100, 100));
    // The manager has no entries of its own here; it is built for its child kinds, which the
    // groups refer to.
    Build("[]");
    Spawn(R"(
        name: Groups
        EventGroupManager:
          events:
            - {eventGroupID: two, activeCountdown: 30, eventsConfig: {events: [{_event: Vomit, chances: 30}, {_event: Smoke, chances: 30}]}}
            - {eventGroupID: none, activeCountdown: 30})");
    const EventGroupManager& groups = *EventGroupManager::Existing();
    const events::EventGroup& two = groups.events[0];
    // The widths add up along the wheel: Vomit covers up to and including 30, Smoke from there up
    // to and including 60. A draw of 60.5 lies past the last width and picks nothing.
    EXPECT_EQ(two.PickOnWheel(30), &Kind("Vomit"));
    EXPECT_EQ(two.PickOnWheel(60), &Kind("Smoke"));
    EXPECT_EQ(two.PickOnWheel(60.5f), nullptr);
    // A group without any events rolls to null instead of failing.
    EXPECT_EQ(groups.events[1].RollEvent(), nullptr);
}

TEST_F(Incidents, TimerStringsReadBackAndChangeOnlyWhatParses) {
    Build("[{eventConfig: {_event: Vomit, chances: 50}, minActiveCountdown: 7.25, maxActiveCountdown: 7.25, "
          "dayToActive: 3}]");
    Event& entry = manager->events[0];
    // The format is ID, seconds left and days left, parted by bars.
    EXPECT_EQ(entry.SaveTimerData(), "event-vomit|7.25|3");
    struct Case {
        std::string text;
        float timer;
        int days;
    };
    // The fields are read independently: "abc" keeps the timer at 7.25 while the 2 is taken as
    // days, and "x" keeps the 3 days while 1.5 is taken. With only one number, as in
    // "event-vomit|3", neither value changes.
    for (const Case& c :
         {Case{"event-vomit|abc|2", 7.25f, 2}, Case{"event-vomit|3", 7.25f, 3}, Case{"event-vomit|1.5|x", 1.5f, 3}}) {
        // Puts the countdowns back to 7.25 and 3, so that no case sees what the one before it
        // loaded.
        entry.Reset();
        entry.LoadTimerData(c.text);
        EXPECT_FLOAT_EQ(entry.timerCountdown(), c.timer) << c.text;
        EXPECT_EQ(entry.dayCountdown(), c.days) << c.text;
    }
    EXPECT_TRUE(Kind("Vomit").IsThisActiveEvent("event-vomit"));
    // The ID has to match in full up to the bar; sharing a beginning is not enough.
    EXPECT_FALSE(Kind("Vomit").IsThisActiveEvent("event-vomit-2|TRUE"));
    EXPECT_FALSE(Kind("Vomit").IsThisActiveEvent(""));
}

TEST_F(Incidents, SavedListsComeBackAsTheyWereAfterARestart) {
    constexpr std::string_view rows = R"([
        {eventConfig: {_event: Vomit, chances: 100}, minActiveCountdown: 50, maxActiveCountdown: 50},
        {eventConfig: {_event: Smoke, chances: 100}, minActiveCountdown: 8, maxActiveCountdown: 8, dayToActive: 1}])";
    Build(rows);
    // Starts the kind directly, without the standby list, its timer or a roll. The sweep that
    // follows then passes over it and admits only Smoke.
    manager->ExecuteEvent(&Kind("Vomit"));
    Kind("Vomit").messLies = true;
    manager->GetEvent();
    const std::vector<std::string> running = manager->SaveActiveEvents();
    std::vector<std::string> timers = manager->SaveStandbyTimers();
    EXPECT_EQ(running, (std::vector<std::string>{"event-vomit|TRUE"}));
    EXPECT_EQ(timers, (std::vector<std::string>{"event-smoke|8|1"}));

    // The saved strings are plain copies and outlive the engine. The pointers into the old scene
    // do not, so the scene is built again before anything else is read.
    RestartEngine();
    Build(rows);
    timers.push_back("event-smoke|4|0");
    timers.push_back("");
    // The blank and the unknown ID are passed over without stopping the load, so the valid string
    // behind them still arrives.
    manager->LoadActiveEvents({"", "unknown|TRUE", running[0]});
    manager->LoadStandbyTimers(timers);
    EXPECT_TRUE(Kind("Vomit").messLies);
    // The kind is a new object after the restart, so this one start comes from the load itself.
    EXPECT_EQ(Kind("Vomit").starts, 1);
    EXPECT_EQ(manager->GetActiveEvents(), std::vector<std::string>{"event-vomit"});
    ASSERT_EQ(manager->StandByEvent().size(), 2u);
    // Both timer records name Smoke, and each adds the same entry: the list holds one Event twice
    // and not two copies.
    EXPECT_EQ(manager->StandByEvent()[0], manager->StandByEvent()[1]);
    // The start that comes after the load would have finished the incident and emptied the list.
    Step();
    EXPECT_TRUE(manager->isEventActive("event-vomit"));
}

TEST_F(Incidents, FinishingAllSparesWhatIsClearedByHandAndAnUnknownFinishStillRearmsTheSweep) {
    Build(R"([{eventConfig: {_event: Vomit, chances: 100}}, {eventConfig: {_event: Smoke, chances: 100}}])");
    Kind("Smoke").clearOnInteract = true;
    manager->ExecuteEvent(&Kind("Vomit"));
    manager->ExecuteEvent(&Kind("Smoke"));
    manager->ExecuteEvent(&Kind("Smoke"));
    // Executing a kind that is already running does nothing, so two calls gave one start.
    EXPECT_EQ(Kind("Smoke").starts, 1);
    EXPECT_TRUE(manager->HasActiveEvent(false));
    manager->FinishAllEvent();
    EXPECT_TRUE(Kind("Vomit").eventComplete);
    EXPECT_EQ(manager->GetActiveEvents(), std::vector<std::string>{"event-smoke"});

    int cleared = 0;
    manager->onEventClear.Add(manager, [&] { ++cleared; });
    // Lets the sweep's countdown fall to about 6 first, so that the 10 below can only come from
    // being armed again.
    RunFor(4);
    manager->FinishEvent("nothing-runs");
    // The clear event is raised even though no running incident has that ID.
    EXPECT_EQ(cleared, 1);
    EXPECT_FLOAT_EQ(manager->SweepCountdown(), 10);
}

TEST_F(Incidents, AManagerThatIsNotAlwaysActiveWaitsForItsSwitch) {
    Build(kVomitEvery5, 10, false);
    RunFor(30);
    EXPECT_TRUE(manager->StandByEvent().empty());
    manager->ActivateManager(true);
    // Its start reset ran while it was off, so the sweep begins only once an incident has finished.
    RunFor(30);
    EXPECT_TRUE(manager->StandByEvent().empty());
    // No incident is running, but finishing one by ID still arms the sweep, which is all that is
    // needed here.
    manager->FinishEvent("event-vomit");
    RunFor(9.8f);
    EXPECT_EQ(Kind("Vomit").starts, 0);
    // Nor were the entries' timers drawn, so an admitted entry is rolled at once.
    RunFor(0.4f);
    // In the always active case the start comes about 5 seconds after the sweep; here it comes
    // with it.
    EXPECT_EQ(Kind("Vomit").starts, 1);
}

TEST_F(Incidents, AGroupCountsInItsWindowWaitsForItsMemberAndRearms) {
    Build("[]");
    DayNightManager* clock = DayNightManager::Instance();
    // Noon lies inside the DayOnly window, so the group's countdown can run from the start.
    clock->Load(12, DayID::MONDAY);
    Spawn(R"(
        name: Groups
        EventGroupManager:
          events:
            - {eventGroupID: day, activeCountdown: 30, eventsConfig: {timeAvailable: DayOnly, events: [{_event: Vomit, chances: 100}]}})");
    EventGroupManager& groups = *EventGroupManager::Existing();
    // It sets out once the game has been handed out.
    ASSERT_TRUE(RunUntil([&] { return groups.events[0].timerCountdown() < 30; }));
    RunFor(15);
    const float left = groups.events[0].timerCountdown();
    EXPECT_LT(left, 20);
    clock->timeOfDay = 22;
    RunFor(20);
    // At 22 the window is closed, and the countdown keeps its value for the whole 20 seconds
    // instead of running on or being reset.
    EXPECT_FLOAT_EQ(groups.events[0].timerCountdown(), left);
    EXPECT_EQ(Kind("Vomit").starts, 0);
    clock->timeOfDay = 8;
    // The countdown goes on from where it stopped, so the start must come within the seconds left,
    // plus one for tolerance.
    EXPECT_TRUE(RunUntil([&] { return Kind("Vomit").starts == 1; }, left + 1));
    EXPECT_TRUE(groups.events[0].hasActiveEvent);
    // 40 seconds is longer than the group's countdown of 30, so a second start would show here if
    // the running member did not hold the group back.
    RunFor(40);
    EXPECT_EQ(Kind("Vomit").starts, 1);
    groups.EventCleared("event-vomit");
    EXPECT_FALSE(groups.events[0].hasActiveEvent);
    // Sets the countdown of "day" to 1 second, so the next start comes almost at once. The ID
    // "other" belongs to no group and has no effect.
    groups.LoadEventGroup({{"day", 1}, {"other", 3}});
    RunFor(1.1f);
    EXPECT_EQ(Kind("Vomit").starts, 2);
}

} // namespace
} // namespace quellora
