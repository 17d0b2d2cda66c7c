#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/footsteps/player_footsteps.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/controller/ragdoll_controller.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

/// How far the corners of the camera's near plane lie from the eye.
float CornerReach(const Camera& camera) {
    const float halfHeight = camera.nearClip * std::tan(glm::radians(camera.fieldOfView) / 2);
    const float halfWidth = halfHeight * camera.Aspect();
    return std::sqrt(camera.nearClip * camera.nearClip + halfHeight * halfHeight + halfWidth * halfWidth);
}

/// The player stands at the origin, facing +z, on a floor that reaches to z = 20.
class PlayerControllerTest : public EngineTest {
protected:
    PlayerControllerTest() {
        Block({0, -2, -10}, {60, 4, 60});
        Spawn("use: player/input/input_manager");
        player = Spawn("{use: player/player, position: [0, 0.9, 0]}")->Get<Player>();
        movement = player->controller;
        RunFor(1.2f);
    }

    static Entity* Block(Vec3 center, Vec3 size) {
        Entity* block = Entity::Create("Block");
        block->SetPosition(center);
        block->Add<BoxCollider>()->SetSize(size);
        return block;
    }

    static Control KeyNamed(std::string_view name) {
        return Control::FromPath(fmt::format("<Keyboard>/{}", name)).value();
    }
    void Down(std::string_view key) { driver.Down(KeyNamed(key)); }
    void Up(std::string_view key) { driver.Up(KeyNamed(key)); }
    void Press(std::string_view key) { driver.Press(KeyNamed(key)); }

    Vec3 Feet() const { return movement->GetPlayerBottomPosition(); }
    Entity& Eye() const { return *player->playerCamera->GetEntity(); }
    void StandAt(Vec3 feet) {
        player->Teleport(feet + kUp * 0.9f, Quat());
        RunFor(0.2f);
    }
    /// After the ramps have settled.
    float Speed() {
        RunFor(0.7f);
        const Vec3 from = player->Position();
        RunFor(0.25f);
        return glm::distance(from, player->Position()) / 0.25f;
    }

    PlayerDriver driver;
    Player* player;
    PlayerMovement* movement;
};

TEST_F(PlayerControllerTest, EachGaitHasItsSpeed) {
    const float walk = movement->walkSpeed;
    const struct {
        std::vector<const char*> keys;
        float speed;
    } gaits[] = {
        {{"w"}, walk},
        {{"w", "d"}, walk},
        {{"d"}, walk * 0.8f},
        {{"s"}, walk * 0.6f},
        {{"leftShift", "w"}, movement->sprintSpeed},
        {{"w", "leftShift"}, movement->sprintSpeed},
        {{"leftShift", "s"}, walk * 0.6f},
        {{"leftShift", "w"}, movement->sprintSpeed},
        {{"leftAlt", "w"}, walk * 0.55f},
    };
    for (const auto& [keys, speed] : gaits) {
        SCOPED_TRACE(testing::PrintToString(keys));
        StandAt({});
        for (const char* key : keys) Down(key);
        EXPECT_NEAR(Speed(), speed, 0.12f);
        EXPECT_EQ(player->playerCamera->fieldOfView > 75, speed == movement->sprintSpeed);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) Up(*key);
        RunFor(0.1f);
        EXPECT_LT(glm::length(movement->Velocity()), 0.01f) << "stops at once";
    }
    movement->movementDisabled = true;
    Down("w");
    EXPECT_LT(Speed(), 0.001f);
}

