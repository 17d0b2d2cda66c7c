#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Pedestrian;
class Waypoint;

/// One loop of waypoints and the passers-by on it. They come only at the high character complexity.
class PedestrianSystemManager final : public Component {
public:
    enum class SpawnType { SPAWNER, AUTO };

    void Describe(Fields& fields) override;

    void Initialize();
    void SpawnInitialPedestriant();
    /// At a spawn point out of the player's sight, when there is one.
    void InstantiateAutoPedestrian();
    void PedestrianSpawned(Pedestrian& spawnedPed);
    void DespawnPedestrian(Pedestrian& despawnedPed);
    void DespawnAllPeds();
    void PlayerEnterArea();
    void PlayerExitArea();
    bool CanSpawnPedi() const { return curPedestiansSpawnedAmount < maxSpawnLimit; }
    Entity* Get_Pedestrian() const { return nullptr; }
    std::string GetRandomPedestrianStringPath() const;

    // For building a loop.
    void GetWaypoints();
    void AddWaypoint();
    void RemoveLastWaypoint();

    const std::vector<Ref<Pedestrian>>& CurrSpawnedPedestrians() const { return currSpawnedPedestrians; }
    const std::vector<Ref<Waypoint>>& Waypoints() const { return waypointObjects; }
    bool CanSpawn() const { return canSpawn; }
    Entity* Parent() const { return PedestrianParent; }

    SpawnType spawnType = SpawnType::SPAWNER;
    float timeDelayMin = 3;
    float timeDelayMax = 5;
    float time = 0;
    int maxSpawnLimit = 3;

private:
    void OnStart() override;
    void OnUpdate() override;

    /// The player cannot see it from where they stand.
    bool IsHiddenFromPlayer(const Waypoint& point) const;

    Ref<Entity> waypoint;
    std::vector<std::string> pedestrianPrefabPath;
    int curPedestiansSpawnedAmount = 0;
    std::vector<Ref<Pedestrian>> currSpawnedPedestrians;
    std::vector<Ref<Waypoint>> waypointObjects;
    std::vector<Ref<Waypoint>> spawnPointWaypoints;
    std::vector<Ref<Waypoint>> initialSpawnWaypoints;
    Ref<Entity> PedestrianParent;
    LayerMask layerMaskForRaycast = LayerMask::All();
    Ref<Entity> player;
    bool hasInitialized = false;
    bool canSpawn = false;
};

/// A volume that spawns passers-by at the waypoints that come into it and sends back those who leave it.
class PedestrianSpawner final : public Component {
public:
    void Describe(Fields& fields) override;

    void InstantiatePediOnRandomInTriggerWaypoint();

    const std::vector<Ref<Waypoint>>& InTriggerWaypoints() const { return inTriggerWaypoints; }

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool instantiatePediOnEnter = true;
    bool destroyPediOnExit = true;
    bool afterKillSpawnPedi = true;
    Ref<PedestrianSystemManager> pediSystemManager;
    std::vector<Ref<Waypoint>> inTriggerWaypoints;
};

} // namespace quellora
