#pragma once

#include "game/core/scene_instance.h"
#include "game/events/incidents/event_entries.h"

#include <string>
#include <vector>

namespace quellora::events {

struct EventGroupTimerData {
    std::string eventGroupID;
    float timer = 0;
};

/// Groups of incidents, each with its own timer: when it has run out the group draws one member on its wheel of
/// widths, starts it and rearms. A group waits while its member runs, which only `EventCleared` ends, and counts only
/// inside its time of day. Neither peaceful mode nor the event-free day concern it, and nothing of it is stored.
class EventGroupManager final : public SceneInstance<EventGroupManager> {
public:
    void Describe(Fields& fields) override;

    void InitializeManager();
    void CheckForActiveEvent();
    void ActivateManager(bool active) { _isActive = alwaysActive || active; }
    bool IsManagerActive() const { return _isActive; }
    void GetEventFromGroup(EventGroup& group);
    void ExecuteEvent(EventBaseClass* e, const std::function<void()>& callback = {});
    EventBaseClass* GetActiveEvent(const std::string& id) const;
    EventGroup* GetEventGroup(const EventBaseClass* e);
    void EventCleared(const std::string& id);
    void FinishAllEvent(EventAvailableTimeOfDayEnum time);

    std::vector<EventGroupTimerData> SaveEventGroup() const;
    void LoadEventGroup(const std::vector<EventGroupTimerData>& data);
    std::vector<std::string> SaveOngoingEvents() const;
    void LoadOngoingEvent(const std::vector<std::string>* savedData);

    const std::vector<Ref<EventBaseClass>>& ActiveEvent() const { return activeEvent; }

    std::vector<EventGroup> events;
    bool alwaysActive = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    bool IsRunning(const EventBaseClass* e) const;
    void OnNightStart() {}
    void OnDayStart() {}

    std::vector<Ref<EventBaseClass>> activeEvent;
    bool _hasInit = false;
    bool _isActive = false;
};

} // namespace quellora::events