TEST_F(PlayerControllerTest, KerbsAndStairsDoNotCatchTheCapsule) {
    const struct {
        float rise;
        int steps;
        float start;
        bool sprints;
    } cases[] = {{0.08f, 1, 0, false}, {0.15f, 1, 0, false},     {0.15f, 1, 0, true}, {0.25f, 1, 0, false},
                 {0.17f, 6, 0, false}, {0.15f, 1, 1.73f, false}, {0.17f, 6, 0, true}};
    float x = -20;
    for (const auto& [rise, steps, start, sprints] : cases) {
        SCOPED_TRACE(fmt::format("{} x {} from {}, sprinting {}", steps, rise, start, sprints));
        x += 5;
        for (float step = 0; step < static_cast<float>(steps); ++step) {
            Block({x, rise * (step + 0.5f), 5}, {4, rise, 6 - 0.6f * step});
        }
        StandAt({x, 0, start});
        if (sprints) Down("leftShift");
        Down("w");
        const double begin = Time().Now();
        float highest = 0;
        ASSERT_TRUE(RunUntil([&] { return highest = std::max(highest, Feet().y), Feet().z > 10; }, 5));
        const float unhindered = (10 - start) / (sprints ? movement->sprintSpeed : movement->walkSpeed);
        EXPECT_LT(Time().Now() - begin, unhindered * (steps > 1 ? 1.3f : 1.08f));
        EXPECT_NEAR(highest, rise * static_cast<float>(steps), 0.06f);
        EXPECT_NEAR(Feet().y, 0, 0.015f);
        Up("w");
        Up("leftShift");
    }
}

TEST_F(PlayerControllerTest, AWallIsSlidAlongAndATableIsNotClimbed) {
    Block({0, 0.375f, 2}, {30, 0.75f, 1});
    Down("w");
    RunFor(1.5f);
    EXPECT_TRUE(Near(Feet(), {0, 0, 1.2f}, 0.02f));
    Down("d");
    EXPECT_NEAR(Speed(), movement->walkSpeed * 0.7071f, 0.15f);
    EXPECT_NEAR(Feet().y, 0, 0.01f);
}

TEST_F(PlayerControllerTest, JumpsOncePerPressAndIsHurtOnlyByALongFall) {
    int jumps = 0;
    std::vector<int> damage;
    movement->OnJump.Add(player, [&] { ++jumps; });
    movement->OnFallDamage.Add(player, [&](int amount) { damage.push_back(amount); });
    Down("space");
    float highest = 0;
    RunUntil([&] { return highest = std::max(highest, Feet().y), false; }, 2);
    EXPECT_NEAR(highest, 0.65f, 0.1f);
    EXPECT_EQ(jumps, 1);

    for (const float height : {5.0f, 6.2f}) {
        StandAt({0, height, 0});
        ASSERT_TRUE(RunUntil([&] { return Feet().y < 0.01f; }));
        EXPECT_GT(Feet().y, -0.01f) << "lands on the floor, not in it";
        RunFor(0.2f);
    }
    EXPECT_EQ(damage, std::vector{12});

    RunFor(1);
    StandAt({0, 0, 25});
    ASSERT_TRUE(RunUntil([&] { return Feet().y < -20; }));
    RunFor(2);
    EXPECT_TRUE(Near(Feet(), {}, 0.05f)) << "brought back from under the world";
}

TEST_F(PlayerControllerTest, StandsUpOnlyWithHeadRoomAndLeansOnlyWhereItIsFree) {
    Block({0, 1.5f, 3}, {4, 0.4f, 3});
    Press("leftCtrl");
    Down("w");
    ASSERT_TRUE(RunUntil([&] { return Feet().z > 3; }, 3));
    Up("w");
    Press("leftCtrl");
    RunFor(0.5f);
    EXPECT_NEAR(Eye().Position().y, 0.97f, 0.03f);

    Down("s");
    RunFor(2.5f);
    Up("s");
    Press("leftCtrl");
    RunFor(1);
    EXPECT_NEAR(Eye().Position().y, 1.62f, 0.03f);

    Block({-0.6f, 1, 0}, {0.2f, 2, 20});
    Down("z");
    RunFor(0.5f);
    EXPECT_EQ(player->Leaning(), 0);
    Up("z");
    Down("x");
    RunFor(0.7f);
    EXPECT_EQ(player->Leaning(), 1);
    EXPECT_NEAR(Eye().Position().x, movement->leanDistance, 0.02f);
    EXPECT_GT(Eye().Up().x, 0.1f) << "the head tilts the way it leans";
}

