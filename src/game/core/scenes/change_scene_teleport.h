#pragma once

#include "game/core/scene_instance.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

/// A door to another scene.
class OnTriggerChangeSceneTeleport final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;
    void Teleport();

    const std::string& SceneName() const { return _sceneName; }
    Entity* ArrivalPoint() const { return spawnAbisTeleportPos; }

    /// Just before the load.
    Event<> OnChangeScene;

private:
    void OnExecute() override;

    std::string _sceneName;
    /// Where a player coming from that scene lands in this one.
    Ref<Entity> spawnAbisTeleportPos;
    /// The way back leads here, whichever door is used.
    bool forcedHereWhenReturn = false;
};

/// Knows the scene's doors to other scenes, which are those below its entity.
class ChangeSceneTeleportManager final : public SceneInstance<ChangeSceneTeleportManager> {
public:
    /// The arrival point of the door to that scene. Without one, the first door's or null, as asked.
    Entity* GetTeleportPosition(std::string_view originSceneName, bool returnNullIfNotFound) const;
    const std::vector<Ref<OnTriggerChangeSceneTeleport>>& Teleporters() const { return teleporters; }

private:
    void OnCreate() override;

    std::vector<Ref<OnTriggerChangeSceneTeleport>> teleporters;
};

} // namespace quellora
