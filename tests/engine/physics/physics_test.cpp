/*
 * Runs the physics world through casts, contacts, sleeping, triggers, joints and hand-moved
 * bodies, and checks what components and queries report. Each test starts on a floor whose top is
 * at y = 0 and spawns its entities from short texts. Queries must follow changes to entities at
 * once, while velocities and contact events come only as steps are run. TouchLog and the two stay
 * counters take the place of game components and record the events that physics sends to either
 * side of a contact.
 */
#include "engine/animation/animator.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace quellora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what it touches in the order of the events. Stays are only counted, because their
// number depends on how many steps ran.
struct TouchLog final : Component {
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.Name()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        lines.push_back("hit " + collision.collider->Name());
        normal = collision.normal;
    }
    void OnCollisionExit(const Collision& collision) override { lines.push_back("left " + collision.collider->Name()); }

    // Empties the log, so the next call gives only what came after this one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    int stays = 0;
    // Of the latest collision that began.
    Vec3 normal;
};

/// Registered, so that physics knows what its type overrides: here a hook that code outside cannot name.
class HiddenStayCounter final : public Component {
public:
    int stays = 0;

private:
    void OnTriggerStay(Collider&) override { ++stays; }
};
REGISTER_COMPONENT(HiddenStayCounter);

class StayCounterBase : public Component {
public:
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};
/// Overrides nothing itself.
class InheritedStayCounter final : public StayCounterBase {};
REGISTER_COMPONENT(InheritedStayCounter);

class PhysicsTest : public EngineTest {
protected:
    Entity* floor = Spawn("{name: Floor, position: [0, -0.5, 0], BoxCollider: {size: [200, 1, 200]}}");
};

TEST_F(PhysicsTest, CastsMeetEveryShapeWhereItIs) {
    // The front is where each shape, placed at z = 5, is first met from the origin side. The
    // scaled box reaches 1 m forward, so 4. The sphere's radius doubles to 0.5, so 4.5. The
    // capsule's centre is shifted to 6, so 5.7. The negative scale mirrors the mesh and must not
    // turn its faces away from the ray.
    const struct {
        const char* yaml;
        float front;
    } shapes[] = {
        {"scale: [1, 1, 2], BoxCollider: {}", 4.0f},
        {"scale: 2, SphereCollider: {radius: 0.25}", 4.5f},
        {"CapsuleCollider: {radius: 0.3, center: [0, 0, 1]}", 5.7f},
        {"scale: [1, 1, 3], MeshCollider: {model: box}", 3.5f},
        {"scale: [-1, 1, 1], MeshCollider: {model: box}", 4.5f},
        {"MeshCollider: {model: box, convex: true}", 4.5f},
    };
    const Vec3 eye(0, 3, 0);
    for (const auto& [yaml, front] : shapes) {
        SCOPED_TRACE(yaml);
        Entity* target = Spawn(fmt::format("{{position: [0, 3, 5], {}}}", yaml));
        // The direction has a length of 3. The hit must come out the same as for a unit vector.
        const auto ray = Raycast(eye, kForward * 3.0f);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->GetEntity(), target);
        EXPECT_TRUE(Near(ray->point, {0, 3, front}, 0.005f));
        EXPECT_TRUE(Near(ray->normal, -kForward));
        // A sphere stops when its surface touches, so its centre travels its radius less than a
        // ray would.
        EXPECT_NEAR(SphereCast(eye, 0.2f, kForward, 9).value().distance, front - 0.2f, 0.005f);
        EXPECT_NEAR(CapsuleCast(eye - kUp, eye + kUp, 0.1f, kForward, 9).value().distance, front - 0.1f, 0.005f);
        EXPECT_FALSE(Raycast(eye, kForward, front - 0.01f));
        // A ray that begins inside a shape must not report that shape, not even by its far side.
        EXPECT_FALSE(Raycast({0, 3, front + 0.1f}, kForward)) << "starts inside";
        EXPECT_EQ(OverlapSphere({0, 3, front - 0.1f}, 0.15f).size(), 1u);
        EXPECT_THAT(OverlapSphere({0, 3, front - 0.1f}, 0.05f), IsEmpty());
        EXPECT_TRUE(Near(target->Get<Collider>()->ClosestPoint(eye), {0, 3, front}, 0.005f));
        // The next shape takes the same place, so this one has to be out of the way.
        target->SetActive(false);
    }
}