/// Boxes that keep only the view out, which the body passes through: a window and its sill, a parasol's canopy, a
/// porch's eave, an awning, a palm's fronds. However they lie, the view's near plane, turned any way, stays out of each
/// of them, and the eye stays over the body.
TEST_F(PlayerControllerTest, TheViewStaysOutOfWhatKeepsOnlyTheViewOut) {
    struct Case {
        const char* what;
        /// Solids to stand on, then the boxes of the view's own layer, in the order they come.
        std::vector<std::pair<Vec3, Vec3>> solids, sights;
        Vec3 feet;
        bool crouched;
        bool jumping;
        /// The scale of the boxes of the view's layer, whose sizes are given as they stand in the world.
        float scale = 1;
    };
    const Vec3 sill(0, 0.95f, 0.25f), sillSize(2, 0.1f, 0.3f);
    const Vec3 window(0, 1.6f, 0.275f), windowSize(2, 1.2f, 0.25f);
    const Case cases[] = {
        // Out of the sill, the eye is clear of the window too: going back towards the window takes it into the sill.
        {"crouched by a sill and the window over it", {}, {{sill, sillSize}, {window, windowSize}}, {}, true, false},
        {"crouched by a window and the sill under it", {}, {{window, windowSize}, {sill, sillSize}}, {}, true, false},
        // A board over the head, under what it hangs from: rising out of the board's top leads into that.
        {"jumping under a parasol's canopy",
         {},
         {{{0, 1.95f, 0}, {3, 0.2f, 3}}, {{0, 2.3f, 0}, {1, 0.5f, 1}}},
         {},
         false,
         true},
        {"jumping on a drum under a porch's eave",
         {{{0, 0.45f, 0}, {0.8f, 0.9f, 0.8f}}},
         {{{0, 2.78f, 0}, {3, 0.15f, 3}}, {{0, 3.2f, 0}, {3, 0.7f, 3}}},
         {0, 0.9f, 0},
         false,
         true},
        {"jumping on a pot under an awning",
         {{{0, 0.2f, 0}, {0.5f, 0.4f, 0.5f}}},
         {{{0, 2.3f, 0}, {2, 0.2f, 2}}, {{0, 2.8f, 0}, {2, 0.8f, 2}}},
         {0, 0.4f, 0},
         false,
         true},
        // Fronds over a pot, which reach from below the knees to above a crouched eye: nothing hangs over them, and
        // under them a crouched eye would be down at the floor. Pressed into a nook beside the pot, the eye has no
        // near way out by the sides.
        {"crouched amid a palm's fronds in a nook beside its pot",
         {{{0.5f, 0.205f, 0}, {0.5f, 0.41f, 0.5f}},
          {{-0.45f, 0.6f, 0}, {0.2f, 1.2f, 2}},
          {{0, 1, 0.45f}, {2, 2, 0.2f}},
          {{0.6f, 0.9f, 0}, {0.2f, 1.8f, 0.5f}}},
         {{{0.5f, 0.82f, 0}, {1.575f, 0.99f, 1.575f}}},
         {},
         true,
         false,
         0.9f},
    };
    const Camera& camera = *player->playerCamera;
    for (const Case& each : cases) {
        std::vector<Entity*> made;
        for (const auto& [center, size] : each.solids) made.push_back(Block(center, size));
        std::vector<const Collider*> sights;
        for (const auto& [center, size] : each.sights) {
            made.push_back(Block(center, size / each.scale));
            made.back()->SetLocalScale(Vec3(each.scale));
            made.back()->SetLayer(18);
            sights.push_back(made.back()->Get<BoxCollider>());
        }
        StandAt(each.feet);
        if (each.crouched) Press("leftCtrl");
        if (each.jumping) Down("space");
        float nearest = 10, stray = 0, lowest = 10;
        RunUntil(
            [&] {
                const float corner = CornerReach(camera);
                const Vec3 eye = Eye().Position();
                for (const Collider* box : sights) {
                    nearest = std::min(nearest, glm::distance(eye, box->ClosestPoint(eye)) - corner);
                }
                stray = std::max(stray, glm::length(Flat(eye - player->Position())));
                lowest = std::min(lowest, eye.y - Feet().y);
                return false;
            },
            2);
        EXPECT_GE(nearest, 0) << each.what << ": the near plane's corners reach into a box";
        // Leaving a box by a far side or by its bottom takes the view away from the body, or down to the floor.
        EXPECT_LE(stray, 0.3f) << each.what << ": the eye strays from over the body";
        EXPECT_GE(lowest, 0.6f) << each.what << ": the eye sinks towards the floor";
        if (each.jumping) Up("space");
        if (each.crouched) Press("leftCtrl");
        for (Entity* entity : made) entity->Destroy();
        RunFor(0.5f);
    }
}

