// The passers-by on the town's pavements, as the main scene places them.
#include "game/core/object_pool_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/characters/pedestrians/pedestrian.h"
#include "game/story/characters/pedestrians/pedestrian_system_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using JourneyPedestrians = PlayerTest;

// The component pointer is dereferenced without a check, so the name has to belong to an object
// that carries the manager. Both tables are looked up anew at each call, so no reference is
// carried over a restart.
const PedestrianSystemManager& Loop(std::string_view name) {
    return *Inspector::Find(name).Get<PedestrianSystemManager>();
}

TEST_F(JourneyPedestrians, PassersByWalkBothLoopsAtTheHighCrowdDetailAndNobodyAtTheLow) {
    const auto loops = {"Main Street Pedestrians", "South Lane Pedestrians"};
    // An empty list right after the start would prove little, so the loops first get eight seconds
    // in which they could have spawned somebody.
    player.Wait(8);
    for (const auto* name : loops) EXPECT_TRUE(Loop(name).CurrSpawnedPedestrians().empty()) << name;
    EXPECT_FALSE(ObjectPoolManager::Instance()->IsPoolExists("people/pedestrians/passer_by"));

    // The setting is changed before the save and restart, so that the scene comes up with it
    // already in force.
    OfflineDataManager::Instance()->global.npcComplexity = 1;
    SaveAndRestart();
    player.Wait(12);
    // The position is copied beside each walker, as the comparison three seconds later needs the
    // old place and not the current one.
    std::vector<std::pair<Ref<Pedestrian>, Vec3>> seen;
    for (const auto* name : loops) {
        const auto& living = Loop(name).CurrSpawnedPedestrians();
        EXPECT_EQ(living.size(), 3u) << name << " is full, and never more";
        for (const auto& one : living) seen.emplace_back(one, one->Position());
    }
    player.Wait(3);
    for (const auto& [one, was] : seen) {
        // A walker that is gone ends the test here, before the lines below would dereference it.
        ASSERT_TRUE(one && one->IsActiveAndEnabled());
        // Somebody who has just stopped at a stop may stand there still.
        if (!one->IsPausing()) EXPECT_GT(glm::length(one->Position() - was), 1.0f) << one->DebugName();
    }

    OfflineDataManager::Instance()->global.npcComplexity = 0;
    SaveAndRestart();
    player.Wait(8);
    for (const auto* name : loops) EXPECT_TRUE(Loop(name).CurrSpawnedPedestrians().empty()) << name;
}

} // namespace
} // namespace quellora