TEST_F(PhysicsTest, QueriesSeeChangesAtOnce) {
    // The collider sits on a child while the body is on the parent, so a hit has to be traced from
    // the lid to the crate. No step is run anywhere in this test.
    Entity* crate =
        Spawn("{Rigidbody: {isKinematic: true}, children: [{name: Lid, position: [0, 3, 5], BoxCollider: {}}]}");
    Collider* lid = crate->GetInChildren<Collider>();
    const auto look = [](Triggers triggers = Triggers::Hit) {
        return Raycast({0, 3, 0}, kForward, 20, DefaultQueryMask(), triggers);
    };
    EXPECT_EQ(look().value().BodyEntity(), crate);
    crate->SetPosition({0, 0, 2});
    // The parent's move takes the lid from z = 5 to 7, and its front is half a metre nearer.
    EXPECT_NEAR(look().value().distance, 6.5f, 1e-4f);
    lid->SetTrigger(true);
    EXPECT_TRUE(look());
    EXPECT_FALSE(look(Triggers::Ignore));
    // Leaves the position alone: the layer is simply not in the default query mask.
    crate->SetLayerRecursively(LayerNamed("Busy"));
    EXPECT_FALSE(look());
    crate->SetLayerRecursively(0);
    lid->SetEnabled(false);
    EXPECT_FALSE(look());
}

TEST_F(PhysicsTest, AHitOnAMeshGivesItsTextureCoordinate) {
    Spawn("{position: [0, 1, 0], scale: 4, model: plane, MeshCollider: {}}");
    // On a plane 4 m wide, x = 1 is 1 / 4 + 0.5 = 0.75 of the way across, and z = -1 is 0.25.
    EXPECT_TRUE(Near(Vec3(Raycast({1, 2, -1}, -kUp).value().TextureCoordinate(), 0), {0.75f, 0.25f, 0}));
}

/// A wall is a face cut into triangles. A sphere that starts in it and moves along it met the next triangle's rim,
/// with a normal tilted up out of the wall, and a walker read that as a steep step.
TEST_F(PhysicsTest, ACastThatStartsInAMeshsFaceMeetsNoSeamInIt) {
    // 4 m square, its face at z = 0 towards -z, cut into two triangles along a diagonal.
    Spawn("{name: Wall, position: [0, 2, 0], scale: [4, 4, 1], model: quad, MeshCollider: {}}");
    // Leaves the wall as the only thing that a cast can meet.
    floor->SetActive(false);
    for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
        for (const float depth : {0.05f, 0.2f, 0.4f}) {
            for (const Vec3& along : {-kUp, kUp, kRight, -kRight}) {
                // The centre lies 0.6 - depth in front of the face, so the sphere cuts into it by
                // the depth: at 0.2 the centre is at z = -0.4.
                const Vec3 from(x, 2, depth - 0.6f);
                EXPECT_FALSE(SphereCast(from, 0.6f, along, 1.2f))
                    << "from " << x << ", " << depth << " m in, along " << along.x << ", " << along.y;
            }
        }
    }
    // What lies outside the faces that it starts in still stops it: the face from before it, the wall's edge from
    // beside it within its plane, and a wall across its way.
    EXPECT_NEAR(SphereCast({0.5f, 2, -1}, 0.6f, kForward, 2).value().distance, 0.4f, 0.005f);
    // The wall ends at x = 2. From 2.8 the gap is 0.8, less the radius of 0.6.
    const auto edge = SphereCast({2.8f, 2, 0}, 0.6f, -kRight, 1);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->distance, 0.2f, 0.005f);
    EXPECT_TRUE(Near(edge->normal, kRight, 0.01f));
    Spawn("{name: Side, position: [-1, 2, -1], rotation: [0, 90, 0], scale: [4, 4, 1], model: quad, MeshCollider: {}}");
    // This sphere starts 0.2 m deep in the first wall, and that must not blind it to the second at
    // x = -1: 1.5 m away, less the radius.
    EXPECT_NEAR(SphereCast({0.5f, 2, -0.4f}, 0.6f, -kRight, 2).value().distance, 0.9f, 0.005f);
}