/// Walking in under a box that keeps only the view out and hangs over the way, at the eye's height, such as a can
/// standing out over the front of a stand or a shelf over a row of machines: the eye goes down under it as the body
/// comes under its edge, without dropping all at once where the body's axis passes under the edge.
TEST_F(PlayerControllerTest, TheViewGoesDownUnderAnOverhangAsTheBodyComesUnderIt) {
    const Camera& camera = *player->playerCamera;
    const struct {
        const char* what;
        Vec3 center, size;
        bool crouched;
    } overhangs[] = {
        {"crouched, under a can", {0, 0.88f, 1.6f}, {0.8f, 0.42f, 0.56f}, true},
        {"standing, under a shelf", {0, 1.5f, 1.6f}, {2, 0.4f, 0.6f}, false},
    };
    for (const auto& [what, center, size, crouched] : overhangs) {
        SCOPED_TRACE(what);
        Entity* box = Block(center, size);
        box->SetLayer(18);
        const Collider& sight = *box->Get<BoxCollider>();
        StandAt({});
        if (crouched) Press("leftCtrl");
        RunFor(0.5f);
        Down("w");
        float nearest = 10, step = 0, lowest = 10;
        Vec3 last = Eye().Position();
        while (Feet().z < center.z) {
            RunFor(1.0f / 60);
            const float corner = CornerReach(camera);
            const Vec3 eye = Eye().Position();
            nearest = std::min(nearest, glm::distance(eye, sight.ClosestPoint(eye)) - corner);
            step = std::max(step, glm::distance(eye, last));
            lowest = std::min(lowest, eye.y);
            last = eye;
        }
        Up("w");
        if (crouched) Press("leftCtrl");
        EXPECT_GE(nearest, 0) << "the near plane's corners reach into the box";
        EXPECT_LT(step, 0.2f) << "the eye drops at the edge";
        EXPECT_LT(lowest, center.y - size.y / 2) << "the eye goes under the box";
        box->Destroy();
        RunFor(0.5f);
    }
}

/// Walking by a sign on its post, which keep only the view out, at the chest: the eye stands over the sign's top by
/// more than the near plane's reach and looks over it. It went down under the sign's end instead, the more once the
/// post no longer stood in the body's way, down to the knees in a frame as the body slid past the post.
TEST_F(PlayerControllerTest, TheViewLooksOverASignAtTheChestThatTheBodyWalksBy) {
    const Camera& camera = *player->playerCamera;
    for (const float post : {0.45f, 0.32f}) {
        SCOPED_TRACE(post);
        Entity* sign = Block({post, 1.08f, 1.6f}, {0.56f, 0.5f, 0.12f});
        sign->SetLayer(18);
        Entity* pole = Block({post, 0.5f, 1.63f}, {0.05f, 1, 0.05f});
        const Collider& sight = *sign->Get<BoxCollider>();
        StandAt({});
        RunFor(0.5f);
        Down("w");
        float nearest = 10, step = 0, lowest = 10;
        Vec3 last = Eye().Position();
        while (Feet().z < 2.6f) {
            RunFor(1.0f / 60);
            const float corner = CornerReach(camera);
            const Vec3 eye = Eye().Position();
            nearest = std::min(nearest, glm::distance(eye, sight.ClosestPoint(eye)) - corner);
            step = std::max(step, glm::distance(eye, last));
            lowest = std::min(lowest, eye.y - Feet().y);
            last = eye;
        }
        Up("w");
        EXPECT_GE(nearest, 0) << "the near plane's corners reach into the sign";
        EXPECT_LT(step, 0.2f) << "the eye leaps";
        EXPECT_GT(lowest, 1.4f) << "the eye goes down under the sign";
        sign->Destroy();
        pole->Destroy();
        RunFor(0.5f);
    }
}

