/*
 * Tests the parts of rendering that can be checked without looking at a drawn picture: draw lists,
 * camera mathematics, hiding, the choice of levels and lamps, particles, outlines and textures. A
 * camera's MakeView() gives the View that the occlusion buffer, the draw queue and the lighting
 * work from, so several tests build one and read what was gathered for it. Queues are built afresh
 * for each question, so that changes made between two of them show.
 */
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/render/frame/lighting.h"
#include "engine/render/frame/occlusion_buffer.h"
#include "engine/render/outline.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using RenderComponentsTest = EngineTest;

TEST_F(RenderComponentsTest, ACopyOfADrawListKeepsItsTrianglesWhateverTheOriginalGoesOnToDo) {
    const auto quad = [](float x) {
        DrawList list;
        list.AddQuad({{{{x, 0, 0}}, {{x, 1, 0}}, {{x + 1, 1, 0}}, {{x + 1, 0, 0}}}});
        return list;
    };
    // Reads positions through the indices, so a change to either the vertices or the indices
    // shows.
    const auto corners = [](const DrawList& list) {
        std::vector<float> xs;
        for (const uint32_t index : list.Indices()) xs.push_back(list.Vertices()[index].position.x);
        return xs;
    };
    const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
        {"added to",
         [&](DrawList& list) {
             list.AddTriangles(quad(5).Vertices(), std::array<uint32_t, 3>{0, 1, 2});
         }},
        {"appended to", [&](DrawList& list) { list.Append(quad(7)); }},
        {"appended to itself", [&](DrawList& list) { list.Append(DrawList(list)); }},
        {"cleared and painted anew",
         [&](DrawList& list) {
             list.Clear();
             list.Append(quad(9));
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        DrawList original = quad(2);
        const DrawList copy = original;
        const std::vector<float> before = corners(copy);
        change(original);
        EXPECT_NE(corners(original), before) << "the original changed";
        EXPECT_EQ(corners(copy), before) << "and the copy did not";
        EXPECT_EQ(copy.Batches().size(), 1u);
        EXPECT_EQ(copy.Batches().front().indexCount, 6u);
    }
}

TEST_F(RenderComponentsTest, ScreenPointsAgreeWithRaysAndWithWhatIsDrawn) {
    for (const char* lens : {"{fieldOfView: 50}", "{orthographic: true}", "{viewport: [0, 0.125, 1, 0.75]}"}) {
        const auto* camera =
            Spawn(fmt::format("{{position: [1, 2, 3], rotation: [0, 90, 0], Camera: {}}}", lens))->Get<Camera>();
        // The camera looks along +x from x = 1, so this point is 5 m straight ahead and lands in
        // the middle of a 1280 x 720 screen. The third lens leaves an eighth free at top and
        // bottom, which keeps the same middle.
        EXPECT_TRUE(Near(camera->WorldToScreenPoint({6, 2, 3}), {640, 360, 5})) << lens;
        EXPECT_LT(camera->WorldToScreenPoint({-6, 2, 3}).z, 0) << lens;

        // This is 6 m ahead, 1 m up and 2 m to the right, as right is towards -z when looking
        // along +x.
        const Vec3 upperRight(7, 3, 1);
        const Vec3 onScreen = camera->WorldToScreenPoint(upperRight);
        EXPECT_TRUE(onScreen.x > 640 && onScreen.y > 360) << lens;
        const Ray ray = camera->ScreenPointToRay(onScreen);
        EXPECT_TRUE(Near(ray.At(glm::distance(ray.origin, upperRight)), upperRight)) << lens;
        const Vec4 clip = camera->MakeView(camera->Aspect()).viewProjection * Vec4(upperRight, 1);
        EXPECT_TRUE(Near(Vec3(Vec2(clip) / clip.w * 0.5f + 0.5f, 6), camera->WorldToViewportPoint(upperRight))) << lens;
    }
}

TEST_F(RenderComponentsTest, AnOccluderHidesOnlyWhatLiesWhollyBehindItsFront) {
    // Two walls of 4 x 4 m at z = 5, with a gap of 1 m between them, and one beside the eye that passes the near plane.
    Spawn("{Occluder: {model: quad}, position: [-2.5, 0, 5], scale: 4}");
    Entity* right = Spawn("{Occluder: {model: quad}, position: [2.5, 0, 5], scale: 4}");
    Entity* side = Spawn("{Occluder: {model: quad}, position: [5, 0, 0], rotation: [0, 90, 0], scale: 9}");
    Entity* eye = Spawn("Camera: {fieldOfView: 90}");
    OcclusionBuffer occlusion;
    occlusion.Draw(eye->Get<Camera>()->MakeView(2));
    // Worked back to the walls' depth of 5, the first box ends 4.5 * 5 / 7.5 = 3 m to the right,
    // within the wall's 0.5 to 4.5, while the one peeping over reaches up to 3.5 * 5 / 7.5 = 2.33
    // m, above the wall's 2.
    const std::tuple<const char*, Vec3, Vec3, bool> cases[] = {
        {"behind", {4, 0, 8}, Vec3(1), true},
        {"behind the side wall", {9, 0, 6}, Vec3(1), true},
        {"in front", {2, 0, 4}, Vec3(1), false},
        {"flat on it", {2, 0, 5}, {1, 1, 0}, false},
        {"through the gap", {0, 0, 20}, Vec3(0.2f), false},
        {"wider than the gap", {0, 0, 8}, {6, 1, 1}, false},
        {"peeping over", {4, 3, 8}, Vec3(1), false},
        {"round the eye", {0, 0, 0}, Vec3(1), false},
    };
    for (const auto& [name, middle, size, isHidden] : cases) {
        EXPECT_EQ(occlusion.Hides(Bounds::Around(middle, size)), isHidden) << name;
    }

    eye->SetPose({2.5f, 0, 10}, FromEuler({0, 180, 0}));
    occlusion.Draw(eye->Get<Camera>()->MakeView(2));
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({2.5f, 0, 2}, Vec3(1)))) << "from its back";

    // Seen again from where it was first, the picture follows the walls that move or go.
    eye->SetPose(Vec3(0), Quat(1, 0, 0, 0));
    // The same buffer is drawn into each time, so Draw() has to replace what the last call left,
    // even where the view itself has not changed since.
    occlusion.Draw(eye->Get<Camera>()->MakeView(2));
    EXPECT_TRUE(occlusion.Hides(Bounds::Around({4, 0, 8}, Vec3(1))));
    right->SetPosition({2.5f, 10, 5});
    occlusion.Draw(eye->Get<Camera>()->MakeView(2));
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({4, 0, 8}, Vec3(1)))) << "the wall moved";
    EXPECT_TRUE(occlusion.Hides(Bounds::Around({9, 0, 6}, Vec3(1))));
    side->SetActive(false);
    occlusion.Draw(eye->Get<Camera>()->MakeView(2));
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({9, 0, 6}, Vec3(1)))) << "the side wall went";
}