TEST_F(PhysicsTest, AThrownBoxStopsAtAThinWallAndFallsAsleepOnTheFloor) {
    Spawn("{name: Wall, position: [0, 2, 4], BoxCollider: {size: [20, 4, 0.05]}}");
    Entity* box = Spawn("{position: [0, 2, 0], Rigidbody: {mass: 2}, BoxCollider: {size: 0.2, center: [0, 0.1, 0]}}");
    TouchLog* log = box->Add<TouchLog>();
    Rigidbody* body = box->Get<Rigidbody>();
    // 60 / 2 kg gives 30 m/s. At that speed the 5 cm wall is crossed in under 2 ms, so comparing
    // positions from step to step could miss it.
    body->AddForce({0, 0, 60}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vec3()) << "forces wait for the step";

    ASSERT_TRUE(RunUntil([&] { return body->IsSleeping(); }, 6));
    EXPECT_LT(box->Position().z, 4);
    EXPECT_NEAR(box->Get<Collider>()->WorldBounds().min.y, 0, 0.005f);
    EXPECT_EQ(log->lines.front(), "hit Wall");
    EXPECT_THAT(log->lines, testing::Contains("hit Floor"));
    // The floor was hit last, so the normal kept is the floor's and not the wall's.
    EXPECT_TRUE(Near(log->normal, kUp, 0.01f));

    floor->SetActive(false);
    RunFor(1);
    EXPECT_LT(box->Position().y, -3) << "losing its support wakes it";
}

TEST_F(PhysicsTest, AMovedObstacleWakesTheSleepersThatItReachesAndTouches) {
    // All boxes stand on the floor along x, 0.2 m wide, and differ only in place and layer.
    const auto box = [&](float x, int layer) {
        return Spawn(
                   fmt::format("{{layer: {}, position: [{}, 0, 0], Rigidbody: {{}}, BoxCollider: {{size: 0.2, center: "
                               "[0, 0.1, 0]}}}}",
                               layer, x))
            ->Get<Rigidbody>();
    };
    Rigidbody* near = box(0, 0);
    Rigidbody* far = box(2, 0);
    Rigidbody* player = box(-0.4f, 3);
    // They must be asleep first, or the checks below could not tell a woken body from one that
    // never slept.
    ASSERT_TRUE(RunUntil([&] { return near->IsSleeping() && far->IsSleeping() && player->IsSleeping(); }, 6));

    // Water touches only the player's layer; a post on the default layer touches all three.
    Entity* water = Spawn("{layer: 4, position: [0, 0.1, 5], BoxCollider: {size: [1.2, 0.2, 0.2]}}");
    Entity* post = Spawn("{position: [0, 0.1, 5], BoxCollider: {size: 0.2}}");
    Step();
    // Adding the two obstacles 5 m away disturbs no one.
    EXPECT_TRUE(near->IsSleeping() && far->IsSleeping() && player->IsSleeping());
    // The near side comes to z = 0.11 while the boxes end at 0.1. A gap of 1 cm is enough to wake,
    // without any overlap. The water is 1.2 m wide and reaches both the near box and the player's,
    // so only the layer tells them apart.
    water->SetPosition({0, 0.1f, 0.21f});
    Step();
    EXPECT_TRUE(near->IsSleeping()) << "beyond what the water touches";
    EXPECT_FALSE(player->IsSleeping());
    // The same 1 cm gap from the other side, now on a layer that the near box does touch.
    post->SetPosition({0, 0.1f, -0.21f});
    Step();
    EXPECT_FALSE(near->IsSleeping());
    EXPECT_TRUE(far->IsSleeping()) << "out of reach";
}