/// A leaf that keeps only the view out swings into a leaning player, its face coming nearer to the body's axis than
/// the near plane's reach, where a cast from the axis no longer sees it: the eye must stay on the body's side of the
/// leaf and come back with it, not pass through it or leap along it.
TEST_F(PlayerControllerTest, TheViewStaysBeforeALeafThatSwingsIntoTheBody) {
    const Camera& camera = *player->playerCamera;
    for (const float angle : {90.0f, 60.0f, 40.0f}) {
        StandAt({});
        Entity* leaf = Block({0.7f, 1.2f, 0.3f}, {0.04f, 2.4f, 0.9f});
        leaf->SetLayer(18);
        leaf->SetRotation(glm::angleAxis(glm::radians(angle - 90.0f), kUp));
        const Collider& box = *leaf->Get<BoxCollider>();
        Down("x");
        RunFor(0.5f);
        float nearest = 10, step = 0;
        int through = 0;
        Vec3 last = Eye().Position();
        for (int frame = 0; frame < 120; ++frame) {
            leaf->SetPosition(leaf->Position() - Vec3(0.005f, 0, 0));
            RunFor(1.0f / 60);
            const Vec3 eye = Eye().Position(), axis(player->Position().x, eye.y, player->Position().z);
            const Vec3 across = leaf->Right();
            if (glm::dot(eye - leaf->Position(), across) * glm::dot(axis - leaf->Position(), across) < 0) ++through;
            const float corner = CornerReach(camera);
            nearest = std::min(nearest, glm::distance(eye, box.ClosestPoint(eye)) - corner);
            step = std::max(step, glm::distance(eye, last));
            last = eye;
        }
        Up("x");
        EXPECT_EQ(through, 0) << "at " << angle << " degrees: frames with the eye beyond the leaf";
        EXPECT_GE(nearest, 0) << "at " << angle << " degrees: the near plane's corners reach into the leaf";
        EXPECT_LT(step, 0.05f) << "at " << angle << " degrees: the eye leaps";
        leaf->Destroy();
        RunFor(0.5f);
    }
}

/// A thin leaf that keeps only the view out stands beside the body, nearer to its axis than the near plane's reach, and
/// turned from the way of a lean: the lean carries the eye past the leaf's middle, and the eye stays on the body's
/// side, going along the leaf. It went back to the body in a frame where the lean passed the middle.
TEST_F(PlayerControllerTest, TheViewGoesAlongALeafBesideTheBodyThatALeanCarriesItPast) {
    const Camera& camera = *player->playerCamera;
    for (const float angle : {0.0f, 30.0f, 45.0f}) {
        StandAt({});
        RunFor(0.5f);
        const float reach = CornerReach(camera) + 0.02f;
        const Vec3 across(std::cos(glm::radians(angle)), 0, -std::sin(glm::radians(angle)));
        const float middle = reach - 0.01f;
        Entity* leaf = Block(player->Position() + across * middle, {0.04f, 2.4f, 1.2f});
        leaf->SetLayer(18);
        leaf->SetRotation(glm::angleAxis(glm::radians(angle), kUp));
        const Collider& box = *leaf->Get<BoxCollider>();
        RunFor(0.2f);
        Down("x");
        float nearest = 10, step = 0, farthest = -10;
        int through = 0;
        Vec3 last = Eye().Position();
        for (int frame = 0; frame < 60; ++frame) {
            RunFor(1.0f / 60);
            const Vec3 eye = Eye().Position();
            if (glm::dot(eye - leaf->Position(), across) > 0) ++through;
            nearest = std::min(nearest, glm::distance(eye, box.ClosestPoint(eye)) - CornerReach(camera));
            step = std::max(step, glm::distance(eye, last));
            farthest = std::max(farthest, glm::dot(movement->leanPos * player->GetEntity()->Right(), across));
            last = eye;
        }
        Up("x");
        SCOPED_TRACE(angle);
        EXPECT_GT(farthest, middle) << "the lean stops short of the leaf's middle";
        EXPECT_EQ(through, 0) << "frames with the eye beyond the leaf";
        EXPECT_GE(nearest, 0) << "the near plane's corners reach into the leaf";
        EXPECT_LT(step, 0.05f) << "the eye leaps";
        leaf->Destroy();
        RunFor(0.5f);
    }
}

