/*
 * Sends pedestrians round small loops of waypoints and checks spawning, stops, pooling and the
 * trigger volume that spawns and removes them. Loop() builds the manager with its points as
 * children, each linked to the next, and the tests spawn through a waypoint, the manager or a
 * moving volume. Pedestrian, waypoint and manager share state: a stop remembers who holds it, and
 * the manager lists who is out. Many checks therefore look at both sides after a walk, a pause or
 * a return to the pool.
 */
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/characters/pedestrians/pedestrian.h"
#include "game/story/characters/pedestrians/pedestrian_system_manager.h"
#include "game/story/characters/pedestrians/waypoint.h"
#include "support/engine_test.h"

#include <fmt/format.h>

#include <set>

namespace quellora {
namespace {

/// A passer-by without an agent, who goes straight for the target and turns at once.
constexpr std::string_view kWalker = R"(
    use: people/pedestrians/passer_by
    name: walker
    NavAgent: ~
    Rigidbody: {isKinematic: true}
    Pedestrian: {walkSpeed: 4, runSpeed: 4, rotationSpeed: 40}
)";

/// A point of a loop: `flags` are its Waypoint fields.
std::string Point(int number, Vec3 at, int next, std::string_view flags = "") {
    // The link is a path to a sibling, such as "../2", so all points must be children of the same
    // parent. The comma before the flags is written only when there are some, which keeps the YAML
    // valid.
    return fmt::format("{{name: \"{0}\", tag: Waypoint, layer: 15, position: [{1}, {2}, {3}], "
                       "BoxCollider: {{size: [1, 2, 1], center: [0, 1, 0], isTrigger: true}}, "
                       "Waypoint: {{nextWaypoint: \"../{4}\"{5}{6}}}}}",
                       number, at.x, at.y, at.z, next, flags.empty() ? "" : ", ", flags);
}

class Pedestrians : public EngineTest {
protected:
    void SetUp() override {
        // Registered before any loop is spawned, because the manager asks for its prefab by this
        // name.
        AddContent("walker", kWalker);
        GameManager::Instance()->isFinishLoading = true;
        OfflineDataManager::Instance();
        Step(); // the settings load as it starts
        // Set only after the frame above; loading the settings later would overwrite it.
        OfflineDataManager::Instance()->global.npcComplexity = 1;
    }

    /// A loop of `points`, each leading to the next and the last to the first.
    PedestrianSystemManager& Loop(const std::vector<std::pair<Vec3, std::string>>& points, int limit = 3,
                                  std::string_view type = "SPAWNER") {
        std::string children;
        const int count = static_cast<int>(points.size());
        for (int i = 0; i < count; ++i) {
            // Numbers start at 1 and wrap at the end: with 4 points, index 0 links to 2, and index
            // 3 gives 4 % 4 + 1, which is 1.
            children += (i ? ", " : "") + Point(i + 1, points[i].first, (i + 1) % count + 1, points[i].second);
        }
        manager = Spawn(fmt::format(R"(
            name: Loop
            PedestrianSystemManager: {{spawnType: {}, maxSpawnLimit: {}, pedestrianPrefabPath: [walker]}}
            children: [{}])",
                                    type, limit, children))
                      ->Get<PedestrianSystemManager>();
        // Two frames let the manager start and make its first spawns before a test looks.
        Step(2);
        return *manager;
    }
    // Takes the number in the point's name, starting at 1; at() throws for one that does not
    // exist.
    Waypoint& At(int number) const { return *manager->Waypoints().at(number - 1); }
    // A snapshot in the manager's order. Call it again after a spawn or a removal, since the list
    // does not follow.
    std::vector<Pedestrian*> Living() const {
        std::vector<Pedestrian*> living;
        for (const auto& one : manager->CurrSpawnedPedestrians()) living.push_back(one.Get());
        return living;
    }

    PedestrianSystemManager* manager = nullptr;
};

constexpr std::string_view kFirst = "isSpawnPoint: true, isInitialSpawnPoint: true";

TEST_F(Pedestrians, AtTheLowComplexityNoPoolIsFilledAndNobodyComesAnywhere) {
    // Lowered before the loop is spawned, so that the manager starts with it.
    OfflineDataManager::Instance()->global.npcComplexity = 0;
    Loop({{{0, 0, 0}, std::string(kFirst)}, {{10, 0, 0}, std::string(kFirst)}, {{10, 0, 10}, ""}}, 3, "AUTO");
    manager->PlayerEnterArea();
    // A spawner volume that comes over the points spawns nothing either.
    Entity* volume = Spawn(R"(
        position: [40, 0, 0]
        Rigidbody: {isKinematic: true}
        BoxCollider: {size: [30, 4, 30], isTrigger: true}
        PedestrianSpawner: {pediSystemManager: Loop})");
    Step();
    // At x 40 the volume spans 25 to 55 and touches no point; here it spans -10 to 20 in x and z
    // and covers all three.
    volume->SetPosition({5, 0, 5});
    RunFor(8);
    // Shows that the volume did notice the points, so the empty street comes from the complexity
    // and not from a missed trigger.
    EXPECT_EQ(volume->Get<PedestrianSpawner>()->InTriggerWaypoints().size(), 3u);
    EXPECT_FALSE(ObjectPoolManager::Instance()->IsPoolExists("walker"));
    EXPECT_TRUE(Living().empty());
    EXPECT_FALSE(manager->CanSpawn());
}