TEST_F(RenderComponentsTest, ALodGroupShowsOneLevelByItsSizeOnScreen) {
    Spawn(R"(
        LodGroup: {levels: [{screenHeight: 0.1, entities: Fine}, {screenHeight: 0.02, entities: Coarse}]}
        children: [{name: Fine, model: sphere}, {name: Coarse, model: box}])");
    Entity* eye = Spawn("Camera: {fieldOfView: 90}");
    // A model 1 m high takes 1 / (2 * distance) of the screen at 90 degrees: 0.125 at 4 m is above
    // 0.1 and shows the sphere, 0.083 at 6 m shows the box with its 12 triangles, and 0.019 at 26
    // m is below 0.02 and shows nothing.
    for (const auto& [distance, triangles] : {std::pair{4, 256}, {6, 12}, {26, 0}}) {
        eye->SetPosition(Vec3(0, 0, -distance));
        DrawQueue queue(eye->Get<Camera>()->MakeView(1), 1);
        OcclusionBuffer occlusion;
        queue.AddWorld(occlusion);
        int drawn = 0;
        for (const MeshDraw& draw : queue.meshes) drawn += draw.mesh->TriangleCount();
        EXPECT_EQ(drawn, triangles) << distance;
    }
}

TEST_F(RenderComponentsTest, AViewShowsWhatStandsOnItsLayersAsItsEntityChangesLayer) {
    Entity* thing = Spawn("{model: box, position: [0, 0, 5]}");
    View view = Spawn("Camera: {fieldOfView: 90}")->Get<Camera>()->MakeView(1);
    view.layers = LayerMask::Of(7);
    const auto isShown = [&] {
        DrawQueue queue(view, 1);
        OcclusionBuffer occlusion;
        queue.AddWorld(occlusion);
        return !queue.meshes.empty();
    };
    EXPECT_FALSE(isShown());
    thing->SetLayer(7);
    EXPECT_TRUE(isShown()) << "moved onto the view's layer";
    thing->SetLayer(2);
    EXPECT_FALSE(isShown()) << "moved off it";
    thing->SetActive(false);
    // The layer changes while the thing is not drawn, so the new one must count once it is
    // switched on.
    thing->SetLayer(7);
    thing->SetActive(true);
    EXPECT_TRUE(isShown()) << "moved while switched off";
}