/// Running at full speed into a wall, a wall made of a mesh, a corner and a pillar that the body glances off: the body
/// arrives in steps of several centimetres a frame, and the near plane's corners must stay out of what it meets on
/// every frame.
TEST_F(PlayerControllerTest, TheViewStaysOutOfWhatTheBodyRunsIntoAtFullSpeed) {
    const Camera& camera = *player->playerCamera;
    const char* const wall = "{position: [0, 1.5, 3.5], scale: [30, 3, 0.2], model: box, MeshCollider: {}}";
    const struct {
        const char* what;
        std::vector<std::string> solids;
        float turn;
        const char* lean;
        float frame;
    } runs[] = {
        {"a wall", {}, 0, nullptr, 1.0f / 60},
        {"a wall at a slant", {}, 35, nullptr, 1.0f / 60},
        {"a wall nearly along it", {}, 70, nullptr, 1.0f / 60},
        {"a wall, leaning left", {}, 0, "z", 1.0f / 60},
        {"a wall at a slant, leaning right", {}, 35, "x", 1.0f / 60},
        {"a wall at 20 frames a second", {}, 50, nullptr, 1.0f / 20},
        {"a mesh wall", {wall}, 0, nullptr, 1.0f / 60},
        {"a mesh wall at a slant", {wall}, 40, nullptr, 1.0f / 60},
        {"a mesh wall at 20 frames a second", {wall}, 20, nullptr, 1.0f / 20},
        {"a corner",
         {"{position: [0, 1.5, 3.5], rotation: [0, 45, 0], BoxCollider: {size: [8, 3, 0.2]}}",
          "{position: [0, 1.5, 3.5], rotation: [0, -45, 0], BoxCollider: {size: [8, 3, 0.2]}}"},
         0,
         nullptr,
         1.0f / 60},
        {"a pillar glanced off",
         {"{position: [0.3, 1.5, 3.5], BoxCollider: {size: [0.3, 3, 0.3]}}"},
         0,
         nullptr,
         1.0f / 60},
        {"a round pillar glanced off",
         {"{position: [-0.25, 1.5, 3.5], CapsuleCollider: {radius: 0.15, height: 4}}"},
         0,
         nullptr,
         1.0f / 60},
    };
    for (const auto& [what, solids, turn, lean, frame] : runs) {
        SCOPED_TRACE(what);
        std::vector<Entity*> made;
        if (solids.empty()) made.push_back(Block({0, 1.5f, 3.5f}, {30, 3, 0.2f}));
        for (const std::string& solid : solids) made.push_back(Spawn(solid));
        StandAt({});
        player->Teleport(player->Position(), glm::angleAxis(glm::radians(turn), kUp));
        RunFor(0.2f);
        Down("leftShift");
        Down("w");
        if (lean) Down(lean);
        float nearest = 10, fastest = 0, closest = 10;
        for (float t = 0; t < 2.5f; t += frame) {
            fastest = std::max(fastest, glm::length(Flat(movement->Velocity())));
            RunFor(frame);
            const float corner = CornerReach(camera);
            const Vec3 eye = Eye().Position(), body = player->Position();
            for (const Entity* each : made) {
                const Collider& solid = *each->Get<Collider>();
                nearest = std::min(nearest, glm::distance(eye, solid.ClosestPoint(eye)) - corner);
                closest = std::min(closest, glm::distance(body, solid.ClosestPoint(body)));
            }
        }
        if (lean) Up(lean);
        Up("w");
        Up("leftShift");
        EXPECT_GE(nearest, 0) << "the near plane's corners reach into it";
        EXPECT_GT(fastest, movement->sprintSpeed * 0.9f) << "the body reaches full speed";
        EXPECT_LT(closest, movement->capsule->Radius() + 0.05f) << "the body meets it";
        for (Entity* entity : made) entity->Destroy();
        RunFor(0.5f);
    }
}