TEST_F(Pedestrians, TheLimitGivesOnlyTheFirstInitialPointsInTheirOrderAPedestrian) {
    std::vector<std::pair<Vec3, std::string>> points;
    // Five initial points against a limit of 3, ten units apart so that each spawn can be told by
    // its position.
    for (int i = 0; i < 5; ++i) points.push_back({{i * 10.0f, 0, 0}, std::string(kFirst)});
    Loop(points);
    ASSERT_EQ(Living().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(Living()[i]->Position(), {i * 10.0f, 0, 0}, 0.3f)) << i;
    EXPECT_EQ(Living()[0]->target.Get(), &At(2));

    At(5).Instatiate_Pedestrian();
    EXPECT_EQ(Living().size(), 3u) << "a spawn over the limit is dropped";
    // Removing one makes room under the limit. The others move up, so the new pedestrian is last,
    // at index 2.
    Living()[0]->DestroyPedestrian(*manager);
    At(5).Instatiate_Pedestrian();
    EXPECT_EQ(Living().size(), 3u);
    EXPECT_TRUE(Near(Living()[2]->Position(), {40, 0, 0}, 0.3f)) << "the pool's copy comes back at the new point";
}

TEST_F(Pedestrians, AStopIsTakenByItsChanceOnlyWhenFreeAndOtherwisePassedOver) {
    Loop({{{0, 0, 0}, "isSpawnPoint: true"},
          {{10, 0, 0}, "canPedestrianStopHere: true, pedestrianStopChance: 100"},
          {{20, 0, 0}, "canPedestrianStopHere: true, pedestrianStopChance: 0"},
          {{30, 0, 0}, ""}},
         3);
    // Both start at the same point without a frame between them, so the second chooses while the
    // first already holds the stop.
    At(1).Instatiate_Pedestrian();
    At(1).Instatiate_Pedestrian();
    Pedestrian& first = *Living()[0];
    Pedestrian& second = *Living()[1];
    EXPECT_EQ(first.target.Get(), &At(2)) << "a chance of 100 always stops";
    EXPECT_EQ(At(2).currStoppedPedestrian.Get(), &first);
    // Only point 2 is ruled out, since the second may go on to point 3 or 4.
    EXPECT_NE(second.target.Get(), &At(2)) << "a stop that is held is passed over";

    // A chance of 0 still stops on a draw of 0.
    Random().Seed(11);
    int stops = 0;
    for (int pass = 0; pass < 3000; ++pass) {
        if (At(3).GetNextWaypointOrStop(second) == &At(3)) {
            ++stops;
            // Without freeing it the stop would stay held, and each later pass would skip it.
            At(3).RemoveStoppedPed();
        }
    }
    EXPECT_GT(stops, 10);
    EXPECT_LT(stops, 60);
}

TEST_F(Pedestrians, APedestrianPausesAtItsStopForTheDrawnTimeThenFreesItAndWalksOn) {
    Loop({{{0, 0, 0}, "isSpawnPoint: true"},
          {{8, 0, 0}, "canPedestrianStopHere: true, pedestrianStopChance: 100, pedestrianStopRandomDur: [2, 2]"},
          {{8, 0, 8}, ""},
          {{0, 0, 8}, ""}});
    At(1).Instatiate_Pedestrian();
    Pedestrian& walker = *Living()[0];
    const Animator& legs = *walker.Get<Animator>();
    // Eight units at speed 4 take about 2 seconds, so 5 is ample.
    ASSERT_TRUE(RunUntil([&] { return !walker.isMoving; }, 5));
    // The pause is timed from here, so the 0.3 seconds spent on the checks below count towards its
    // 2 seconds.
    const float stoppedAt = Time().Now();
    RunFor(0.3f);
    EXPECT_TRUE(Near(walker.Position(), {8, 0, 0}, 0.05f)) << "it glides onto the point";
    EXPECT_EQ(legs.GetInteger("MoveState"), 0);
    EXPECT_EQ(At(2).currStoppedPedestrian.Get(), &walker);

    ASSERT_TRUE(RunUntil([&] { return walker.isMoving; }, 5));
    EXPECT_NEAR(Time().Now() - stoppedAt, 2, 0.05f);
    EXPECT_FALSE(At(2).currStoppedPedestrian);
    EXPECT_EQ(walker.target.Get(), &At(3));
    EXPECT_EQ(legs.GetInteger("MoveState"), 1);
    EXPECT_TRUE(RunUntil([&] { return walker.target.Get() == &At(4); }, 5)) << "and it goes on round the loop";
}

