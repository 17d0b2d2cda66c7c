/*
 * Runs the day and night clock from a saved slot and checks what follows its hour: events,
 * weekday, sun and sky, lamps and the light switch. StartAt stores a save, attaches listeners and
 * starts play; the listeners append to one trace string, so a comparison covers the order of
 * events as well as their number. JumpTo then moves the hour and runs a frame in which the clock
 * and its dependants react. Whether an hour counts as a new morning depends on the phase before
 * it, so the order of jumps matters.
 */
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/clock/day_night_object_activator.h"
#include "game/core/clock/light_switch_manager.h"
#include "game/save/save_fixture.h"

namespace quellora {
namespace {

class DayClock : public SaveFixture {
protected:
    // Listeners must be attached before StartPlay, because the hand-over itself announces the
    // phase and the day. Added later, they would miss a trace such as "day change 07:00 ". The
    // trace is cleared first because a test may call this several times.
    DayNightManager& StartAt(float savedHour, DayID day = DayID::MONDAY) {
        SwitchOn();
        SaveDataLocally(
            fmt::format(R"({{"currTime":{},"currDay":{},"dailyStringList":["read"]}})", savedHour, int(day)), 0);
        DayNightManager& clock = *DayNightManager::Instance();
        trace.clear();
        clock.OnDayStartEvent.Add(&clock, [this] { trace += "day "; });
        clock.OnNightStartEvent.Add(&clock, [this] { trace += "night "; });
        // What is told while the game is handed out, before any frame, is stamped with the clock's time.
        clock.OnChangeDay.Add(&clock, [this, &clock] { trace += "change " + clock.GetTimeString() + " "; });
        clock.OnDayStart.Add(&clock, [this] { trace += "new "; });
        StartPlay();
        Step();
        return clock;
    }
    void JumpTo(float hour) {
        DayNightManager::Instance()->timeOfDay = hour;
        Step();
    }

