#pragma once

#include "engine/scene/component.h"
#include "engine/timing/routine.h"

#include <vector>

namespace quellora {

class Collider;
class EnemyPreman;

/// Puts enemies at a post. A spawner's state: -1 one may be spawned, 1 one is out, 0 no more this day.
class EnemySpawner : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void SpawnEnemy() {}
    /// The player came into the guarded area.
    virtual void OnPlayerSighted() {}
    virtual void DespawnEnemy() {}
    /// Also asks for a save; the state itself is never saved, so each scene load starts from -1.
    void SetSpawnerState(int state);

    /// One is drawn for each spawn.
    std::vector<Ref<Entity>> enemyToSpawn;
    /// The post: an enemy is made as its child, placed and turned like it.
    Ref<Entity> spawnPos;
    /// Where a paid enemy walks off to.
    Ref<Entity> despawnPos;
    /// On while an enemy stands guard.
    Ref<Collider> guardingArea;
    Ref<Entity> spawnedUnit;
    int spawnState = -1;
};

/// Places one thug a day at his post: at scene start by day and at every day start, unless the last one of the day
/// was paid off or beaten. Night opens the post again.
class SpawnerPreman final : public EnemySpawner {
public:
    void Describe(Fields& fields) override;

    void SpawnEnemy() override;
    void ResetSpawnState();
    void OnPlayerSighted() override;
    void DespawnEnemy() override;

    Ref<EnemyPreman> spawnedEnemy;

private:
    void OnStart() override;
    Routine Spawning();
};

} // namespace quellora
