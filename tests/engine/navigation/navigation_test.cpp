/*
 * Builds a small yard from box colliders and checks paths, walking agents, ground heights,
 * obstacles and the tile cache against it. Block() adds scenery that shapes the walkable surface,
 * and Walker() spawns an agent with a speed of 2 m/s and a radius of 0.3 m. Queries made right
 * after a block is added, moved or switched off must already see the change, while agents move
 * only as frames are run.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/tile_cache.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_folder.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

/// A yard cut in two along z = 0 by a wall with a doorway at x = 5, and a pavement beyond.
class NavigationTest : public EngineTest {
protected:
    // The ground spans 20 m with its top at y = 0. The walls cover x from -10 to 4.5 and from 5.5
    // to 10, which leaves a doorway 1 m wide. The pavement starts at z = 4 and is 0.15 m high, a
    // kerb that agents must climb.
    NavigationTest() {
        Block({0, -0.5f, 0}, {20, 1, 20});
        Block({-2.75f, 1.5f, 0}, {14.5f, 3, 0.2f});
        Block({7.75f, 1.5f, 0}, {4.5f, 3, 0.2f});
        Block({0, 0.075f, 7}, {20, 0.15f, 6});
    }

    static Entity* Block(Vec3 center, Vec3 size) {
        Entity* block = Entity::Create("Block");
        block->SetPosition(center);
        block->Add<BoxCollider>()->SetSize(size);
        return block;
    }

    static NavAgent* Walker(Vec3 position) {
        Entity* walker =
            Spawn("{NavAgent: {speed: 2}, CapsuleCollider: {radius: 0.3, height: 1.7, center: [0, 0.85, 0]}}");
        walker->SetPosition(position);
        return walker->Get<NavAgent>();
    }

    static constexpr Vec3 kSouth{0, 0, -3};
    static constexpr Vec3 kNorth{0, 0.15f, 6};
};

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalidAsTheSceneryChanges) {
    const NavPath path = CalculatePath(kSouth, kNorth);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Through the middle of the doorway it is 5.8 + 7.8 = 13.6 m, and cutting the corner at the
    // door post saves a little.
    EXPECT_NEAR(path.Length(), 13.4f, 0.5f);
    EXPECT_EQ(CalculatePath({-8, 0, -8}, {8, 0, -2}).corners.size(), 2u) << "straight across tiles";
    EXPECT_EQ(CalculatePath(kSouth, {0, 0, 40}).status, NavPathStatus::Invalid);
    // The ground ends at z = 10, which is 4 m away and so beyond the search distance of 3.
    EXPECT_FALSE(SampleNavMesh({0, 0, 14}, 3));
    // The nearest walkable point lies 0.3 m inside the edge at z = -10.
    EXPECT_TRUE(Near(SampleNavMesh({0, 0, -11}, 3).value(), {0, 0, -9.7f}, 0.2f));

    // Exactly as wide as the doorway. The goal is still on walkable ground, so the path is
    // partial, not invalid.
    Entity* shutter = Block({5, 1.5f, 0}, {1, 3, 0.2f});
    EXPECT_EQ(CalculatePath(kSouth, kNorth).status, NavPathStatus::Partial);
    shutter->SetActive(false);
    EXPECT_EQ(CalculatePath(kSouth, kNorth).status, NavPathStatus::Complete);

    Block({-5, 1.5f, -5}, {4, 3, 4});
    EXPECT_FALSE(SampleNavMesh({-5, 0, -5}, 1.5f)) << "no floor inside a block";
}

TEST_F(NavigationTest, AnAgentWalksThroughTheDoorAndUpTheKerb) {
    NavAgent* agent = Walker(kSouth + kUp * 0.3f);
    Step();
    EXPECT_TRUE(Near(agent->Position(), kSouth));
    const double start = Time().Now();
    // The destination is set anew in every frame, which must not hold the agent up. HasPath() is
    // asked only after the call, so the wait cannot end before there was a path.
    ASSERT_TRUE(RunUntil([&] { return agent->SetDestination(kNorth) && !agent->HasPath(); }));
    // 13.4 m at 2 m/s.
    EXPECT_NEAR(Time().Now() - start, 13.4 / 2, 0.6);
    EXPECT_TRUE(Near(agent->Position(), kNorth, 0.02f));
    // The direction of the last leg, from the doorway to the goal.
    EXPECT_LT(Angle(agent->GetEntity()->Forward(), {-5, 0, 6}), 10);

    EXPECT_TRUE(agent->Warp(kSouth));
    agent->SetDestination(kNorth);
    // A disabled agent leaves its entity where others put it, even 0.4 m up. Enabling it sets it
    // back on the ground, without its old path.
    agent->SetEnabled(false);
    agent->GetEntity()->SetPosition({1, 0.4f, -3});
    RunFor(0.5f);
    EXPECT_TRUE(Near(agent->Position(), {1, 0.4f, -3}));
    agent->SetEnabled(true);
    EXPECT_TRUE(Near(agent->Position(), {1, 0, -3}));
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, TheGroundIsTheSceneryWhereItNowIsAndNoBody) {
    const auto ground = [](Vec3 at) { return CurrentNavMesh().GroundHeight(at); };
    Entity* plank = Block({-5, 0.1f, -5}, {1, 0.2f, 1});
    EXPECT_NEAR(ground({-5, 0, -5}), 0.2f, 1e-5f);
    plank->SetPosition({-7, 0.1f, -5});
    EXPECT_NEAR(ground({-5, 0, -5}), 0, 1e-5f);
    EXPECT_NEAR(ground({-7, 0, -5}), 0.2f, 1e-5f);

    Rigidbody* body = plank->Add<Rigidbody>();
    body->SetKinematic(true);
    EXPECT_NEAR(ground({-7, 0, -5}), 0, 1e-5f) << "what belongs to a body is no ground";
    body->DestroyComponent();
    // The removal of the body is looked at after a step, unlike the changes above, which show at
    // once.
    Step();
    EXPECT_NEAR(ground({-7, 0, -5}), 0.2f, 1e-5f);
    plank->SetActive(false);
    EXPECT_NEAR(ground({-7, 0, -5}), 0, 1e-5f);
}

TEST_F(NavigationTest, FurnitureIsWalkedRoundButNeverCutsARoute) {
    NavAgent* agent = Walker({-5, 0, -5});
    agent->SetDestination({5, 0, -5});
    Step(10);
    Spawn("{position: [0, 0.5, -5], NavObstacle: {size: [1, 1, 3]}}");
    ASSERT_TRUE(RunUntil([&] {
        // The box is 0.1 m larger than the obstacle in each direction, and the agent's centre must
        // stay out of it all the way.
        EXPECT_FALSE(Bounds::Around({0, 0, -5}, {1.1f, 2, 3.1f}).Contains(agent->Position()));
        return !agent->HasPath();
    }));

    // Twice as wide as the doorway it stands in. A collider there would cut the route, but the
    // agent must still arrive.
    Spawn("{position: [5, 0.5, 0], NavObstacle: {size: [2, 1, 1]}}");
    agent->SetDestination(kNorth);
    ASSERT_TRUE(RunUntil([&] { return !agent->HasPath(); }));
    EXPECT_TRUE(Near(agent->Position(), kNorth, 0.02f));
}

TEST_F(NavigationTest, AgentsPassEachOtherAndACrowdNeverJamsInADoorway) {
    NavAgent* east = Walker({-5, 0, -5});
    NavAgent* west = Walker({5, 0, -5});
    east->SetDestination({5, 0, -5});
    west->SetDestination({-5, 0, -5});
    float nearest = 10;
    ASSERT_TRUE(RunUntil(
        [&] {
            nearest = std::min(nearest, glm::distance(east->Position(), west->Position()));
            return !east->HasPath() && !west->HasPath();
        },
        8));
    // Two radii make 0.6 m, so a brief overlap of up to 0.1 m is let pass.
    EXPECT_GT(nearest, 0.5f);

    std::vector<NavAgent*> crowd;
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Ten walkers stand 0.6 m apart along x, alternately on either side of the wall, and each
        // one has to cross to the other side through the same doorway.
        crowd.push_back(Walker({2 + 0.6f * static_cast<float>(i), 0, 3 * side}));
        crowd.back()->SetDestination({5, 0, -3 * side});
    }
    EXPECT_TRUE(
        RunUntil([&] { return std::none_of(crowd.begin(), crowd.end(), std::mem_fn(&NavAgent::HasPath)); }, 15));
}

TEST_F(NavigationTest, TheCacheOutlastsARunAndDropsWhatIsDamaged) {
    const DataFolder folder;
    TileCache first(folder.Path() / "tiles");
    first.Store(1, {1, 2, 3});
    first.Store(2, {4, 5, 6});
    first.Save();
    std::string bytes = folder.Read("tiles").value();
    // Flips one bit at the end of the file. The tile stored first must still load, so damage costs
    // only the tile that it touches.
    bytes.back() ^= 1;
    folder.Write("tiles", bytes);

    TileCache second(folder.Path() / "tiles");
    ASSERT_TRUE(second.Find(1));
    EXPECT_EQ(*second.Find(1), (TileData{1, 2, 3}));
    EXPECT_FALSE(second.Find(2));
}

} // namespace
} // namespace quellora