    std::string trace;
};

TEST_F(DayClock, ResumesAtTheStartOfTheDayOrTheNight) {
    // A saved hour is taken back to the start of a phase: 10.7 and 2 both resume at 07:00, 22.5 at
    // 21:00. Resuming isn't a new day, so "new" is absent, Friday stays Friday and the daily list
    // keeps its entry.
    const std::tuple<float, const char*, const char*> cases[] = {{10.7f, "07:00", "day change 07:00 "},
                                                                 {2, "07:00", "day change 07:00 "},
                                                                 {22.5f, "21:00", "night change 21:00 "}};
    for (const auto& [saved, shown, events] : cases) {
        const DayNightManager& clock = StartAt(saved, DayID::FRIDAY);
        EXPECT_EQ(clock.GetTimeString(), shown);
        EXPECT_EQ(trace, events);
        EXPECT_EQ(clock.GetDayID(), DayID::FRIDAY);
        EXPECT_EQ(Store().slot.dailyStringList.size(), 1u);
    }
}

TEST_F(DayClock, StandsStillByDayUntilReleased) {
    DayNightManager& clock = StartAt(7);
    RunFor(5);
    EXPECT_EQ(clock.timeOfDay, 7);

    int minutes = 0;
    clock.OnMinuteElapsed.Add(&clock, [&] { ++minutes; });
    clock.ResetTimingDay();
    // Half a minute beyond the tenth keeps the count away from a minute boundary, where frame
    // rounding could make it 9 or 10.
    RunFor(10.5f * clock.RealLifeSecondsTo1InGameMinuteDay());
    EXPECT_EQ(clock.GetTimeString(), "07:10");
    EXPECT_EQ(minutes, 10);
}

TEST_F(DayClock, ANewDayBeginsInTheMorningNotAtMidnight) {
    const DayNightManager& clock = StartAt(21, DayID::SUNDAY);
    trace.clear();
    JumpTo(23.99f);
    // 24.01 wraps to hour 0 without any event, and the range from 22 to 3 has to hold across
    // midnight.
    JumpTo(24.01f);
    EXPECT_EQ(clock.CurrentHour(), 0);
    EXPECT_TRUE(clock.IsCurrentTimeWithinRange({22, 3}));
    EXPECT_EQ(trace, "");

    // Reaching 7 out of the night is what starts the new day: the phase is announced first, then
    // the weekday change, then the new day. The daily list is emptied as part of it.
    JumpTo(7);
    EXPECT_EQ(trace, "day change 07:00 new ");
    EXPECT_EQ(clock.GetDayID(), DayID::MONDAY);
    EXPECT_TRUE(Store().slot.dailyStringList.empty());
}

TEST_F(DayClock, TheWeekdayAdvancesOnlyWithinTheWeek) {
    DayNightManager& clock = StartAt(21);
    // Day 4 moves to 5, and 6 wraps to 0. The value 9 lies outside the week and is kept, not
    // wrapped.
    const std::pair<int, int> cases[] = {{4, 5}, {6, 0}, {9, 9}};
    for (const auto& [saved, next] : cases) {
        // Loading hour 21 puts the clock back into the night; without it the next jump to 7 would
        // not be a new morning.
        clock.Load(21, static_cast<DayID>(saved));
        JumpTo(7);
        EXPECT_EQ(static_cast<int>(clock.GetDayID()), next) << saved;
    }
}

TEST_F(DayClock, SunAndSkyFollowTheHour) {
    StartAt(7);
    const Light& sun = *FindEntity("Sun")->Get<Light>();
    const Sky& sky = Service<RenderSettings>().sky;
    EXPECT_FLOAT_EQ(sun.intensity, 0.5f);
    // Forward is the direction in which the light shines, so a negative x means that it comes from
    // the positive side.
    EXPECT_LT(sun.GetEntity()->Forward().x, 0) << "from the east";

    JumpTo(12);
    // At noon the light points straight down.
    EXPECT_TRUE(Near(sun.GetEntity()->LocalRotation() * kForward, -kUp));
    EXPECT_EQ(sky.nightBlend, 0);
    JumpTo(2);
    EXPECT_FALSE(sun.IsActiveAndEnabled());
    EXPECT_TRUE(FindEntity("Moon")->IsActive());
    EXPECT_LT(FindEntity("Moon")->Forward().y, 0);
    EXPECT_EQ(sky.nightBlend, 1);
}

TEST_F(DayClock, LampsFollowFixedHoursOrThePhase) {
    StartAt(7);
    const auto lamp = [](const char* byHours) {
        return Spawn(fmt::format("DayNightObjectActivator: {{activeOnNight: Glow, useCustomDayNightTime: {}}}\n"
                                 "children: [{{name: Glow}}]",
                                 byHours))
            ->Child(0);
    };
    const Entity* byHours = lamp("true");
    const Entity* byPhase = lamp("false");
    // The two lamps differ between the phases' limits and the fixed hours. At 18 only the fixed
    // hours light a lamp, at 21 both are lit, and at 6 the fixed hours have ended while the night
    // phase lasts until 7.
    const std::tuple<float, bool, bool> cases[] = {
        {17.9f, false, false}, {18, true, false}, {21, true, true}, {6, false, true}};
    for (const auto& [hour, isLitByHours, isLitByPhase] : cases) {
        JumpTo(hour);
        EXPECT_EQ(byHours->IsActive(), isLitByHours) << hour;
        EXPECT_EQ(byPhase->IsActive(), isLitByPhase) << hour;
    }

    auto* activator = byPhase->GetInParent<DayNightObjectActivator>();
    // Off overrides the phase. Auto hands control back to it, and since the clock still stands at
    // 6, in the night, the lamp lights again.
    activator->LightSwitchStateChangedListener(LightSwitchStateEnum::Off);
    EXPECT_FALSE(byPhase->IsActive());
    activator->LightSwitchStateChangedListener(LightSwitchStateEnum::Auto);
    EXPECT_TRUE(byPhase->IsActive());
}

TEST_F(DayClock, TheLightSwitchTurnsThroughItsThreeStatesAndKeepsAnyOther) {
    StartAt(7);
    LightSwitchManager& lightSwitch = *LightSwitchManager::Instance();
    std::vector<int> announced;
    lightSwitch.OnStateChanged.Add(&lightSwitch, [&](LightSwitchStateEnum state) { announced.push_back(int(state)); });
    // The known states go round as 0, 1, 2, 0. An unknown 7 stays 7 but is still announced, so
    // listeners must accept values outside the enum.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 7}};
    for (const auto& [before, after] : cases) {
        lightSwitch.currState = static_cast<LightSwitchStateEnum>(before);
        lightSwitch.ChangeState();
        EXPECT_EQ(int(lightSwitch.currState), after) << before;
    }
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 0, 7}));
}

} // namespace
} // namespace quellora
