/*
 * Decides in two stages when the incidents of the events table start. When the roll interval runs
 * out, GetEvent puts the entries that qualify on standByEvent, where they wait out their days and
 * their timer. A due entry is then rolled against its chance, and a winner goes through
 * ExecuteEvent to activeEvent, where it stays until it is finished. Incidents that gameplay asks
 * for enter standby through TryToExecuteEvent instead. standByEvent points into events, so that
 * table must not be resized or reordered while entries wait.
 */
#include "game/events/incidents/event_manager.h"

#include "engine/base/fields.h"
#include "engine/timing/clock.h"
#include "game/core/clock/day_night_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/events/incidents/event_ngerokok.h"
#include "game/story/quests/quest_manager.h"

#include <algorithm>

namespace quellora::events {

REGISTER_COMPONENT(EventManager);

void EventManager::Describe(Fields& fields) {
    fields.Value("events", events);
    fields.Value("alwaysActive", alwaysActive);
    fields.Value("canHaveDuplicateEvent", canHaveDuplicateEvent);
    fields.Value("eventRollInterval", eventRollInterval);
    fields.Value("onEventActive", onEventActive);
    fields.Value("onEventClear", onEventClear);
    fields.Operation("ActivateManager", &EventManager::ActivateManager);
    fields.Operation("SetActiveCountdown", &EventManager::SetActiveCountdown);
    fields.Operation("ReturnChanceToDefault", &EventManager::ReturnChanceToDefault);
    fields.Operation("DeactivateEventForTheDay", &EventManager::DeactivateEventForTheDay);
}

// Runs before the game manager's start, whose hand-over loads the saved incidents: a reset after that load would
// finish the restored incidents and drop the restored standby entries.
void EventManager::OnStart() { InitializeManager(); }

void EventManager::InitializeManager() {
    _hasInit = true;
    // Set before ResetManager, which returns at once on an inactive manager.
    _isActive = _countdownActive = alwaysActive;
    ResetManager();
    for (const Event& entry : events) {
        const EventBaseClass* kind = entry.Kind();
        // Taken before gameplay can change the values, as ReturnChanceToDefault goes back to
        // these.
        _defaultEventValue.push_back({kind ? kind->eventID : std::string(), entry.eventConfig.chances,
                                      entry.dayToActive, entry.eventConfig.availability,
                                      entry.eventConfig.timeAvailable});
    }
}

void EventManager::ResetManager() {
    if (!_isActive) return;
    standByEvent.clear();
    FinishAllEvent();
    _timerCountdown = eventRollInterval;
}

// alwaysActive outweighs the argument: with it set, a call with false leaves the manager active.
void EventManager::ActivateManager(bool active) { _isActive = _countdownActive = alwaysActive || active; }

void EventManager::DeactivateEventForTheDay() {
    _isActive = false;
    IsDisableForTheDay = true;
    if (auto* clock = DayNightManager::Existing()) {
        // Removing first leaves one subscription however often this is called in a day. Without a
        // clock nothing ends the pause by itself.
        clock->OnDayStartEvent.Remove(this);
        clock->OnDayStartEvent.Add(this, &EventManager::ReActivateEvent);
    }
}

// Unsubscribes itself, so it runs once for each pause. _countdownActive is not touched, and a
// manager that was switched off through ActivateManager still rolls nothing afterwards.
void EventManager::ReActivateEvent() {
    _isActive = true;
    IsDisableForTheDay = false;
    if (auto* clock = DayNightManager::Existing()) clock->OnDayStartEvent.Remove(this);
}

Event* EventManager::GetEvent(const std::string& eventID) {
    for (Event& entry : events) {
        if (entry.Kind() && entry.Kind()->eventID == eventID) return &entry;
    }
    return nullptr;
}

EventBaseClass* EventManager::GetActiveEvent(const std::string& id) const {
    for (EventBaseClass* running : activeEvent) {
        if (running && running->eventID == id) return running;
    }
    return nullptr;
}

std::vector<std::string> EventManager::GetActiveEvents() const {
    std::vector<std::string> ids;
    for (EventBaseClass* running : activeEvent) {
        if (running) ids.push_back(running->eventID);
    }
    return ids;
}

// With true it tells whether some running kind has not started yet, with false whether some is not
// complete. A finished graffiti that still waits to be scrubbed off does not count for false.
bool EventManager::HasActiveEvent(bool checkIfEventStart) const {
    return std::ranges::any_of(activeEvent, [checkIfEventStart](EventBaseClass* running) {
        return running && (checkIfEventStart ? !running->eventStart : !running->eventComplete);
    });
}

bool EventManager::IsRunning(const EventBaseClass* kind) const {
    return kind && std::ranges::any_of(activeEvent, [kind](EventBaseClass* running) { return running == kind; });
}

// Compares rows, while IsRunning compares kinds: two rows of one kind can both wait here.
bool EventManager::IsOnStandby(const Event& e) const {
    return std::ranges::find(standByEvent, &e) != standByEvent.end();
}

Event* EventManager::EntryOf(const EventBaseClass* kind) {
    for (Event& entry : events) {
        if (kind && entry.Kind() == kind) return &entry;
    }
    return nullptr;
}

// Null, which RollEvent gives for a lost roll, ends here. The kind is listed before onEventActive
// is raised, so listeners already find it through GetActiveEvent.
void EventManager::ExecuteEvent(EventBaseClass* e, const std::function<void()>& callback) {
    if (!e || !e->CanExecuteEvent() || IsRunning(e)) return;
    if (callback) callback();
    e->InitializeEvent();
    activeEvent.emplace_back(e);
    onEventActive.Invoke();
}

EventBaseClass* EventManager::RollEvent(Event& e) {
    if (SingleRoll(e.eventConfig.chances)) return e.Kind();
    // A loser starts over with fresh countdowns at its next admission; a winner gets them when it
    // is finished.
    e.Reset();
    return nullptr;
}

// Starts nothing itself, only puts the entry on standby, even one that is not activeByInterval.
// OnUpdate rolls the chance a second time, so of requests with a chance of 50 about half are
// admitted and about a quarter start.
void EventManager::TryToExecuteEvent(EventBaseClass* e) {
    const float draw = AdmissionDraw();
    Event* entry = EntryOf(e);
    if (entry && CanEventSetToStandby(*entry, false) && ChanceWins(entry->eventConfig.chances, draw)) {
        standByEvent.push_back(entry);
    }
}

// Also raises onEventClear when the argument is null or was not running, so listeners cannot take
// it as proof that the list changed.
void EventManager::FinishEvent(EventBaseClass* eventToClear) {
    std::erase_if(activeEvent, [eventToClear](const Ref<EventBaseClass>& running) {
        return eventToClear && running.Get() == eventToClear;
    });
    if (Event* entry = EntryOf(eventToClear)) entry->Reset();
    onEventClear.Invoke();
}

void EventManager::FinishEvent(const std::string& eventID) {
    FinishEvent(GetActiveEvent(eventID));
    // Finishing by id also restarts the roll interval, which delays the next admissions; entries
    // already on standby go on counting.
    _timerCountdown = eventRollInterval;
}

void EventManager::FinishAllEvent() {
    // The loop needs a copy, since a kind's EventComplete may take it off activeEvent through
    // FinishInManager. The erase below then finds nothing, and serves the kinds that do not remove
    // themselves.
    const std::vector<Ref<EventBaseClass>> running = activeEvent;
    for (const Ref<EventBaseClass>& kind : running) {
        if (!kind || kind->clearOnInteract) continue;
        kind->EventComplete();
        std::erase_if(activeEvent, [&kind](const Ref<EventBaseClass>& held) { return held.Get() == kind.Get(); });
        onEventClear.Invoke();
    }
    for (Event& entry : events) entry.Reset();
}

bool EventManager::CanEventSetToStandby(const Event& e, bool checkActiveByinterval) const {
    // A row whose kind is missing does not take part: it could neither start nor be found again after a restart.
    if (!e.eventEnable || !e.Kind()) return false;
    if (checkActiveByinterval && !e.activeByInterval) return false;
    // canHaveDuplicateEvent lifts only this test; ExecuteEvent still refuses a kind that is
    // running.
    if (!canHaveDuplicateEvent && (IsRunning(e.Kind()) || IsOnStandby(e))) return false;
    if (!IsEventAvailable(e)) return false;
    return IsThisEventAllowedToExecute(e);
}

// Both limits apply: NightOnly with OnCloseOnly needs night and a shut shop. `Undefined` sets no
// limit on the time.
bool EventManager::IsEventAvailable(const Event& e) const {
    const EventConfiguration& config = e.eventConfig;
    if (config.timeAvailable == EventAvailableTimeOfDayEnum::DayOnly && IsNight()) return false;
    if (config.timeAvailable == EventAvailableTimeOfDayEnum::NightOnly && !IsNight()) return false;
    if (config.availability == OpenCloseStateAvailability::OnOpenOnly && !IsShopOpen()) return false;
    if (config.availability == OpenCloseStateAvailability::OnCloseOnly && IsShopOpen()) return false;
    return true;
}

// Only running incidents block each other. Both kinds may wait on standby together, which is why
// OnUpdate asks again before it rolls.
bool EventManager::IsThisEventAllowedToExecute(const Event& e) const {
    // Both take the toilet.
    if (dynamic_cast<const EventNgerokok*>(e.Kind())) return !IsRunning(GetEvent<EventMuntah>());
    if (dynamic_cast<const EventMuntah*>(e.Kind())) return !IsRunning(GetEvent<EventNgerokok>());
    return true;
}

// No chance is rolled here; every entry that qualifies moves to standby, and its chance is asked
// when its countdowns are over.
void EventManager::GetEvent() {
    for (Event& entry : events) {
        if (CanEventSetToStandby(entry, true)) standByEvent.push_back(&entry);
    }
}

void EventManager::OnDayChange() {
    if (!_hasInit || QuestManager::InTutorial() || !_isActive) return;
    // Days count only on standby, so a dayToActive of 2 means two day changes after admission.
    // Peaceful mode does not hold them up.
    for (Event* entry : standByEvent) entry->UpdateDayCountdown();
}

void EventManager::ManipulateEventChances(const std::string& eventID, float chances) {
    // Takes effect at the next roll, also for an entry that is already waiting.
    if (Event* entry = GetEvent(eventID)) entry->eventConfig.chances = chances;
}

void EventManager::ReturnChanceToDefault(const std::string& eventID) {
    const auto record = std::ranges::find(_defaultEventValue, eventID, &DefaultEventConfig::eventID);
    Event* entry = GetEvent(eventID);
    if (record == _defaultEventValue.end() || !entry) return;
    entry->eventConfig.chances = record->chances;
    entry->eventConfig.availability = record->availibility;
    entry->eventConfig.timeAvailable = record->timeAvailable;
}

std::vector<std::string> EventManager::SaveActiveEvents() const {
    std::vector<std::string> saved;
    for (EventBaseClass* running : activeEvent) {
        // A kind that keeps nothing adds an empty string, which LoadActiveEvents skips for want of
        // an id.
        if (running) saved.push_back(running->SaveEventPropertyData());
    }
    return saved;
}

std::vector<std::string> EventManager::SaveStandbyTimers() const {
    std::vector<std::string> saved;
    for (const Event* entry : standByEvent) saved.push_back(entry->SaveTimerData());
    return saved;
}

void EventManager::LoadActiveEvents(const std::vector<std::string>& saveData) {
    for (const std::string& data : saveData) {
        const std::string_view id = GetEventID(data);
        if (id.empty()) continue;
        for (Event& entry : events) {
            EventBaseClass* kind = entry.Kind();
            if (!kind || kind->eventID != id) continue;
            kind->LoadEventPropertyData(data);
            // Loading may mark the kind complete, and then it is not started. The others go
            // through ExecuteEvent, so CanExecuteEvent can still refuse a restored incident.
            if (!kind->eventComplete) ExecuteEvent(kind);
        }
    }
}

void EventManager::LoadStandbyTimers(const std::vector<std::string>& saveData) {
    for (const std::string& data : saveData) {
        const std::string_view id = GetEventID(data);
        if (id.empty()) continue;
        for (Event& entry : events) {
            if (!entry.Kind() || entry.Kind()->eventID != id) continue;
            // Replaces the countdowns that ResetManager drew. "id|12.5|1" waits for one more day
            // change and then 12.5 seconds inside its window.
            entry.LoadTimerData(data);
            standByEvent.push_back(&entry);
        }
    }
}

void EventManager::OnUpdate() {
    if (!_hasInit || QuestManager::InTutorial() || !_isActive || PeacefulMode || !_countdownActive) return;

    // Admission comes before the standby loop, so an entry admitted now is looked at in the same
    // frame.
    if (_timerCountdown > 0) {
        _timerCountdown -= Time().Delta();
        if (_timerCountdown <= 0) {
            GetEvent();
            _timerCountdown = eventRollInterval;
        }
    }

    // An entry that leaves the list is not followed by a skipped one: the index stays where it is.
    for (std::size_t index = 0; index < standByEvent.size();) {
        Event& entry = *standByEvent[index];
        if (!entry.IsEventActiveThisDay()) {
            ++index;
            continue;
        }
        // Such an entry is rolled once its days have passed, without a look at its timer or its
        // window.
        if (!entry.activeByInterval) {
            // Only the pointer leaves the list. The entry itself lives in events, so the reference
            // stays good for the roll.
            standByEvent.erase(standByEvent.begin() + static_cast<std::ptrdiff_t>(index));
            ExecuteEvent(RollEvent(entry));
            continue;
        }
        // Outside its window the timer stands still: an OnOpenOnly entry with 10 seconds left when
        // the shop shuts still has 10 when it opens.
        if (IsEventAvailable(entry)) entry.Update();
        if (entry.timerCountdown() > 0) {
            ++index;
            continue;
        }
        if (IsThisEventAllowedToExecute(entry)) {
            standByEvent.erase(standByEvent.begin() + static_cast<std::ptrdiff_t>(index));
            ExecuteEvent(RollEvent(entry));
            continue;
        }
        // The entry is due but the other toilet incident is running. It stays on standby unrolled
        // with new countdowns, the days included: a dayToActive of 1 means waiting for another day
        // change.
        entry.Reset();
        ++index;
    }
}

} // namespace quellora::events
