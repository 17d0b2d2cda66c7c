/*
 * Holds the rules by which incidents fall due and are chosen, while the managers own the entries
 * and drive them. Timers run only while their entry's window is open, and the time of day and the
 * shop's state are asked anew at each call. A due single entry is decided by SingleRoll and a
 * group by PickOnWheel; both read chances as percentages through ChanceWins.
 */
#include "game/events/incidents/event_entries.h"

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/timing/clock.h"
#include "game/core/clock/day_night_manager.h"
#include "game/laundry/day/laundry_manager.h"

#include <fmt/format.h>

namespace quellora::events {

// The draw starts at 1, so a chance of 0.5 never wins here, while 100 always does.
bool SingleRoll(float chances) { return ChanceWins(chances, Random().Range(1.0f, 100.0f)); }

// Starts at 0, unlike SingleRoll, so a chance of 0.5 can win an admission.
float AdmissionDraw() { return Random().Range(0.0f, 100.0f); }

bool IsNight() {
    const auto* clock = DayNightManager::Existing();
    return clock && clock->CurrTimeDay() == TimeDay::Night;
}

bool IsShopOpen() {
    const auto* laundry = LaundryManager::Existing();
    return laundry && laundry->IsLaundryOpen();
}

void EventConfiguration::Describe(Fields& fields) {
    fields.Value("_event", _event);
    fields.Value("chances", chances);
    fields.Value("availability", availability);
    fields.Value("timeAvailable", timeAvailable);
}

// A time of day other than `Undefined` returns before the shop is asked: DayOnly with OnOpenOnly
// is available here by day even when the shop is shut. EventManager::IsEventAvailable applies both
// limits.
bool EventConfiguration::isEventAvailable() const {
    switch (timeAvailable) {
    case EventAvailableTimeOfDayEnum::AllTheTime: return true;
    case EventAvailableTimeOfDayEnum::DayOnly: return !IsNight();
    case EventAvailableTimeOfDayEnum::NightOnly: return IsNight();
    case EventAvailableTimeOfDayEnum::Undefined: break;
    }
    switch (availability) {
    case OpenCloseStateAvailability::AlwaysAvailable: return true;
    case OpenCloseStateAvailability::OnOpenOnly: return IsShopOpen();
    case OpenCloseStateAvailability::OnCloseOnly: return !IsShopOpen();
    }
    return true;
}

void Event::Describe(Fields& fields) {
    fields.Value("eventConfig", eventConfig);
    fields.Value("eventEnable", eventEnable);
    fields.Value("activeByInterval", activeByInterval);
    fields.Value("minActiveCountdown", minActiveCountdown);
    fields.Value("maxActiveCountdown", maxActiveCountdown);
    fields.Value("dayToActive", dayToActive);
}

// With bounds of 30 and 60 and a dayToActive of 2, the entry needs two day changes and then 30 to
// 60 seconds. A dayToActive of 0 makes it eligible the same day.
void Event::Reset() {
    _timerCountdown = Random().Range(minActiveCountdown, maxActiveCountdown);
    _dayCountdown = dayToActive;
}

void Event::Update() {
    // The last step may overshoot, for example from 0.01 to -0.01, so callers test for zero or
    // less.
    if (eventConfig.isEventAvailable() && _timerCountdown > 0) _timerCountdown -= Time().Delta();
}

void Event::UpdateDayCountdown() {
    // Must stop at 0, because IsEventActiveThisDay asks for exactly 0 and a count of -1 would shut
    // the entry out.
    if (_dayCountdown > 0) --_dayCountdown;
}

std::string Event::SaveTimerData() const {
    const EventBaseClass* kind = Kind();
    // A missing kind leaves the id empty, and EventManager::LoadStandbyTimers skips such a record.
    return fmt::format("{0}|{1}|{2}", kind ? kind->eventID : std::string(), FloatText(_timerCountdown), _dayCountdown);
}

// The id is not compared here; the caller has matched it. "id|12.5|one" sets the timer to 12.5 and
// keeps the day count.
void Event::LoadTimerData(const std::string& data) {
    const std::vector<std::string> parts = Split(data, "|");
    if (parts.size() < 3) return;
    if (const std::optional<float> timer = ParseFloat(parts[1])) _timerCountdown = *timer;
    if (const std::optional<int> days = ParseInt(parts[2])) _dayCountdown = *days;
}

void EventData::Describe(Fields& fields) {
    fields.Value("_event", _event);
    fields.Value("chances", chances);
}

void EventGroupConfiguration::Describe(Fields& fields) {
    fields.Value("events", events);
    fields.Value("timeAvailable", timeAvailable);
}

bool EventGroupConfiguration::isEventAvailable() const {
    switch (timeAvailable) {
    case EventAvailableTimeOfDayEnum::AllTheTime: return true;
    case EventAvailableTimeOfDayEnum::DayOnly: return !IsNight();
    case EventAvailableTimeOfDayEnum::NightOnly: return IsNight();
    case EventAvailableTimeOfDayEnum::Undefined: return false;
    }
    return false;
}

void EventGroup::Describe(Fields& fields) {
    fields.Value("eventGroupID", eventGroupID);
    fields.Value("eventsConfig", eventsConfig);
    fields.Value("activeCountdown", activeCountdown);
}

void EventGroup::Update() {
    if (eventsConfig.isEventAvailable() && _timerCountdown > 0) _timerCountdown -= Time().Delta();
}

EventBaseClass* EventGroup::RollEvent() const { return PickOnWheel(Random().Range(1.0f, 100.0f)); }

// Each miss takes the member's width off the draw. With widths of 20 and 30, a draw of 45 misses
// the first, becomes 25 and hits the second; a draw of 70 ends at 20 and picks none.
EventBaseClass* EventGroup::PickOnWheel(float draw) const {
    for (const EventData& member : eventsConfig.events) {
        if (ChanceWins(member.chances, draw)) return member._event;
        draw -= member.chances;
    }
    return nullptr;
}

} // namespace quellora::events