TEST_F(PlayerControllerTest, SwimsDivesAndClimbsOutByTheLadder) {
    Block({0, -2.7f, 25}, {20, 1, 10});
    Spawn("{layer: 4, position: [0, -1.25, 25], BoxCollider: {size: [20, 2, 10], isTrigger: true}}");
    Spawn("{use: player/controller/ladder, position: [0, 0, 20]}");
    StandAt({0, 0, 19});
    Down("w");
    ASSERT_TRUE(RunUntil([&] { return movement->Swimming(); }, 2));
    Up("w");
    driver.Hold(KeyNamed("leftCtrl"), 1);
    EXPECT_TRUE(movement->BelowWater());
    driver.Hold(KeyNamed("space"), 2.5f);
    RunFor(1);
    EXPECT_TRUE(movement->Swimming());
    EXPECT_FALSE(movement->BelowWater());

    player->smoothLook->SetRotation(0, 180);
    Down("w");
    ASSERT_TRUE(RunUntil([&] { return movement->HoverClimbable(); }, 5));
    driver.Hold(KeyNamed("e"), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !movement->Climbing(); }, 3));
    Up("w");
    RunFor(0.5f);
    EXPECT_FALSE(movement->InWater());
    EXPECT_NEAR(Feet().y, 0, 0.02f);
    EXPECT_LT(Feet().z, 20);
}

TEST_F(PlayerControllerTest, TheViewFollowsTheMouseWithinItsLimitsAndTheBodyFollowsTheView) {
    const auto move = [&](Vec2 pixels) {
        driver.Send(MouseMoveEvent{.delta = pixels});
        RunFor(0.1f);
    };
    move({100, 50});
    EXPECT_TRUE(Near(Eye().Euler(), {350, 20, 0}, 0.05f) || Near(Eye().Euler(), {350, 20, 360}, 0.05f));
    EXPECT_NEAR(player->GetEntity()->Euler().y, 20, 0.05f);
    move({0, -800});
    EXPECT_NEAR(Angle(Eye().Forward(), -kUp), 1, 0.1f);

    player->smoothLook->SetRotation(0, 350);
    player->smoothLook->LookAt(Eye().Position() + AngleAxis(10, kUp) * kForward, 0.5f, 0.1f);
    RunFor(0.35f);
    EXPECT_GT(Eye().Forward().z, 0.98f) << "the short way round";
    RunFor(0.5f);
    EXPECT_NEAR(Eye().Euler().y, 10, 0.1f);

    Player::SetControl(false, false);
    Player::SetControl(false, false);
    Player::SetControl(true, false);
    move({100, 0});
    EXPECT_NEAR(Eye().Euler().y, 10, 0.1f);
    Player::SetControl(true, false);
    EXPECT_TRUE(Player::CanControl());
}

TEST_F(PlayerControllerTest, TheCameraGlidesAndSwaysGentlyAtAnyFrameRate) {
    Down("w");
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        StandAt({0, 0, -20});
        RunFor(1.5f);
        Bounds sway{Eye().Position(), Eye().Position()};
        for (float elapsed = 0; elapsed < 1; elapsed += 1 / rate) {
            const float before = Eye().Position().z;
            Loop().Step(1 / rate);
            sway.Include(Eye().Position());
            if (elapsed > 0.2f) ASSERT_NEAR((Eye().Position().z - before) * rate, movement->walkSpeed, 0.12f);
            ASSERT_LT(Angle(Eye().Forward(), kForward), 0.3f);
        }
        EXPECT_NEAR(sway.Size().y, 0.024f, 0.01f);
    }
}

TEST_F(PlayerControllerTest, SticksWalkAndTurnByTheirDeflection) {
    driver.Send(PadAxisEvent{PadAxis::LeftY, 0.6f});
    const float speed = Speed();
    EXPECT_GT(speed, 1);
    EXPECT_LT(speed, movement->walkSpeed * 0.7f);
    driver.Send(PadAxisEvent{PadAxis::LeftY, 0});
    driver.Send(PadAxisEvent{PadAxis::RightX, 1});
    RunFor(0.5f);
    EXPECT_NEAR(Eye().Euler().y, 90, 20);
}

