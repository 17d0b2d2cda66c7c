#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {
class Entity;
class LevelXPManager;
} // namespace quellora

namespace quellora::events {

enum class EventAvailableTimeOfDayEnum { AllTheTime, DayOnly, NightOnly, Undefined };
enum class OpenCloseStateAvailability { AlwaysAvailable, OnOpenOnly, OnCloseOnly };

/// The text before the first "|" of a saved string, all of it when there is none.
std::string_view GetEventID(std::string_view data);

/// One kind of incident in the shop, found by its `eventID`. Each kind derives from this and starts, restores and
/// resolves itself; the managers only decide when.
class EventBaseClass : public Component {
public:
    void Describe(Fields& fields) override;

    /// A kind may refuse to start.
    virtual bool CanExecuteEvent() { return true; }
    /// Kinds spawn their character or restore their mess here, after calling this.
    virtual void InitializeEvent();
    /// The incident's character has left.
    virtual void EventCleared();
    /// The incident is resolved.
    virtual void EventComplete();
    virtual void DespawnNPC(Entity* /*character*/) {}
    /// The empty string for a kind that keeps nothing, which is then not restored.
    virtual std::string SaveEventPropertyData() { return {}; }
    virtual void LoadEventPropertyData(const std::string& data) { loadedEventData = data; }
    virtual bool IsThisActiveEvent(const std::string& savedString) const;

    /// One of the kind's characters, each equally likely, or none.
    Entity* GetNPCPrefab() const;

    std::string eventID;
    std::vector<Ref<Entity>> NPCPrefab;
    /// Left running when the manager finishes every incident at its start.
    bool clearOnInteract = false;
    bool eventStart = false;
    bool eventComplete = false;

protected:
    /// One of the kind's characters at an entry point drawn from `spawnPos`, made on the next frame under this kind.
    /// Nothing comes when the kind is gone by then.
    void SpawnNPC(const std::vector<Ref<Entity>>& spawnPos,
                  std::function<void(Entity& character, Entity& entry)> ready);

    std::string loadedEventData;
};

/// The finishing step that every kind shares: the incident leaves the shop's running list.
void FinishInManager(const std::string& eventID);
/// The experience that one of the level manager's fields holds, where the scene has the manager.
void GrantXP(int LevelXPManager::*amount);

} // namespace quellora::events
