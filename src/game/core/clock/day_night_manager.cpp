/*
 * Advances the game's time of day and tells the rest of the game about it. Load has to run first,
 * as frames do nothing until it has set the time and weekday. A frame then moves timeOfDay,
 * settles the phase, updates the lighting and last announces the hour and minute. The change from
 * night to day is what starts a new day.
 */
#include "game/core/clock/day_night_manager.h"

#include "game/laundry/day/laundry_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(DayNightManager);

void DayNightManager::Describe(Fields& fields) {
    daylight.Describe(fields);
    fields.Value("timeOfDay", timeOfDay);
    fields.Value("dayStartsNightEnds", dayStartsNightEnds);
    fields.Value("nightStartsDayEnds", nightStartsDayEnds);
    fields.Value("realLifeSecondsTo1InGameMinuteDay", realLifeSecondsTo1InGameMinuteDay);
    fields.Value("realLifeSecondsTo1InGameMinuteNight", realLifeSecondsTo1InGameMinuteNight);
    fields.Value("isTimeDisabled", isTimeDisabled);
    fields.Value("OnDayStartEvent", OnDayStartEvent);
    fields.Value("OnNightStartEvent", OnNightStartEvent);
    fields.Operation("SetTimingDay", &DayNightManager::SetTimingDay);
    fields.Operation("ResetTimingDay", &DayNightManager::ResetTimingDay);
}

void DayNightManager::OnCreate() {
    SceneInstance::OnCreate();
    // Taken before Load sets the day's speed to 0; ResetTimingDay needs the authored value to
    // start the clock again.
    originalTimingDay = realLifeSecondsTo1InGameMinuteDay;
    daylight.RememberFullIntensities();
}

void DayNightManager::Load(float savedTime, DayID dayEnum) {
    // With the default hours, a save from 23 resumes at 21 as night, and one from 3 or 15 resumes
    // at 7 as day.
    const float startingTime = StartingTimeFor(savedTime);
    dayID = dayEnum;
    timeOfDay = startingTime;
    SetTimeDay(PhaseAt(startingTime));
    OnChangeDay.Invoke();
    // A listener may have moved the clock.
    timeOfDay = startingTime;
    hasInit = true;
    if (auto* laundry = LaundryManager::Existing()) {
        laundry->SetShiftState(IsNight() ? LaundryShiftStateEnum::Finished : LaundryShiftStateEnum::NotStarted);
    }
    SetTimingDay(0);
}

void DayNightManager::OnUpdate() {
    if (!hasInit) return;
    if (!isTimeDisabled) {
        if (!daylight.HasPreset()) return;
        const float secondsPerMinute =
            IsNight() ? realLifeSecondsTo1InGameMinuteNight : realLifeSecondsTo1InGameMinuteDay;
        // Real seconds become game minutes, then hours: at 1 second a minute, 3 seconds add 0.05.
        // A speed of 0 means a stopped clock and must not reach the division.
        if (secondsPerMinute > 0) timeOfDay += Time().Delta() / secondsPerMinute / 60;
        timeOfDay = std::fmod(timeOfDay, 24.0f);
    }
    CheckTimeDay();
    daylight.UpdateLightning(timeOfDay);
    CheckHourMinuteElapsed();
}

TimeDay DayNightManager::PhaseAt(float hour) const {
    // By default 7.0 is day and 21.0 is already night. The start has to be below the end for any
    // hour to count as day.
    return hour >= dayStartsNightEnds && hour < nightStartsDayEnds ? TimeDay::Day : TimeDay::Night;
}

void DayNightManager::SetTimeDay(TimeDay phase) {
    currTimeDay = phase;
    (IsNight() ? OnNightStartEvent : OnDayStartEvent).Invoke();
}

void DayNightManager::CheckTimeDay() {
    // Only phases are compared: a jump from 20 back to 8 stays within the day and starts no new
    // one, and passing midnight keeps the weekday until morning.
    if (const TimeDay phase = PhaseAt(timeOfDay); phase != currTimeDay) {
        SetTimeDay(phase);
        if (auto* quests = QuestManager::Existing()) quests->CheckClearAllQuestMarker();
        if (phase == TimeDay::Day) StartANewDay();
    }

    LaundryManager* laundry = LaundryManager::Existing();
    const bool isLastHour = !IsNight() && timeOfDay >= nightStartsDayEnds - 1;
    if (isLastHour && laundry && laundry->ShiftState() == LaundryShiftStateEnum::InProgress) {
        laundry->SetShiftState(LaundryShiftStateEnum::InProgressCloseToFinish);
    }
}

void DayNightManager::StartANewDay() {
    SetNextDay();
    // Listeners here still find the old day's daily strings; those of OnDayStart find the list
    // empty.
    OnChangeDay.Invoke();
    OfflineDataManager::Instance()->slot.dailyStringList.clear();
    OnDayStart.Invoke();
}

void DayNightManager::SetNextDay() {
    // A weekday that a broken save brought stays as it is.
    const int day = static_cast<int>(dayID);
    if (day >= 0 && day < 7) dayID = static_cast<DayID>((day + 1) % 7);
}

void DayNightManager::CheckHourMinuteElapsed() {
    const int hour = TruncateToInt(timeOfDay);
    const int minute = TruncateToInt((timeOfDay - static_cast<float>(hour)) * 60);
    if (hour == currentHour && minute == currentMinute) return;
    // The hour goes first, so when 7:59 turns to 8:00 its listeners still read 59 from
    // CurrentMinute. Minutes that a frame skips are not made up: from 7:10 to 7:13 only 13 is
    // announced.
    if (std::exchange(currentHour, hour) != hour) OnHourElapsed.Invoke(hour);
    if (std::exchange(currentMinute, minute) != minute) OnMinuteElapsed.Invoke(minute);
    timeChanged.Invoke(hour, minute, timeOfDay);
}

std::string DayNightManager::GetTimeString() const {
    // Read from the time itself: the hour and minute are announced on the next frame, and what is told while a game
    // is handed out or the day is changed carries the clock's time, not the last one announced.
    const int hour = TruncateToInt(timeOfDay);
    const int minute = TruncateToInt((timeOfDay - static_cast<float>(hour)) * 60);
    return fmt::format("{:02}:{:02}", hour, minute);
}

bool DayNightManager::IsCurrentTimeWithinRange(Vec2 startEndTime) const {
    const bool hasBegun = timeOfDay >= startEndTime.x;
    const bool isNotOver = timeOfDay < startEndTime.y;
    // A range of 22 to 6 takes 23 by its beginning and 3 by its end, and leaves out 12. Equal
    // bounds cover the whole day.
    return startEndTime.x < startEndTime.y ? hasBegun && isNotOver : hasBegun || isNotOver;
}

} // namespace quellora