TEST_F(PlayerControllerTest, DashesOnceAndRidesMovingGround) {
    Down("w");
    RunFor(0.5f);
    const float start = Feet().z;
    driver.Hold(KeyNamed("v"), 1);
    EXPECT_NEAR(Feet().z - start, movement->walkSpeed + movement->dashSpeed * movement->dashTime / 2, 0.4f);
    Up("w");

    Entity* cart = Spawn("{position: [10, 0.5, 0], Rigidbody: {isKinematic: true}, BoxCollider: {size: [2, 1, 2]}}");
    StandAt({10, 1, 0});
    TweenValue(cart, cart->Position(), Vec3(14, 0.5f, 0), 2, [cart](Vec3 at) { cart->SetPosition(at); });
    driver.Wait(2.2f);
    EXPECT_TRUE(Near(Feet(), {14, 1, 0}, 0.3f));
}

struct Switch final : Component {
    void Describe(Fields& fields) override {
        fields.Operation("Interact", [this] { ++uses; });
        fields.Operation("Hover", [this] { ++hovers; });
    }

    int uses = 0;
    int hovers = 0;
};

TEST_F(PlayerControllerTest, ASwitchThatIsJustMissedStillAnswers) {
    Switch* button =
        Spawn("{position: [0.08, 1.62, 1], BoxCollider: {size: 0.1}, InteractReceiver: {}}")->Add<Switch>();
    Step(5);
    EXPECT_GE(button->hovers, 4);
    Press("e");
    Step(20);
    EXPECT_EQ(button->uses, 1);
}

TEST_F(PlayerControllerTest, FootstepsFollowTheTextureUnderfoot) {
    Spawn("SurfaceManager: {registeredTextures: [{surfaceIndex: 3, textures: effects/pictures/puff}]}");
    Spawn(R"({position: [5, 0, 0], scale: [2, 0.1, 2], model: box, MeshCollider: {},
              MeshRenderer: {slots: {0: {texture: effects/pictures/puff}}}})");
    EXPECT_EQ(player->footsteps->ChooseClip()->Name(), "Step Paving");
    StandAt({5, 0.05f, 0});
    EXPECT_EQ(player->footsteps->ChooseClip()->Name(), "Step Grass");
}

/// Counts the footsteps that are sounded.
class Ears final : public AudioDevice {
public:
    std::unique_ptr<AudioChannel> Open(const AudioClip& clip, float) override {
        if (clip.Name().starts_with("Step ")) ++steps;
        return std::make_unique<Channel>();
    }

    int steps = 0;

private:
    struct Channel final : AudioChannel {
        void Update(const ChannelMix&) override {}
    };
};

TEST_F(PlayerControllerTest, StepsKeepThePaceOfTheGaitWhicheverWayItGoes) {
    auto device = std::make_unique<Ears>();
    const Ears& ears = *device;
    Service<AudioSystem>().UseDevice(std::move(device));
    const float stride = 1.7f; // the player's walking stride
    for (const char* key : {"w", "s"}) {
        SCOPED_TRACE(key);
        StandAt({});
        Down(key);
        RunFor(0.5f);
        const int before = ears.steps;
        RunFor(3);
        EXPECT_NEAR(ears.steps - before, 3 * movement->walkSpeed / stride, 1);
        Up(key);
    }
}

TEST_F(PlayerControllerTest, ARagdollStandsUntilItIsPushedOver) {
    Entity* dummy = Spawn(R"(
position: [0, 1, 3]
RagdollController: {ragdollCollider: Torso, ragdollRigid: Torso, bodyRigid: Torso}
children: [{name: Torso, Rigidbody: {}, BoxCollider: {size: 0.4}}]
)");
    RunFor(0.3f);
    EXPECT_TRUE(Near(dummy->Child(0)->Position(), {0, 1, 3}));
    EXPECT_FALSE(Raycast({0, 1, 1}, kForward));
    dummy->Get<RagdollController>()->SetRagdoll(true, player->GetEntity(), 40);
    RunFor(1.5f);
    EXPECT_LT(dummy->Child(0)->Position().y, 0.3f);
    EXPECT_GT(dummy->Child(0)->Position().z, 3.8f);
}

} // namespace
} // namespace quellora
