#pragma once

#include "engine/base/event.h"
#include "game/core/scene_instance.h"
#include "game/events/incidents/event_entries.h"

#include <string>
#include <vector>

namespace quellora::events {

/// Puts the shop's incident kinds on standby, every `eventRollInterval` seconds or when gameplay asks for one, lets
/// them wait out their days and seconds, rolls their chance and keeps the running incidents. Also the switch of
/// peaceful mode and the event-free day, which the stains and the breakdowns consult too.
class EventManager final : public SceneInstance<EventManager> {
public:
    struct DefaultEventConfig {
        std::string eventID;
        float chances = 0;
        int dayToActive = 0;
        OpenCloseStateAvailability availibility = OpenCloseStateAvailability::AlwaysAvailable;
        EventAvailableTimeOfDayEnum timeAvailable = EventAvailableTimeOfDayEnum::AllTheTime;
    };

    void Describe(Fields& fields) override;

    void InitializeManager();
    void ResetManager();
    void ActivateManager(bool active);
    void SetActiveCountdown(bool active) { _countdownActive = active; }
    void EnablePeacefulMode(bool enable) { PeacefulMode = enable; }
    /// No incidents until the next day starts.
    void DeactivateEventForTheDay();
    void ReActivateEvent();

    Event* GetEvent(const std::string& eventID);
    template <class T>
    T* GetEvent() const {
        for (const Event& entry : events) {
            if (auto* kind = dynamic_cast<T*>(entry.Kind())) return kind;
        }
        return nullptr;
    }
    EventBaseClass* GetActiveEvent(const std::string& id) const;
    bool isEventActive(const std::string& eventID) const { return GetActiveEvent(eventID) != nullptr; }
    std::vector<std::string> GetActiveEvents() const;
    bool HasActiveEvent(bool checkIfEventStart) const;

    void ExecuteEvent(EventBaseClass* e, const std::function<void()>& callback = {});
    EventBaseClass* RollEvent(Event& e);
    void TryToExecuteEvent(EventBaseClass* e);
    void FinishEvent(EventBaseClass* eventToClear);
    void FinishEvent(const std::string& eventID);
    void FinishAllEvent();

    bool CanEventSetToStandby(const Event& e, bool checkActiveByinterval) const;
    bool IsEventAvailable(const Event& e) const;
    bool IsThisEventAllowedToExecute(const Event& e) const;
    /// The periodic sweep.
    void GetEvent();

    void OnDayChange();
    void ManipulateEventChances(const std::string& eventID, float chances);
    void ReturnChanceToDefault(const std::string& eventID);

    std::vector<std::string> SaveActiveEvents() const;
    std::vector<std::string> SaveStandbyTimers() const;
    void LoadActiveEvents(const std::vector<std::string>& saveData);
    void LoadStandbyTimers(const std::vector<std::string>& saveData);

    const std::vector<Event*>& StandByEvent() const { return standByEvent; }
    const std::vector<Ref<EventBaseClass>>& ActiveEvent() const { return activeEvent; }
    bool IsManagerActive() const { return _isActive; }
    float SweepCountdown() const { return _timerCountdown; }

    std::vector<Event> events;
    bool alwaysActive = false;
    bool canHaveDuplicateEvent = false;
    float eventRollInterval = 0;
    quellora::Event<> onEventActive;
    quellora::Event<> onEventClear;

    bool IsDisableForTheDay = false;
    /// Kept here by the coin washers' obstacles, so that only one bomb customer is out at a time.
    bool HasActiveBombyObstacle = false;
    bool PeacefulMode = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    bool IsRunning(const EventBaseClass* kind) const;
    bool IsOnStandby(const Event& e) const;
    Event* EntryOf(const EventBaseClass* kind);

    /// Entries of `events`, which does not change size once the scene runs.
    std::vector<Event*> standByEvent;
    std::vector<Ref<EventBaseClass>> activeEvent;
    bool _hasInit = false;
    bool _isActive = false;
    bool _countdownActive = false;
    float _timerCountdown = 0;
    std::vector<DefaultEventConfig> _defaultEventValue;
};

} // namespace quellora::events