TEST_F(PhysicsTest, AWalkerPassesThroughLooseThingsButStillPushesThePlayerAndOthers) {
    // Laid out along the walk: a crate, a loose item, the player and a person knocked over (dynamic, of the people).
    const std::pair<int, bool> cases[] = {{0, false}, {LayerNamed("Item"), false}, {3, true}, {7, true}};
    std::vector<Entity*> things;
    for (const auto& [layer, pushed] : cases) {
        // The size is read before the new entity is added, so the things stand at x = 1, 3, 5 and
        // 7, with room between them for the walker.
        things.push_back(Spawn(fmt::format("{{name: Thing, layer: {}, position: [{}, 0, 0], Rigidbody: {{mass: 5}}, "
                                           "BoxCollider: {{size: 0.5, center: [0, 0.25, 0]}}}}",
                                           layer, 2 * things.size() + 1)));
        things.back()->Add<TouchLog>();
    }
    Entity* walker = Spawn("{name: Walker, layer: 7, Rigidbody: {isKinematic: true}, "
                           "CapsuleCollider: {radius: 0.28, height: 1.75, center: [0, 0.875, 0]}}");
    ASSERT_TRUE(RunUntil([&] { return things.back()->Get<Rigidbody>()->IsSleeping(); }, 6));
    // Taken only after the things have settled, so that sinking into rest does not count as being
    // moved.
    std::vector<Vec3> before;
    for (const Entity* thing : things) before.push_back(thing->Position());
    // At a brisk walk, as an agent moves it: a step at a time.
    for (int frame = 0; frame < 500 && walker->Position().x < 9; ++frame) {
        walker->SetPosition(walker->Position() + Vec3(1.5f * kFrame, 0, 0));
        Step();
    }
    RunFor(1);
    for (size_t i = 0; i < things.size(); ++i) {
        const auto& [layer, pushed] = cases[i];
        const float moved = glm::length(things[i]->Position() - before[i]);
        if (pushed) {
            EXPECT_GT(moved, 0.1f) << "layer " << layer;
        } else {
            EXPECT_LT(moved, 0.01f) << "layer " << layer;
            EXPECT_GT(things[i]->Position().y, -0.01f) << "layer " << layer << ": not pressed into the ground";
            // Passing through is not the same as ignoring: the contact event must still arrive.
            EXPECT_THAT(things[i]->Get<TouchLog>()->lines, testing::Contains("hit Walker")) << "still felt";
        }
    }
}