TEST_F(RenderComponentsTest, ManySwitchedOffLeaveTheRestInTheirOrderAndOnTheirLayers) {
    View view = Spawn("Camera: {fieldOfView: 90}")->Get<Camera>()->MakeView(1);
    view.layers = LayerMask::Of(7);
    std::vector<Entity*> things;
    for (int i = 0; i < 400; ++i)
        things.push_back(Spawn(fmt::format("{{model: box, layer: 7, position: [{}, 0, 50]}}", (i % 40) - 20)));
    const auto shownAt = [&] {
        DrawQueue queue(view, 1);
        OcclusionBuffer occlusion;
        queue.AddWorld(occlusion);
        std::vector<float> xs;
        for (const MeshDraw& draw : queue.meshes) xs.push_back(draw.world[3].x);
        return xs;
    };
    // Three in four go, enough to close up the list; a few of the rest change layer after it.
    std::vector<float> expected;
    // Of 400 things 300 go and 100 stay. Of those, the 25 whose index divides by 16 move to layer
    // 2, which leaves 75 to be shown in the order they were spawned.
    for (std::size_t i = 0; i < things.size(); ++i) {
        if (i % 4 != 0) things[i]->SetActive(false);
    }
    for (std::size_t i = 0; i < things.size(); i += 4) {
        if (i % 16 == 0)
            things[i]->SetLayer(2);
        else
            expected.push_back(things[i]->Position().x);
    }
    EXPECT_EQ(shownAt(), expected);
    // Thing 0 only changed its layer and so kept its place at the front; thing 1 was switched off,
    // lost its place and joins at the end.
    things[0]->SetLayer(7);
    things[1]->SetActive(true);
    expected.insert(expected.begin(), things[0]->Position().x);
    expected.push_back(things[1]->Position().x);
    EXPECT_EQ(shownAt(), expected) << "back on the layer, and switched on again last";
}

TEST_F(RenderComponentsTest, AThingTakesTheLampsThatReachItAndOfManyThoseThatMatterMost) {
    // Alike lamps matter by their distance from the eye, here at the origin: from 10 m down to 4 m.
    const std::vector<Vec3> fine = {{0, 0, 10}, {0, 0, 9}, {0, 0, 8}, {0, 0, 7},
                                    {0, 0, 5},  {0, 0, 4}, {0, 0, 6}, {3, 0, 4}};
    for (const Vec3& place : fine)
        Spawn(fmt::format("{{position: [{}, {}, {}], Light: {{range: 2}}}}", place.x, place.y, place.z));
    Spawn("{position: [1, 0, 8], Light: {range: 2, coarse: true}}");
    Spawn("{position: [-1, 0, 8], Light: {range: 2, coarse: true}}");
    const Lighting lighting(Spawn("Camera: {fieldOfView: 90}")->Get<Camera>()->MakeView(1));
    const auto placesOf = [](const LampList& list) {
        std::vector<Vec3> places;
        for (const Lamp& lamp : list.Lamps()) places.push_back(lamp.position);
        return places;
    };

    // A few keep their order, and each kind is chosen apart.
    LampList lamps, coarse;
    // The box spans z = 9 to 10. The lamps at 10, 9 and 8 reach it, and the one at 7, exactly its
    // range of 2 away, does not.
    lighting.LampsFor(Bounds::Around({0, 0, 9.5f}, Vec3(1)), lamps, coarse);
    EXPECT_EQ(placesOf(lamps), (std::vector<Vec3>{{0, 0, 10}, {0, 0, 9}, {0, 0, 8}}));
    EXPECT_EQ(placesOf(coarse), (std::vector<Vec3>{{1, 0, 8}, {-1, 0, 8}}));

    // Of more than fit, the nearest to the eye come first, and the earlier of two as near.
    lighting.LampsFor(Bounds::Around({0, 0, 7}, Vec3(8)), lamps, coarse);
    // Eight lamps reach this box and six fit, so those at 9 and 10 m are dropped. The lamp at 3,
    // 0, 4 is 5 m from the eye, as far as the one at 0, 0, 5, and follows it because it was
    // spawned later.
    EXPECT_EQ(placesOf(lamps), (std::vector<Vec3>{{0, 0, 4}, {0, 0, 5}, {3, 0, 4}, {0, 0, 6}, {0, 0, 7}, {0, 0, 8}}));
    EXPECT_EQ(coarse.count, 2);

    // The lists are used again, so an empty result must also clear what the last call put there.
    lighting.LampsFor(Bounds::Around({0, 0, 30}, Vec3(1)), lamps, coarse);
    EXPECT_EQ(lamps.count + coarse.count, 0);
}