TEST_F(Pedestrians, APedestrianSentBackToThePoolWhileItHoldsAStopFreesItAndPausesNoMore) {
    Loop({{{0, 0, 0}, "isSpawnPoint: true"},
          {{8, 0, 0}, "canPedestrianStopHere: true, pedestrianStopChance: 100, pedestrianStopRandomDur: [3, 3]"},
          {{8, 0, 8}, ""},
          {{0, 0, 8}, ""}});
    // The volume spans x from -3 to 11 and so covers the spawn point and the stop. Its own
    // spawning is switched off, on entry and after a removal, so the one walker is the test's.
    Entity* volume = Spawn(R"(
        position: [4, 0, 0]
        Rigidbody: {isKinematic: true}
        BoxCollider: {size: [14, 4, 4], isTrigger: true}
        PedestrianSpawner: {pediSystemManager: Loop, instantiatePediOnEnter: false, afterKillSpawnPedi: false})");
    Step();
    At(1).Instatiate_Pedestrian();
    // The reference stays usable after the removal because the pedestrian goes back to the pool
    // instead of being destroyed.
    Pedestrian& walker = *Living()[0];
    ASSERT_TRUE(RunUntil([&] { return walker.IsPausing(); }, 5));

    // The volume moves off while it waits at the stop.
    volume->SetPosition({4, 0, 40});
    // The walker is now outside the volume, and its exit must take it off the manager's list and
    // free its stop.
    Step(2);
    ASSERT_FALSE(walker.IsActiveAndEnabled()) << "it is back in the pool";
    EXPECT_TRUE(Living().empty());
    EXPECT_FALSE(At(2).currStoppedPedestrian) << "the stop is free for the next one";
    EXPECT_FALSE(walker.IsPausing());

    const Vec3 parked = walker.Position();
    // Four seconds outlast the 3 second pause, so a timer that was still running would have moved
    // the copy.
    RunFor(4);
    EXPECT_TRUE(Near(walker.Position(), parked)) << "the pause did not send the idle copy on its way";
    for (const auto& point : manager->Waypoints()) EXPECT_FALSE(point->currStoppedPedestrian) << point->Name();
}

TEST_F(Pedestrians, ATeleportPointPutsThePedestrianAtTheNextOneAtOnce) {
    Loop({{{0, 0, 0}, "isSpawnPoint: true, IsTeleport: true"}, {{30, 0, 0}, ""}, {{30, 0, 10}, ""}});
    At(1).Instatiate_Pedestrian();
    Pedestrian& walker = *Living()[0];
    // Checked without a frame in between, so the jump happens within the spawn itself.
    EXPECT_TRUE(Near(walker.Position(), {30, 0, 0}));
    EXPECT_EQ(walker.target.Get(), &At(2)) << "its target is chosen from the teleport's successor";
    // It already stands on its target, so it soon turns to point 3.
    EXPECT_TRUE(RunUntil([&] { return walker.target.Get() == &At(3); }, 2));
}

TEST_F(Pedestrians, TheSpawnerSpawnsAtTheWaypointsThatComeInAndNeverRespawnsAtTheLastOfThem) {
    // The limit of 100 leaves room for the 3 spawns on entry and the 60 draws below.
    Loop({{{0, 0, 0}, ""}, {{4, 0, 0}, ""}, {{8, 0, 0}, ""}, {{40, 0, 0}, ""}}, 100);
    Entity* volume = Spawn(R"(
        position: [-40, 0, 0]
        Rigidbody: {isKinematic: true}
        BoxCollider: {size: [30, 4, 3], isTrigger: true}
        PedestrianSpawner: {pediSystemManager: Loop, destroyPediOnExit: false})");
    auto& spawner = *volume->Get<PedestrianSpawner>();
    Step();
    // Its front edge sweeps over the first three points, one after another.
    for (float front = -1; front <= 9.01f; front += 0.5f) {
        // The box is 30 wide, so its front edge lies 15 ahead of its centre. Steps of half a unit
        // let the points at 0, 4 and 8 in one by one and end at 9, short of the one at 40.
        volume->SetPosition({front - 15, 0, 0});
        Step();
    }
    ASSERT_EQ(spawner.InTriggerWaypoints().size(), 3u);
    EXPECT_EQ(spawner.InTriggerWaypoints().back().Get(), &At(3));
    EXPECT_EQ(Living().size(), 3u) << "one for each point as it came in";

    std::set<const Waypoint*> used;
    for (int i = 0; i < 60; ++i) {
        spawner.InstantiatePediOnRandomInTriggerWaypoint();
        // Read before any frame runs, so the newest pedestrian still stands where it was spawned.
        const Vec3 at = Living().back()->Position();
        for (int number = 1; number <= 4; ++number) {
            if (Near(at, At(number).Position(), 0.01f)) used.insert(&At(number));
        }
    }
    // Point 3 came in last and must not be drawn, and point 4 never came in. Both others must turn
    // up within the sixty draws.
    EXPECT_EQ(used, (std::set<const Waypoint*>{&At(1), &At(2)}));
}

} // namespace
} // namespace quellora