/// Where the player has room the walker pushes him aside; against a wall or into a corner it stops at him, no deeper
/// than a skin and a step, instead of walking on into his middle, and he is pressed into the wall by no more than a
/// step.
TEST_F(PhysicsTest, AWalkerPushesThePlayerButGivesWayWhereHeHasNoRoom) {
    // Faces at x = 3.4 and z = 0.4.
    Spawn("{name: Wall, position: [3.5, 0, 0], BoxCollider: {size: [0.2, 3, 4], center: [0, 1.5, 0]}}");
    Spawn("{name: Side Wall, position: [0, 0, 0.5], BoxCollider: {size: [7, 3, 0.2], center: [0, 1.5, 0]}}");
    // The player's radius is 0.3, so at x = 3.1 he already touches the wall and at z = 0.1 the
    // side wall. In these pinned cases he has nowhere to go.
    const struct {
        const char* what;
        Vec3 player;
        /// The walker's way, from a metre off.
        Vec3 way;
        bool pinned;
    } cases[] = {
        {"in the open", {0, 0, -1.5f}, {1, 0, 0}, false},
        {"against the wall", {3.1f, 0, -1.5f}, {1, 0, 0}, true},
        {"at a slant against the wall", {3.1f, 0, -1.5f}, glm::normalize(Vec3(1, 0, 0.5f)), true},
        {"into the corner", {3.1f, 0, 0.1f}, glm::normalize(Vec3(1, 0, 1)), true},
    };
    for (const auto& [what, start, way, pinned] : cases) {
        Entity* player = Spawn(fmt::format("{{name: Player, layer: 3, position: [{}, 0, {}], "
                                           "Rigidbody: {{mass: 70, freezeRotation: true, useGravity: false}}, "
                                           "CapsuleCollider: {{radius: 0.3, height: 1.8, center: [0, 0.9, 0]}}}}",
                                           start.x, start.z));
        Entity* walker = Spawn("{name: Walker, layer: 7, Rigidbody: {isKinematic: true}, "
                               "CapsuleCollider: {radius: 0.28, height: 1.75, center: [0, 0.875, 0]}}");
        // Starts a metre back along its way, clear of the player, since the two radii add up to
        // 0.58.
        walker->SetPosition(start - way);
        Step();
        float deepest = 0.0f, intoTheWalls = 0.0f;
        for (int frame = 0; frame < 100; ++frame) {
            walker->SetPosition(walker->Position() + way * 1.5f * kFrame);
            Step();
            // The radii 0.28 and 0.3, less the distance between the two on the ground, give how
            // far they overlap. A negative value means a gap, and the maximum starts at zero.
            deepest = std::max(deepest, 0.58f - glm::length(Flat(walker->Position() - player->Position())));
            const Vec3 at = player->Position();
            // Beyond x = 3.1 or z = 0.1 the player is pressed into a wall. Any change of height,
            // up or down, counts as well.
            intoTheWalls = std::max({intoTheWalls, at.x - 3.1f, at.z - 0.1f, std::abs(at.y)});
        }
        // The skin of 0.05, the way walked in one frame at 1.5 m/s, and a centimetre of tolerance.
        EXPECT_LT(deepest, 0.05f + 1.5f * kFrame + 0.01f) << what;
        if (!pinned) EXPECT_GT(player->Position().x - start.x, 1.0f) << what << ": pushed aside";
        // The push of one step, which the solver undoes in the next.
        if (pinned) EXPECT_LT(intoTheWalls, 0.05f) << what << ": into the walls or off the floor";
        player->Destroy();
        walker->Destroy();
        // Run after both are destroyed, so that the next pair starts without them.
        Step();
    }
}

TEST_F(PhysicsTest, AFlatBoxDoesNotTumbleThroughAMesh) {
    // The mesh is a flat sheet at y = 3 with no thickness, so a corner that gets below it has
    // nothing inside to push it back out.
    Spawn("{position: [0, 3, 0], scale: 100, model: plane, MeshCollider: {}}");
    std::vector<Entity*> boxes;
    for (int i = 0; i < 20; ++i) {
        Entity* box = boxes.emplace_back(Spawn("{Rigidbody: {}, BoxCollider: {size: [0.26, 0.06, 0.26]}}"));
        // Each box starts with another tilt and falls faster than the one before, up to 9.5 m/s,
        // so that many different edges and corners strike the mesh first.
        box->SetPose({float(i), 4.5f, 0}, FromEuler({17.0f * i, 0, 29.0f * i}));
        box->Get<Rigidbody>()->SetVelocity({0, -0.5f * i, 4});
    }
    RunFor(4);
    // This allows 3.02 to 3.14. A box that lies flat has its centre at 3.03 and one on its side at
    // 3.13, while one that fell through would be far below.
    for (const Entity* box : boxes) EXPECT_NEAR(box->Position().y, 3.08f, 0.06f) << box->Position().x;
}

