/*
 * Keeps a post manned through one coroutine, Spawning, which both scene start and day start
 * launch. It checks its conditions after a short wait, makes the thug and hands him this spawner,
 * through which he later reports back by calling DespawnEnemy. The state then stays 0 until night
 * start sets it to -1.
 */
#include "game/events/combat/enemy_spawner.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "game/core/clock/day_night_manager.h"
#include "game/events/combat/enemy_preman.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(SpawnerPreman);

void EnemySpawner::Describe(Fields& fields) {
    fields.Value("enemyToSpawn", enemyToSpawn);
    fields.Required("spawnPos", spawnPos);
    fields.Value("despawnPos", despawnPos);
    fields.Value("guardingArea", guardingArea);
    fields.Operation("OnPlayerSighted", [this] { OnPlayerSighted(); });
}

void EnemySpawner::SetSpawnerState(int state) {
    spawnState = state;
    if (auto* store = OfflineDataManager::Existing()) store->MarkSaveIsRequired();
}

void SpawnerPreman::Describe(Fields& fields) {
    EnemySpawner::Describe(fields);
    fields.Operation("SpawnEnemy", [this] { SpawnEnemy(); });
    fields.Operation("ResetSpawnState", &SpawnerPreman::ResetSpawnState);
    fields.Operation("DespawnEnemy", [this] { DespawnEnemy(); });
}

void SpawnerPreman::OnStart() {
    SetSpawnerState(-1);
    SpawnEnemy();
    if (auto* clock = DayNightManager::Existing()) {
        clock->OnDayStartEvent.Add(this, [this] { SpawnEnemy(); });
        clock->OnNightStartEvent.Add(this, [this] { ResetSpawnState(); });
    }
}

void SpawnerPreman::SpawnEnemy() { StartRoutine(Spawning()); }

Routine SpawnerPreman::Spawning() {
    co_await Frames(3);
    const QuestManager* quests = QuestManager::Existing();
    const DayNightManager* clock = DayNightManager::Existing();
    // Checked after the wait, so the values are those of this moment. spawnedUnit is needed beside
    // the state: night sets -1 even while a thug still stands here, and the next day start would
    // otherwise add a second one.
    if ((quests && quests->isInTutorial) || spawnState == 0 || (clock && clock->IsNight()) || spawnedUnit) co_return;
    if (enemyToSpawn.empty()) co_return;
    // A single template needs no draw.
    const Ref<Entity>& original = enemyToSpawn[enemyToSpawn.size() == 1 ? 0 : Random().Index(enemyToSpawn)];
    Entity* made = Instantiate(original.Get(), spawnPos.Get());
    EnemyPreman* thug = made ? made->Get<EnemyPreman>() : nullptr;
    if (!thug) co_return;
    thug->Spawn(*spawnPos, this);
    spawnedEnemy = thug;
    spawnedUnit = made;
    if (guardingArea) guardingArea->SetEnabled(true);
    // Reached only when a thug was really made; a failed attempt leaves the state as it was, so
    // the next day start can try again.
    SetSpawnerState(1);
}

void SpawnerPreman::ResetSpawnState() { SetSpawnerState(-1); }

void SpawnerPreman::OnPlayerSighted() {
    if (spawnedEnemy) spawnedEnemy->onPlayerSighted();
}

// Serves both the paid and the beaten thug. Clearing the references lets Spawning pass its
// spawnedUnit check on a later day.
void SpawnerPreman::DespawnEnemy() {
    if (spawnedUnit) spawnedUnit->Destroy();
    spawnedEnemy = nullptr;
    spawnedUnit = nullptr;
    SetSpawnerState(0);
}

} // namespace quellora
