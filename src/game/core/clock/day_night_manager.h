#pragma once

#include "game/core/clock/daylight.h"
#include "game/core/scene_instance.h"

namespace quellora {

enum class TimeDay { Day, Night };
/// The names are also the ids of the weekdays' texts.
enum class DayID { MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY };

/// The game's clock. It stands still until it has the saved time, and by day until a shift starts.
class DayNightManager final : public SceneInstance<DayNightManager> {
public:
    void Describe(Fields& fields) override;

    /// A game always resumes at the start of the day or of the night.
    void Load(float savedTime, DayID dayEnum);

    TimeDay CurrTimeDay() const { return currTimeDay; }
    bool IsNight() const { return currTimeDay == TimeDay::Night; }
    /// Raises that phase's start event.
    void SetTimeDay(TimeDay phase);
    DayID GetDayID() const { return dayID; }
    int CurrentHour() const { return currentHour; }
    int CurrentMinute() const { return currentMinute; }
    /// "07:05".
    std::string GetTimeString() const;
    /// From hour x up to, not including, hour y; over midnight when y is not after x.
    bool IsCurrentTimeWithinRange(Vec2 startEndTime) const;

    /// 0 stops the clock by day.
    void SetTimingDay(float rlSecToGameMin) { realLifeSecondsTo1InGameMinuteDay = rlSecToGameMin; }
    /// Goes back to the authored speed.
    void ResetTimingDay() { SetTimingDay(originalTimingDay); }
    float RealLifeSecondsTo1InGameMinuteDay() const { return realLifeSecondsTo1InGameMinuteDay; }

    /// Where a loaded game's clock starts for the hour that it was saved at: nightfall for a save made at night, else
    /// the morning.
    float StartingTimeFor(float savedTime) const {
        return savedTime >= nightStartsDayEnds ? nightStartsDayEnds : dayStartsNightEnds;
    }

    /// Hours, from 0 up to 24. Write it to jump: the phase and the events follow on the next frame.
    float timeOfDay = 0;
    /// The day lasts from the first of these hours up to the second.
    float dayStartsNightEnds = 7;
    float nightStartsDayEnds = 21;

    /// The phase began; also raised on load.
    Event<> OnDayStartEvent;
    Event<> OnNightStartEvent;
    /// The weekday is set; also raised on load.
    Event<> OnChangeDay;
    /// A new day has begun, after the three above and with the daily flags cleared. Not raised on load.
    Event<> OnDayStart;
    Event<int> OnHourElapsed;
    Event<int> OnMinuteElapsed;
    /// With the hour, the minute and timeOfDay, after either of the two above.
    Event<int, int, float> timeChanged;

private:
    void OnCreate() override;
    void OnUpdate() override;

    TimeDay PhaseAt(float hour) const;
    void CheckTimeDay();
    void StartANewDay();
    void SetNextDay();
    void CheckHourMinuteElapsed();

    Daylight daylight;
    float realLifeSecondsTo1InGameMinuteDay = 1;
    float realLifeSecondsTo1InGameMinuteNight = 1;
    float originalTimingDay = 1;
    /// Time does not pass, but events and lighting still follow timeOfDay.
    bool isTimeDisabled = false;

    TimeDay currTimeDay = TimeDay::Day;
    DayID dayID = DayID::MONDAY;
    int currentHour = 0;
    int currentMinute = 0;
    bool hasInit = false;
};

} // namespace quellora