TEST_F(PhysicsTest, ABodyGlidesBetweenStepsAndObeysItsEntity) {
    Entity* ball = Spawn("{position: [0, 5, 0], Rigidbody: {useGravity: false}, SphereCollider: {}}");
    Rigidbody* body = ball->Get<Rigidbody>();
    body->SetVelocity({3, 0, 0});
    Step(5);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = ball->Position().x;
        // Turning the entity by hand in each frame must not disturb its glide.
        ball->Rotate({0, 5, 0});
        Step();
        // The body moves in fixed steps, but what is seen must advance by the same amount in every
        // frame, with no stutter between them.
        EXPECT_NEAR(ball->Position().x - before, 3 * kFrame, 1e-3f);
    }
    ball->SetPosition({50, 5, 0});
    Step(2);
    // The body has to take over the new place instead of pulling the entity back to the old one.
    // The tolerance leaves room for two frames of its drift.
    EXPECT_NEAR(ball->Position().x, 50, 0.15f);

    body->SetKinematic(true);
    const Vec3 held = ball->Position();
    RunFor(0.2f);
    EXPECT_EQ(ball->Position(), held);
    body->SetKinematic(false);
    body->SetUseGravity(true);
    RunFor(3);
    // It comes to rest with its centre one radius above the floor.
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, ABodySwitchedOffAndOnInOneFrameFallsAsOneBody) {
    // Many removed at once leave the step's list together; one that is back by then is stepped once, not twice.
    Entity* ball = Spawn("{position: [0, 50, 0], Rigidbody: {}, SphereCollider: {}}");
    Entity* gone = Spawn("{position: [5, 50, 0], Rigidbody: {}, SphereCollider: {}}");
    Step(3);
    Rigidbody* body = ball->Get<Rigidbody>();
    body->SetEnabled(false);
    body->SetEnabled(true);
    // Stays off, so the step's list loses one body for good and another only for a moment.
    gone->Get<Rigidbody>()->SetEnabled(false);
    const float from = ball->Position().y;
    const float held = gone->Position().y;
    // One fall covers about 1.23 m in this time. A body stepped twice as often would go far past
    // the 0.15 m allowed.
    RunFor(0.5f);
    // Half of g t squared, from rest, since switching off stops it.
    EXPECT_NEAR(from - ball->Position().y, 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_EQ(gone->Position().y, held);
    EXPECT_TRUE(body->Velocity().y < 0);
}

TEST_F(PhysicsTest, AKinematicBodyAtRestTellsHowItsEntityWasMovedAgain) {
    Entity* holder = Spawn("{position: [0, 3, 0], children: [{name: Cart, Rigidbody: {isKinematic: true}}]}");
    const Rigidbody* body = holder->FindChild("Cart")->Get<Rigidbody>();
    // The second round starts from rest once more, so the velocity of the first move must have
    // died away and a new one must appear.
    for (int move = 0; move < 2; ++move) {
        RunFor(0.2f);
        ASSERT_EQ(body->Velocity(), Vec3());
        ASSERT_EQ(body->AngularVelocity(), Vec3());
        // Through the parent, which has no body of its own.
        holder->SetPosition(holder->Position() + Vec3(0.1f, 0, 0));
        holder->Rotate({0, 90, 0});
        // A frame need not contain a fixed step, so up to three are tried. It stops at the first
        // velocity seen, because a body at rest again would report zero.
        for (int frame = 0; frame < 3 && body->Velocity() == Vec3(); ++frame) Step();
        // The whole 0.1 m is covered within one fixed step, which sets the speed.
        EXPECT_NEAR(body->Velocity().x, 0.1f / Clock::kFixedStep, 1e-3f) << "move " << move;
        EXPECT_GT(body->AngularVelocity().y, 0) << "move " << move;
    }
}

TEST_F(PhysicsTest, TriggersFireForBodiesAndSayNothingOfWhatIsSwitchedOff) {
    Entity* zone = Spawn("{name: Zone, BoxCollider: {size: 2, isTrigger: true}}");
    Entity* cart =
        Spawn("{position: [5, 1, 0], Rigidbody: {isKinematic: true}, children: [{name: Wheel, SphereCollider: {}}]}");
    TouchLog* zoneLog = zone->Add<TouchLog>();
    TouchLog* cartLog = cart->Add<TouchLog>();
    // Applies a change, gives it three frames to take effect, and returns only the zone's lines
    // from that time.
    const auto after = [&](auto change) {
        change();
        Step(3);
        return zoneLog->Take();
    };
    EXPECT_THAT(after([] {}), IsEmpty()) << "the floor is scenery";
    // The zone is told of the collider, which is on the child, while the log on the cart sits
    // beside the body and hears of the zone.
    EXPECT_THAT(after([&] { cart->SetPosition(kUp); }), ElementsAre("enter Wheel"));
    EXPECT_THAT(cartLog->Take(), ElementsAre("enter Zone"));
    EXPECT_GE(zoneLog->stays, 2);
    // Switching off the zone ends the touch without an exit event on either side.
    EXPECT_THAT(after([&] { zone->SetActive(false); }), IsEmpty());
    EXPECT_THAT(cartLog->Take(), IsEmpty());
    // Since no exit was sent, a listener sees two enters in a row for the same collider.
    EXPECT_THAT(after([&] { zone->SetActive(true); }), ElementsAre("enter Wheel"));
    EXPECT_THAT(after([&] { cart->SetPosition({5, 1, 0}); }), ElementsAre("exit Wheel"));

    cart->SetLayerRecursively(LayerNamed("Held"));
    // The zone's layer and "Held" do not touch, so even moving right into it is silent.
    EXPECT_THAT(after([&] { cart->SetPosition(kUp); }), IsEmpty());
    // Nothing moves here. The change of layer alone makes the pair touch, and the enter event
    // follows.
    EXPECT_THAT(after([&] { zone->SetLayer(LayerNamed("Support")); }), ElementsAre("enter Wheel"));
    EXPECT_THAT(after([&] { cart->Destroy(); }), IsEmpty());
}

TEST_F(PhysicsTest, StaysReachListenersAddedToEitherSideAtAnyTime) {
    Entity* zone = Spawn("{name: Zone, BoxCollider: {size: 2, isTrigger: true}}");
    Entity* cart = Spawn("{position: [0, 1, 0], Rigidbody: {isKinematic: true}, children: [{SphereCollider: {}}]}");
    Step(3);
    // Added while the two already overlap, so the stays cannot depend on who listened when the
    // touch began.
    auto* hidden = zone->Add<HiddenStayCounter>();
    auto* inherited = cart->Add<InheritedStayCounter>();
    // Not registered, unlike the two counters, yet it must be given just as many stays.
    TouchLog* log = zone->Add<TouchLog>();
    Step(3);
    EXPECT_GE(hidden->stays, 2);
    EXPECT_EQ(inherited->stays, hidden->stays) << "on the body of the collider";
    EXPECT_EQ(log->stays, hidden->stays);

    // Removing one listener must not end the events for the other one on the same entity.
    log->DestroyComponent();
    const int before = hidden->stays;
    Step(3);
    EXPECT_GE(hidden->stays, before + 2) << "the others listen on";
}

TEST_F(PhysicsTest, AGhostTouchesWhatItSinksIntoButNotWhatItStandsOn) {
    // The trigger has a body, so unlike a bare zone it does report scenery. Its box is 1 m high
    // and its lower side lies exactly on the floor at y = 0, which does not count as touching.
    Entity* ghost =
        Spawn("{layer: 14, position: [0, 0.5, 0], Rigidbody: {isKinematic: true}, BoxCollider: {isTrigger: true}}");
    TouchLog* log = ghost->Add<TouchLog>();
    Step(3);
    EXPECT_THAT(log->Take(), IsEmpty());
    // Now 5 cm deep in the floor.
    ghost->SetPosition({0, 0.45f, 0});
    Step(3);
    EXPECT_THAT(log->Take(), ElementsAre("enter Floor"));
}

TEST_F(PhysicsTest, JointedLimbsFallTogether) {
    Entity* hips = Spawn(R"(
position: [0, 1.5, 0]
rotation: [20, 0, 0]
Rigidbody: {mass: 10}
BoxCollider: {size: 0.3}
children:
  - name: Thigh
    position: [0, -0.2, 0]
    Rigidbody: {mass: 4}
    CapsuleCollider: {radius: 0.08, height: 0.45, center: [0, -0.22, 0]}
    Joint: {connectedBody: ..}
    children:
      - name: Shin
        position: [0, -0.45, 0]
        Rigidbody: {mass: 3}
        CapsuleCollider: {radius: 0.07, height: 0.45, center: [0, -0.22, 0]}
        Joint: {connectedBody: ..}
)");
    RunFor(3);
    EXPECT_LT(hips->Position().y, 0.3f);
    // The thigh is a body of its own, so only the joint keeps it at the place where it was
    // attached. Two centimetres of slack are allowed after the fall.
    EXPECT_TRUE(Near(hips->FindChild("Thigh")->LocalPosition(), {0, -0.2f, 0}, 0.02f));
    EXPECT_TRUE(Near(hips->FindChild("Thigh/Shin")->LocalPosition(), {0, -0.45f, 0}, 0.02f));
    // The thigh is joined to the hips and carries the shin, so this takes jointed limbs out of a
    // running simulation. The short run that follows only has to get through.
    hips->FindChild("Thigh")->Destroy();
    RunFor(0.2f);
}

TEST_F(PhysicsTest, AnAnimatedFigureFallsFromThePoseThatItHadWhenItsAnimatorStops) {
    AddContent("lean.asset", R"(
type: AnimatorController
clips: {lean: {keys: {0: {Torso.position: [1, 1.2, 0], Torso: [0, 0, 40]}}}}
states: {Lean: lean}
)");
    // At rest the torso is at x = 0, while the clip holds it at x = 1 with a tilt of 40 degrees.
    // That difference shows later which pose the limbs started from.
    Entity* figure = Spawn(R"(
Animator: {controller: lean}
children:
  - name: Torso
    position: [0, 1.2, 0]
    Rigidbody: {mass: 10, isKinematic: true}
    BoxCollider: {size: [0.4, 0.6, 0.25]}
    children:
      - name: Arm
        position: [0.3, 0.2, 0]
        Rigidbody: {mass: 2, isKinematic: true}
        CapsuleCollider: {radius: 0.06, height: 0.5, center: [0, -0.25, 0]}
        Joint: {connectedBody: ..}
)");
    Entity* torso = figure->FindChild("Torso");
    RunFor(0.5f);
    ASSERT_TRUE(Near(torso->Position(), {1, 1.2f, 0}));

    // The animator goes first: as long as it runs, it would go on writing the pose that physics is
    // about to take over.
    figure->Get<Animator>()->SetEnabled(false);
    for (Rigidbody* limb : figure->GetAllInChildren<Rigidbody>()) limb->SetKinematic(false);
    Step();
    EXPECT_NEAR(torso->Get<Rigidbody>()->BodyPosition().x, 1, 0.02f) << "the limbs take over the pose, not the rest";
    RunFor(2);
    const Vec3 lying = torso->Get<Rigidbody>()->BodyPosition();
    EXPECT_LT(lying.y, 0.45f);
    // It falls roughly where it stood, so the limbs were not flung apart when they were let go.
    EXPECT_NEAR(lying.x, 1, 0.5f);
    // The arm still hangs at its joint after the fall, within 5 cm.
    EXPECT_LT(glm::length(figure->FindChild("Torso/Arm")->LocalPosition() - Vec3(0.3f, 0.2f, 0)), 0.05f);
}

} // namespace
} // namespace quellora