TEST_F(RenderComponentsTest, AnEffectGoesOnlyWhenItsLastSystemHasRunOut) {
    const Ref<Entity> effect = Spawn(R"(
        ParticleSystem: {loop: false, duration: 0.1, rate: 0, burst: 5, lifetime: 0.3, stopAction: Destroy}
        children: [{name: Smoke, ParticleSystem: {loop: false, duration: 0.1, rate: 0, burst: 1, lifetime: 1}}])");
    Step();
    EXPECT_EQ(effect->Get<ParticleSystem>()->ParticleCount(), 5);
    // The effect's own particles end after 0.3 s, but the smoke lasts 1 s. So the entity is still
    // there after 0.8 s, though its own system has stopped, and is gone after 1.2 s, when the Ref
    // turns empty.
    RunFor(0.8f);
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->Get<ParticleSystem>()->IsPlaying());
    RunFor(0.4f);
    EXPECT_FALSE(effect);
}

TEST_F(RenderComponentsTest, StoppedParticlesLiveOnAndLeaveTheGamesRandomDrawsAlone) {
    // A copy taken before the system is spawned. If the particles drew from the shared source, its
    // next value would no longer match the copy's.
    RandomSource untouched = Random();
    auto* system = Spawn("ParticleSystem: {rate: 20, lifetime: 2}")->Get<ParticleSystem>();
    RunFor(1);
    system->Stop();
    RunFor(0.5f);
    EXPECT_NEAR(system->ParticleCount(), 20, 1);
    EXPECT_EQ(Random().Value(), untouched.Value());
}

TEST_F(RenderComponentsTest, FadingAnOutlineBackInCancelsItsSwitchingOff) {
    auto* outline = Spawn("Outline: {}")->Get<Outline>();
    outline->FadeOutline(false);
    Step(2);
    // The first fade is still under way and would end by disabling the outline; turning back has
    // to drop that end too.
    outline->FadeOutline(true);
    RunFor(0.3f);
    EXPECT_TRUE(outline->IsEnabled());
    EXPECT_EQ(outline->color.a, 1);
    outline->FadeOutline(false);
    RunFor(0.3f);
    EXPECT_FALSE(outline->IsEnabled());
}

TEST_F(RenderComponentsTest, PaintingIsClippedAndSurvivesPngTheRightWayUp) {
    const TexturePtr texture = Texture::Create(Bitmap(3, 2));
    // Of the 2 x 2 block placed at 2, -1 only one pixel lies inside, at 2, 0, and the x = 3
    // painted next is one past the edge. A picture that came back upside down would have that
    // pixel in row 1.
    texture->Write(2, -1, Bitmap(2, 2, Pixel(1, 2, 3, 4)));
    texture->SetPixel(3, 0, Color::White());
    Bitmap expected(3, 2);
    expected.At(2, 0) = Pixel(1, 2, 3, 4);
    EXPECT_EQ(Texture::FromEncoded(texture->Pixels().EncodePng(), "copy")->Pixels().pixels, expected.pixels);
}

} // namespace
} // namespace quellora
