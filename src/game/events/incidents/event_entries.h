#pragma once

#include "engine/base/object.h"
#include "game/events/incidents/event_base_class.h"

#include <string>
#include <vector>

namespace quellora {
class Fields;
}

namespace quellora::events {

/// Chances are percentages: a chance wins when it is at least the draw.
constexpr bool ChanceWins(float chances, float draw) { return draw <= chances; }
/// The roll that starts a due incident, a draw of 1 to 100.
bool SingleRoll(float chances);
/// The draw of the roll that admits an incident that gameplay asks for, 0 to 100.
float AdmissionDraw();
/// By the day's clock; without one it is day.
bool IsNight();
/// Without a laundry the shop is shut.
bool IsShopOpen();

struct EventConfiguration {
    void Describe(Fields& fields);
    /// By the time of day first; only `Undefined` passes the decision to the shop's state.
    bool isEventAvailable() const;

    Ref<EventBaseClass> _event;
    float chances = 0;
    OpenCloseStateAvailability availability = OpenCloseStateAvailability::AlwaysAvailable;
    EventAvailableTimeOfDayEnum timeAvailable = EventAvailableTimeOfDayEnum::AllTheTime;
};

/// One incident kind in the event manager, with its countdowns while it waits on standby.
struct Event {
    void Describe(Fields& fields);

    /// A new timer between the bounds, both included, and the day count anew.
    void Reset();
    /// Runs the timer while the entry's window is open.
    void Update();
    void UpdateDayCountdown();
    bool IsEventActiveThisDay() const { return _dayCountdown == 0; }
    float timerCountdown() const { return _timerCountdown; }
    int dayCountdown() const { return _dayCountdown; }
    EventBaseClass* Kind() const { return eventConfig._event; }

    std::string SaveTimerData() const;
    /// Of "id|seconds|days"; a part that does not parse leaves its value, fewer than three parts change nothing.
    void LoadTimerData(const std::string& data);

    EventConfiguration eventConfig;
    bool eventEnable = true;
    /// Else it reaches standby only when asked for, and is rolled as soon as its days have passed.
    bool activeByInterval = true;
    float minActiveCountdown = 0;
    float maxActiveCountdown = 0;
    int dayToActive = 0;

private:
    float _timerCountdown = 0;
    int _dayCountdown = 0;
};

struct EventData {
    void Describe(Fields& fields);

    Ref<EventBaseClass> _event;
    /// The member's width on its group's wheel, in points of 0 to 100.
    float chances = 0;
};

struct EventGroupConfiguration {
    void Describe(Fields& fields);
    /// A group of `Undefined` time never counts.
    bool isEventAvailable() const;

    std::vector<EventData> events;
    EventAvailableTimeOfDayEnum timeAvailable = EventAvailableTimeOfDayEnum::AllTheTime;
};

struct EventGroup {
    void Describe(Fields& fields);

    void InitializeGroup() { _timerCountdown = activeCountdown; }
    void Reset() { _timerCountdown = activeCountdown; }
    void SetTimerCountdown(float time) { _timerCountdown = time; }
    void Update();
    /// A member drawn on the wheel of widths in list order, or none past its end.
    EventBaseClass* RollEvent() const;
    /// The same for a draw of 1 to 100.
    EventBaseClass* PickOnWheel(float draw) const;
    float timerCountdown() const { return _timerCountdown; }

    std::string eventGroupID;
    EventGroupConfiguration eventsConfig;
    float activeCountdown = 0;
    bool hasActiveEvent = false;

private:
    float _timerCountdown = 0;
};

} // namespace quellora::events
