/*
 * Starts incidents from groups, each on its own timer. Once InitializeManager has armed the
 * timers, every frame counts down the groups that have nothing running; one that has run out spins
 * its wheel, hands the winner to ExecuteEvent and rearms. activeEvent lists the running kinds and
 * hasActiveEvent repeats that for each group, so code that changes one has to keep the other in
 * step, as EventCleared does.
 */
#include "game/events/incidents/event_group_manager.h"

#include "engine/base/fields.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"

#include <algorithm>

namespace quellora::events {

REGISTER_COMPONENT(EventGroupManager);

void EventGroupManager::Describe(Fields& fields) {
    fields.Value("events", events);
    fields.Value("alwaysActive", alwaysActive);
    fields.Operation("ActivateManager", &EventGroupManager::ActivateManager);
    fields.Operation("EventCleared", &EventGroupManager::EventCleared);
    fields.Operation("FinishAllEvent", &EventGroupManager::FinishAllEvent);
}

void EventGroupManager::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { InitializeManager(); });
}

void EventGroupManager::InitializeManager() {
    // Overwrites every timer, so saved ones have to be loaded after this.
    for (EventGroup& group : events) group.InitializeGroup();
    if (auto* clock = DayNightManager::Existing()) {
        clock->OnNightStartEvent.Add(this, &EventGroupManager::OnNightStart);
        clock->OnDayStartEvent.Add(this, &EventGroupManager::OnDayStart);
    }
    _hasInit = true;
    CheckForActiveEvent();
    _isActive = alwaysActive;
}

void EventGroupManager::OnDestroy() {
    SceneInstance::OnDestroy();
    if (auto* clock = DayNightManager::Existing()) {
        clock->OnNightStartEvent.Remove(this);
        clock->OnDayStartEvent.Remove(this);
    }
}

// Null is never running, so a member without a kind does not match an emptied reference in the
// list.
bool EventGroupManager::IsRunning(const EventBaseClass* e) const {
    return e && std::ranges::any_of(activeEvent, [e](EventBaseClass* running) { return running == e; });
}

// Only raises the flag; lowering it is left to EventCleared.
void EventGroupManager::CheckForActiveEvent() {
    for (EventGroup& group : events) {
        if (std::ranges::any_of(group.eventsConfig.events,
                                [this](const EventData& member) { return IsRunning(member._event); }))
            group.hasActiveEvent = true;
    }
}

void EventGroupManager::GetEventFromGroup(EventGroup& group) {
    ExecuteEvent(group.RollEvent(), [&group] { group.hasActiveEvent = true; });
    // Rearms also when the wheel picked none or the kind refused. Otherwise the timer would stay
    // at zero or below and the group would roll again every frame.
    group.Reset();
}

// The callback runs only for a kind that does start. The kind is listed before InitializeEvent, so
// EventCleared can already find it while it is starting.
void EventGroupManager::ExecuteEvent(EventBaseClass* e, const std::function<void()>& callback) {
    if (!e || !e->CanExecuteEvent() || IsRunning(e)) return;
    if (callback) callback();
    activeEvent.emplace_back(e);
    e->InitializeEvent();
}

EventBaseClass* EventGroupManager::GetActiveEvent(const std::string& id) const {
    for (EventBaseClass* running : activeEvent) {
        if (running && running->eventID == id) return running;
    }
    return nullptr;
}

EventGroup* EventGroupManager::GetEventGroup(const EventBaseClass* e) {
    for (EventGroup& group : events) {
        for (const EventData& member : group.eventsConfig.events) {
            if (e && member._event.Get() == e) return &group;
        }
    }
    return nullptr;
}

// An id that is not running changes nothing. The timer is left alone: a group with an
// activeCountdown of 60 was rearmed when its member started and stood still since, so it now has
// the full 60 seconds ahead.
void EventGroupManager::EventCleared(const std::string& id) {
    EventBaseClass* running = GetActiveEvent(id);
    if (!running) return;
    std::erase_if(activeEvent, [running](const Ref<EventBaseClass>& held) { return held.Get() == running; });
    if (EventGroup* group = GetEventGroup(running)) group->hasActiveEvent = false;
}

void EventGroupManager::FinishAllEvent(EventAvailableTimeOfDayEnum time) {
    for (const EventGroup& group : events) {
        // The time must match exactly: a call for NightOnly passes over the groups of AllTheTime.
        if (group.eventsConfig.timeAvailable != time) continue;
        for (const EventData& member : group.eventsConfig.events) {
            if (IsRunning(member._event)) member._event->EventComplete();
        }
    }
}

std::vector<EventGroupTimerData> EventGroupManager::SaveEventGroup() const {
    std::vector<EventGroupTimerData> saved;
    for (const EventGroup& group : events) saved.push_back({group.eventGroupID, group.timerCountdown()});
    return saved;
}

// A group without a record keeps its timer, records of unknown groups are ignored, and the first
// of several records for one group counts.
void EventGroupManager::LoadEventGroup(const std::vector<EventGroupTimerData>& data) {
    for (EventGroup& group : events) {
        const auto record = std::ranges::find(data, group.eventGroupID, &EventGroupTimerData::eventGroupID);
        if (record != data.end()) group.SetTimerCountdown(record->timer);
    }
}

std::vector<std::string> EventGroupManager::SaveOngoingEvents() const {
    std::vector<std::string> saved;
    for (EventBaseClass* running : activeEvent) {
        if (!running) continue;
        std::string data = running->SaveEventPropertyData();
        if (!data.empty()) saved.push_back(std::move(data));
    }
    return saved;
}

void EventGroupManager::LoadOngoingEvent(const std::vector<std::string>* savedData) {
    if (!savedData) return;
    // The copy keeps the search results valid even if a starting kind changes the caller's list.
    const std::vector<std::string> saved = *savedData;
    for (const EventGroup& group : events) {
        for (const EventData& member : group.eventsConfig.events) {
            EventBaseClass* kind = member._event;
            if (!kind) continue;
            const auto found =
                std::ranges::find_if(saved, [kind](const std::string& data) { return kind->IsThisActiveEvent(data); });
            if (found == saved.end()) continue;
            // The data goes in before InitializeEvent, because a kind may choose by it how to
            // start. CanExecuteEvent is not asked, and hasActiveEvent is left for
            // CheckForActiveEvent to derive.
            kind->LoadEventPropertyData(*found);
            kind->InitializeEvent();
            activeEvent.emplace_back(kind);
        }
    }
}

void EventGroupManager::OnUpdate() {
    // Before initialization the timers are 0, and every group would roll at once.
    if (!_hasInit) return;
    for (EventGroup& group : events) {
        if (!group.hasActiveEvent) group.Update();
        // A group with a running member is not counted down, so its rearmed timer stays above zero
        // as long as activeCountdown is positive.
        if (group.timerCountdown() <= 0) GetEventFromGroup(group);
    }
}

} // namespace quellora::events
