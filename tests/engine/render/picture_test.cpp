/*
 * Draws small scenes into an offscreen window of 96 x 96 pixels and compares what comes back,
 * either pixel by pixel with known colours or as a whole with an earlier capture. At() turns a
 * point in the world into the pixel that shows it. Each reading captures a new frame, so reading
 * also moves the renderer on: what stands still gets merged after some frames, and Settle() brings
 * that about on purpose. Several tests therefore look both before and after merging.
 */
#include "engine/geometry/mesh.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "support/engine_test.h"

#include <set>

namespace quellora {
namespace {

// At 90 degrees the view reaches as far to each side as it is deep, so 48 pixels stand for z
// metres: 9.6 pixels a metre at z = 5, where x = 2 falls on 48 + 19.2, floored to pixel 67.
constexpr int kSize = 96;
const Pixel kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

/// Draws for real, through a camera at the origin that sees ten metres square at five metres.
class PictureTest : public EngineTest {
protected:
    // The window is a member, so it is there before this body attaches the graphics.
    PictureTest() {
        Service<Screen>().SetSize({kSize, kSize});
        Service<Graphics>().Attach();
        AddContent("flat.asset", "{type: Material, unlit: true}");
        camera = Spawn("Camera: {fieldOfView: 90, clear: Color}")->Get<Camera>();
    }
    // The body runs before the members go, so the graphics detach while the window still exists.
    ~PictureTest() override { Service<Graphics>().Detach(); }

    // The tint is quoted because a bare # would begin a comment in YAML. The material is unlit, so
    // a red box reads exactly kRed whatever light there is.
    static Entity* Box(std::string_view color, std::string_view more) {
        return Spawn(fmt::format("{{model: box, MeshRenderer: {{material: flat, tint: '{}'}}, {}}}", color, more));
    }
    /// Enough frames for what stands still to be merged.
    static void Settle() {
        for (int frame = 0; frame < 4; ++frame) Service<Graphics>().CaptureScreen();
    }
    // Captures a frame for each call, so Stats() afterwards describes that frame. What is read is
    // whatever covers the pixel, which may stand in front of the point.
    Pixel At(Vec3 point) const {
        const Vec3 onScreen = camera->WorldToScreenPoint(point);
        return Service<Graphics>().CaptureScreen().At(FloorToInt(onScreen.x), FloorToInt(onScreen.y));
    }

    Window window{{.size = {kSize, kSize}, .offscreen = true}};
    Camera* camera = nullptr;
};

TEST_F(PictureTest, MergedThingsLookTheSameAndStillFollowEveryChange) {
    std::vector<Entity*> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(Box("#FF0000", fmt::format("position: [2, {}, 5]", i * 1.5f - 3)));
    // Mirroring turns the winding of the triangles round. Merged without regard to that, the box
    // could show its far faces, smaller on screen, instead of its near ones.
    boxes[4]->SetLocalScale({-1, 1, 1});
    const Bitmap apart = Service<Graphics>().CaptureScreen();
    EXPECT_EQ(Service<Graphics>().Stats().draws, 5);
    Settle();
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == apart.pixels);
    EXPECT_EQ(Service<Graphics>().Stats().draws, 1);

    boxes[0]->SetActive(false);
    EXPECT_EQ(At({2, -3, 5}), kBlack) << "the others are still merged, and it is no longer among them";
    // Boxes 1 and 3 cross to the left, box 2 turns green where it stands, and box 4 at y = 3 is
    // left alone to show that the rest goes on being drawn.
    boxes[1]->SetPosition({-2, 0, 5});
    boxes[2]->Get<MeshRenderer>()->SetTint({0, 1, 0});
    boxes[3]->SetPosition({-2, 3, 5});
    EXPECT_EQ(At({2, -3, 5}), kBlack);
    EXPECT_EQ(At({2, -1.5f, 5}), kBlack);
    EXPECT_EQ(At({-2, 0, 5}), kRed);
    EXPECT_EQ(At({2, 0, 5}), kGreen);
    EXPECT_EQ(At({2, 3, 5}), kRed);
}

/// A band 2 m high along x at z = 0, facing -z, of 100 narrow quads.
MeshPtr Band(float from, float to) {
    constexpr int kQuads = 100;
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= kQuads; ++i) {
        const float x = from + (to - from) * static_cast<float>(i) / kQuads;
        mesh->positions.insert(mesh->positions.end(), {{x, -1, 0}, {x, 1, 0}});
    }
    for (uint32_t i = 0; i < kQuads; ++i) {
        // Quad 0 takes vertices 0 to 3 as the triangles 0, 1, 2 and 1, 3, 2, both clockwise seen
        // from -z, which is the side the band faces.
        const uint32_t low = 2 * i, high = low + 1, nextLow = low + 2, nextHigh = low + 3;
        mesh->indices.insert(mesh->indices.end(), {low, high, nextLow, high, nextHigh, nextLow});
    }
    mesh->Finish();
    return mesh;
}

TEST_F(PictureTest, ALargeMeshDrawsOnlyWhatTheViewShowsOfItAndFollowsWhatHidesIt) {
    // The view reaches from x = -5 to 5 at the band, and an occluder, which draws nothing, stands before its middle.
    Entity* occluder = Spawn("{Occluder: {model: quad}, position: [0, 0, 4], scale: 3.4}");
    // At z = 4 the occluder reaches 1.7 m to each side, which hides x = -2.125 to 2.125 at the
    // band's depth. Whatever part of the band is left out behind it shows as black.
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        // From x = -3 to 9 in the world, either way.
        Entity* band = Box("#FF0000", "position: [0, 0, 5]");
        band->SetLocalScale({mirrored ? -1 : 1, 1, 1});
        // Scaled by -1, the mesh from -9 to 3 lies from 9 down to -3, so both passes ask about the
        // same places while the winding is reversed.
        band->Get<MeshRenderer>()->SetMesh(mirrored ? Band(-9, 3) : Band(-3, 9));
        occluder->SetPosition({0, 0, 4});
        EXPECT_EQ(At({-0.8f, 0, 5}), kBlack) << "drawn by itself, before it is merged";
        EXPECT_EQ(At({2.8f, 0, 5}), kRed);
        Settle();
        EXPECT_EQ(At({-0.8f, 0, 5}), kBlack);
        EXPECT_EQ(At({0.6f, 0, 5}), kBlack);
        for (const float x : {-2.8f, 2.8f, 4.6f}) EXPECT_EQ(At({x, 0, 5}), kRed) << x;
        // A quad is 12 / 100 = 0.12 m wide, so the 4 m beyond the view's right edge hold 33 of
        // them. The bound asks for more than 24 quads, or 48 triangles, to be left out.
        EXPECT_LT(Service<Graphics>().Stats().triangles, 200 - 2 * 24) << "a part is out of view, and two behind";
        EXPECT_EQ(Service<Graphics>().Stats().draws, 1);

        occluder->SetPosition({0, 5, 4});
        EXPECT_EQ(At({-0.8f, 0, 5}), kRed) << "the occluder moved away";
        EXPECT_EQ(At({0.6f, 0, 5}), kRed);
        // Moved to x = -9 to 3, its patches go with it.
        band->SetPosition({-6, 0, 5});
        for (const float x : {-4.6f, 2.8f}) EXPECT_EQ(At({x, 0, 5}), kRed) << "moved, " << x;
        EXPECT_EQ(At({4.6f, 0, 5}), kBlack) << "moved";
        band->SetPosition({0, 0, 5});

        // Now from x = -9 to 3; a changed thing is merged again only after some time.
        band->Get<MeshRenderer>()->SetMesh(mirrored ? Band(-3, 9) : Band(-9, 3));
        for (int frame = 0; frame < 200; ++frame) Service<Graphics>().CaptureScreen();
        EXPECT_EQ(Service<Graphics>().Stats().draws, 1);
        for (const float x : {-4.6f, -0.8f, 2.8f}) EXPECT_EQ(At({x, 0, 5}), kRed) << x;
        EXPECT_EQ(At({4.6f, 0, 5}), kBlack);
        band->SetActive(false);
    }
}

TEST_F(PictureTest, ShadowsFollowTheirCasterAndTheQualitySetting) {
    Spawn("{rotation: [90, 0, 0], Light: {type: Directional}}");
    Spawn("{model: plane, position: [0, -2, 5], scale: 20, MeshRenderer: {tint: '#808080'}}");
    Entity* roof = Box("#FF0000", "position: [-2, 8, 5], scale: 2");
    // The roof is 2 m wide, so its shade covers z = 4 to 6 and the floor at z = 3 stays lit. The
    // roof itself is out of sight: its lowest far edge is 7 m up at a depth of 6 m, above a view
    // that rises one metre for each metre of depth.
    const auto isShaded = [&](float x) { return At({x, -2, 5}).r + 20 < At({x, -2, 3}).r; };
    Settle();
    EXPECT_TRUE(isShaded(-2));
    for (const float x : {2.0f, -2.0f}) {
        roof->SetPosition({x, 8, 5});
        // While the map stays put, what moves may cast a frame late.
        Service<Graphics>().CaptureScreen();
        EXPECT_TRUE(isShaded(x));
        EXPECT_FALSE(isShaded(-x));
    }
    // The roof's last stop in the loop was x = -2, so that is where its shade must go and come
    // back.
    const float shadowDistance = std::exchange(Service<QualitySettings>().shadowDistance, 0);
    EXPECT_FALSE(isShaded(-2));
    Service<QualitySettings>().shadowDistance = shadowDistance;
    EXPECT_TRUE(isShaded(-2));
}

TEST_F(PictureTest, WhatMovesBehindTheCameraStillCastsIntoSight) {
    // The sun shines forwards and down, so the box behind the camera shades the floor ahead at z 4.
    Spawn("{rotation: [45, 0, 0], Light: {type: Directional}}");
    Spawn("{model: plane, position: [0, -2, 5], scale: 20, MeshRenderer: {tint: '#808080'}}");
    // Falling at 45 degrees from y = 3 to the floor at y = -2 takes 5 m down and 5 m forwards,
    // from z = -1 to z = 4, which is where isShaded looks.
    Entity* caster = Box("#FF0000", "position: [0, 3, -1]");
    Settle();
    const auto isShaded = [&] { return At({0, -2, 4}).r + 20 < At({2.5f, -2, 4}).r; };
    EXPECT_TRUE(isShaded());
    caster->SetPosition({0.01f, 3, -1});
    // While the map stays put, what moves may cast a frame late.
    Service<Graphics>().CaptureScreen();
    EXPECT_TRUE(isShaded()) << "it still casts as it moves";
}

TEST_F(PictureTest, WhatTheSunCannotReachLooksAsTheShadowMapWouldShowIt) {
    // The sun shines from behind the camera and above. A slab over the floor casts, with an occluder within it; one
    // grey box stands wholly in its shade and one half out of it, and a third moves out in the sun.
    Spawn("{rotation: [60, 0, 0], Light: {type: Directional}}");
    Spawn("{model: plane, position: [0, -2, 5], scale: 20, MeshRenderer: {tint: '#808080'}}");
    Spawn("{model: box, position: [0, 1, 6], scale: [4, 0.2, 6], MeshRenderer: {tint: '#808080'}}");
    Entity* occluder = Spawn("{Occluder: {model: box}, position: [0, 1, 6], scale: [3.8, 0.1, 5.8]}");
    const std::string_view grey = "MeshRenderer: {tint: '#808080'}, scale: 0.8";
    // Merged with the floor it would share the floor's box, so it has a cell of its own.
    AddContent("apart.asset", "{type: Material, glowsAtNight: true}");
    // The sun falls 1.73 m for each metre it goes forwards, so over the 2.5 m down from the slab
    // the shade moves on by 1.44 m, to z = 4.44 up to 10.44. This box, from 5.6 to 6.4 in z and
    // from 0.1 to 0.9 in x, is well inside.
    Spawn("{model: box, position: [0.5, -1.5, 6], scale: 0.8, MeshRenderer: {material: apart, tint: '#808080'}}");
    Spawn(fmt::format("{{model: box, position: [2.2, -1.5, 6], {}}}", grey));
    Entity* mover = Spawn(fmt::format("{{model: box, {}}}", grey));
    // Ends with the mover at x = -2.7 after the same nine captures each time, so that two pictures
    // can be equal in every pixel and only the occluder differs between them.
    const auto picture = [&] {
        Settle();
        for (int step = 0; step < 4; ++step) {
            mover->SetPosition({-3 + 0.1f * static_cast<float>(step), -1, 3});
            Service<Graphics>().CaptureScreen();
        }
        return Service<Graphics>().CaptureScreen();
    };
    const Bitmap hidden = picture();
    EXPECT_LT(At({0.5f, -1.5f, 5.6f}).r + 20, At({2.45f, -1.5f, 5.6f}).r) << "in the shade, and half out of it";
    // Without the occluder every pixel asks the map.
    occluder->SetActive(false);
    EXPECT_TRUE(picture().pixels == hidden.pixels);
}

TEST_F(PictureTest, WhatIsBlendedTakesNoShadow) {
    // Glass under a roof looks as it does in the sun.
    AddContent("glass.asset", "{type: Material, blend: Transparent}");
    Spawn("{rotation: [90, 0, 0], Light: {type: Directional}}");
    Spawn("{model: plane, position: [0, -2, 5], scale: 20, MeshRenderer: {material: glass, tint: '#808080C0'}}");
    Box("#FF0000", "position: [-2, 8, 5], scale: 2");
    Settle();
    const int shaded = At({-2, -2, 5}).r;
    const int inTheSun = At({-2, -2, 3}).r;
    // Without this, two black pixels would pass the comparison below.
    EXPECT_GT(inTheSun, 40) << "the glass is lit";
    EXPECT_NEAR(shaded, inTheSun, 6);
}

TEST_F(PictureTest, ACutOutSurfaceCastsOnlyWhereItIsDrawn) {
    // A card high over the floor, see-through on its left half: the sun, straight above, shades only under its right.
    AddContent("cut.asset", "{type: Material, blend: Cutout, doubleSided: true}");
    Spawn("{rotation: [90, 0, 0], Light: {type: Directional}}");
    Spawn("{model: plane, position: [0, -2, 5], scale: 20, MeshRenderer: {tint: '#808080'}}");
    Bitmap halves(16, 16, Pixel(0, 0, 0, 0));
    // Fills columns 8 to 15 of each row. The card is 3 m wide, which puts the middles of its
    // halves at x = -0.75 and 0.75, the points looked at below.
    for (int y = 0; y < halves.height; ++y) std::fill_n(&halves.At(8, y), 8, kRed);
    const auto isShaded = [&](float x) { return At({x, -2, 5}).r + 20 < At({x, -2, 3}).r; };
    // Once as a thing just put down, and once merged with what stands still.
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged);
        Entity* card =
            Spawn("{model: quad, position: [0, 6, 5], rotation: [90, 0, 0], scale: 3, MeshRenderer: {material: cut}}");
        card->Get<MeshRenderer>()->SetTexture("_BaseMap", Texture::FromEncoded(halves.EncodePng(), "halves"));
        if (merged) Settle();
        Service<Graphics>().CaptureScreen();
        EXPECT_NE(isShaded(-0.75f), isShaded(0.75f)) << "only the drawn half casts";
        card->SetActive(false);
    }
}

TEST_F(PictureTest, RenderScaleAndMultisamplingShowInTheNextFrame) {
    // Turned by 30 degrees, the box has slanted edges. With one sample a pixel is either box or
    // background, so its red is 255 or 0 and nothing between.
    Box("#FF0000", "position: [0, 0, 5], rotation: [0, 0, 30], scale: 4");
    const auto shadesOfRed = [] {
        std::set<int> reds;
        for (const Pixel& pixel : Service<Graphics>().CaptureScreen().pixels) reds.insert(pixel.r);
        return reds.size();
    };
    QualitySettings& quality = Service<QualitySettings>();
    const Bitmap sharp = Service<Graphics>().CaptureScreen();
    EXPECT_EQ(shadesOfRed(), 2u);
    quality.multisampleCount = 4;
    EXPECT_GT(shadesOfRed(), 2u) << "the edges are smoothed";
    quality.multisampleCount = 1;
    EXPECT_EQ(shadesOfRed(), 2u);
    quality.renderScale = 0.5f;
    EXPECT_FALSE(Service<Graphics>().CaptureScreen().pixels == sharp.pixels);
    quality.renderScale = 1;
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == sharp.pixels);
}

TEST_F(PictureTest, HalvedTexturesLookAsTheirSecondLevelAndComeBackWhole) {
    // Blocks of two texels, so that the second level is a checker of single texels with nothing averaged.
    const auto checker = [](int size, int block) {
        Bitmap picture(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) picture.At(x, y) = (x / block + y / block) % 2 ? kRed : kBlue;
        }
        return Texture::FromEncoded(picture.EncodePng(), fmt::format("checker {}", size));
    };
    // The near face is at z = 3 - 2 = 1, where 4 m are 192 pixels, far more than the texture's 64
    // texels, so the finest level is the one to show.
    MeshRenderer* box = Box("#FFFFFF", "position: [0, 0, 3], scale: 4")->Get<MeshRenderer>();
    box->SetTexture("_BaseMap", checker(64, 2));
    QualitySettings& quality = Service<QualitySettings>();
    const Bitmap whole = Service<Graphics>().CaptureScreen();
    quality.textureMipLimit = 1;
    const Bitmap halved = Service<Graphics>().CaptureScreen();
    EXPECT_FALSE(halved.pixels == whole.pixels) << "the near box shows its finest level when it is kept";

    box->SetTexture("_BaseMap", checker(32, 1));
    quality.textureMipLimit = 0;
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == halved.pixels);
    box->SetTexture("_BaseMap", checker(64, 2));
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == whole.pixels);
    quality.textureMipLimit = 1;
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == halved.pixels);
    quality.textureMipLimit = 0;
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == whole.pixels) << "the texture is sent whole again";
}

TEST_F(PictureTest, ALargePictureShrinksCleanlyAndComesBackAfterALongPause) {
    Bitmap halves(601, 515, Pixel(0, 255, 0, 0));
    for (int y = 0; y < halves.height; ++y) std::fill_n(&halves.At(0, y), 300, kRed);
    const TexturePtr texture = Texture::FromEncoded(halves.EncodePng(), "halves");
    bool isShown = true;
    Service<Graphics>().onDrawOverlay.Add(camera, [&](DrawList& list) {
        if (isShown) list.AddPicture({8, 8, 0}, {8, 0, 0}, {0, 8, 0}, Pixel(255), texture);
    });
    const Bitmap first = Service<Graphics>().CaptureScreen();
    // The picture is centred on 8, 8 and reaches 8 pixels each way, so its red ends at 300 / 601 *
    // 16, just under 8. Pixel 10 falls in the part that is green at alpha 0, which must not show.
    EXPECT_EQ(first.At(5, 8), kRed);
    EXPECT_EQ(first.At(10, 8), kBlack);

    isShown = false;
    for (int frame = 0; frame < 40; ++frame) Service<Graphics>().DrawFrame();
    isShown = true;
    EXPECT_TRUE(Service<Graphics>().CaptureScreen().pixels == first.pixels);
}

TEST_F(PictureTest, PicturesFirstDrawnTogetherLookAsWhenEachCameAlone) {
    // Stripes of a texel, half of them see-through, which only the mip levels blend: the boxes are far.
    Bitmap stripes(64, 64);
    for (int y = 0; y < stripes.height; ++y) {
        for (int x = 0; x < stripes.width; ++x) stripes.At(x, y) = x % 2 ? kRed : Pixel(0, 0, 255, 128);
    }
    const std::vector<uint8_t> png = stripes.EncodePng();
    MeshRenderer* left = Box("#FFFFFF", "position: [-2, 0, 9]")->Get<MeshRenderer>();
    MeshRenderer* right = Box("#FFFFFF", "position: [2, 0, 9]")->Get<MeshRenderer>();
    MeshRenderer* damaged = Box("#FFFFFF", "position: [0, 3, 9]")->Get<MeshRenderer>();
    left->SetTexture("_BaseMap", Texture::FromEncoded(png, "left"));
    right->SetTexture("_BaseMap", Texture::FromEncoded(png, "right"));
    damaged->SetTexture("_BaseMap", Texture::FromEncoded({1, 2, 3}, "damaged"));
    ExpectError("the picture \"damaged\" is damaged");
    const Bitmap together = Service<Graphics>().CaptureScreen();
    EXPECT_EQ(At({0, 3, 8.5f}), Pixel(255));

    left->SetTexture("_BaseMap", Texture::FromEncoded(png, "left again"));
    right->SetTexture("_BaseMap", Texture::FromEncoded(png, "right again"));
    // Switched off for one frame, the right box brings its new picture a frame after the left one.
    right->SetEnabled(false);
    Service<Graphics>().DrawFrame();
    right->SetEnabled(true);
    const Bitmap alone = Service<Graphics>().CaptureScreen();
    EXPECT_TRUE(alone.pixels == together.pixels);
    const Pixel blend = At({-2, 0, 8.5f});
    // Colours are averaged by their alpha: red is 255 in half the texels, so 128; blue counts as
    // 255 * 128 / 255 = 128 in the other half, so 64.
    EXPECT_NEAR(blend.r, 128, 24);
    EXPECT_NEAR(blend.b, 64, 24);
}

TEST_F(PictureTest, ADirtMaskDarkensWhereItsGreenIsAndAPaintedMaskShowsInTheNextFrame) {
    MeshRenderer* carpet = Box("#FFFFFF", "position: [0, 0, 5]")->Get<MeshRenderer>();
    carpet->SetTexture("_BaseMap", Texture::Create(Bitmap(4, 4, Pixel(255))));
    const TexturePtr mask = Texture::Create(Bitmap(8, 8, Pixel(0, 255, 0, 255)));
    carpet->SetTexture("_DirtMask", mask);
    const Pixel dirty = At({0, 0, 4.5f});
    EXPECT_LT(dirty.r, 160) << "green is dirt";
    EXPECT_GT(dirty.r, dirty.b) << "in the dirt's brown";

    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) mask->SetPixel(x, y, Color(0, 0, 0, 1));
    }
    EXPECT_EQ(At({0, 0, 4.5f}), Pixel(255)) << "a clean mask shows the carpet as it is";
}

TEST_F(PictureTest, AFrameOfManyBatchesShowsThemAll) {
    // Thousands of boxes, of twelve triangles each, one behind another: more batches than may wait for the other cores.
    for (int layer = 0; layer < 24; ++layer) {
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                Box(column < 5 ? "#FF0000" : "#0000FF",
                    fmt::format("position: [{}, {}, {}], scale: 0.8", column - 4.5f, row - 4.5f, 5 + layer * 0.5f));
            }
        }
    }
    for (const bool merged : {false, true}) {
        if (merged) Settle();
        EXPECT_EQ(At({-2.5f, 0.5f, 4.6f}), kRed);
        EXPECT_EQ(At({2.5f, 0.5f, 4.6f}), kBlue);
        // 24 layers of 100 boxes with 12 triangles each make 28800, so most of them must have been
        // sent in this one frame.
        EXPECT_GT(Service<Graphics>().Stats().triangles, 24000);
    }
}

TEST_F(PictureTest, ALampLightsAPoolInTheMiddleOfALargeFace) {
    Spawn("{model: quad, position: [0, 0, 5], scale: 20, MeshRenderer: {tint: '#808080'}}");
    Service<RenderSettings>().ambientEquatorColor = {0.3f, 0.3f, 0.3f};
    auto* lamp = Spawn("{position: [0, 0, 4], Light: {range: 3}}")->Get<Light>();
    // The middle is 1 m from the lamp, and x = 4 is 4.1 m away, beyond its range of 3. The corners
    // of the face are 14 m off, so light worked out at the corners alone would miss the pool.
    EXPECT_GT(At({0, 0, 5}).r, At({4, 0, 5}).r + 30);
    lamp->SetEnabled(false);
    EXPECT_EQ(At({0, 0, 5}), At({4, 0, 5}));
}

TEST_F(PictureTest, CoarseLampsAddUpAndLeaveWhatIsOutOfReach) {
    Spawn("{model: quad, position: [-1.5, 0, 5], MeshRenderer: {tint: '#808080'}}");
    Spawn("{model: quad, position: [1.5, 0, 5], MeshRenderer: {tint: '#808080'}}");
    Service<RenderSettings>().ambientEquatorColor = {0.3f, 0.3f, 0.3f};
    // Read before there is a lamp. The lamps at x = -1.5 will reach as far as x = -0.1 and the
    // right face begins at x = 1, so it must keep exactly this colour.
    const Pixel unlitFar = At({1.5f, 0, 5});
    int previous = At({-1.5f, 0, 5}).r;
    // One to four lamps, all out of the right face's reach.
    for (int count = 1; count <= 4; ++count) {
        Spawn(fmt::format("{{position: [-1.5, {}, 4.6], Light: {{range: 1.4, intensity: 0.2, coarse: true}}}}",
                          0.1f * count));
        // Nothing is read with two lamps, so the next check steps from one lamp to three, with two
        // new ones in the same frame.
        if (count == 2) continue;
        EXPECT_GT(At({-1.5f, 0, 5}).r, previous + 5) << count << " lamps";
        EXPECT_EQ(At({1.5f, 0, 5}), unlitFar) << count << " lamps";
        previous = At({-1.5f, 0, 5}).r;
    }
}

TEST_F(PictureTest, GlassOutlinesHeldItemsAndTheOverlayStackInOrder) {
    camera->layers = ~LayerMask::Of(7);
    // Clears depth but not colour, so the green box at z = 9 shows over the red one at z = 5 that
    // the first camera drew. Layer 7 is left to this camera alone.
    Spawn("Camera: {fieldOfView: 90, order: 1, clear: Depth, layers: 7, farClip: 10}");
    Box("#0000FF80", "position: [-2, 0, 4.5], scale: [1, 1, 0.01]");
    Box("#FF0000", "position: [0, 0, 5], scale: [6, 6, 0.01], Outline: {color: '#0000FF', width: 30}");
    Box("#00FF00", "position: [0, 0, 9], layer: 7");
    Service<Graphics>().onDrawOverlay.Add(camera, [](DrawList& list) {
        list.AddPicture({0, 0, 0}, {8, 0, 0}, {0, 8, 0}, kGreen, nullptr);
    });

    for (const auto& [scale, samples] : {std::pair{1.0f, 1}, {0.5f, 1}, {1.0f, 2}}) {
        // Assigning a whole QualitySettings also sets the fields not named here to their defaults.
        Service<QualitySettings>() = {.renderScale = scale, .multisampleCount = samples};
        EXPECT_EQ(At({-2, 0, 4.5f}), Pixel(127, 0, 128, 255));
        EXPECT_EQ(At({0, 0, 9}), kGreen);
        // The red box ends at x = 3, so 3.2 is on the outline and 4.5 is past it. The point at
        // -4.8 falls on pixel 1, under the overlay's square.
        EXPECT_GT(At({3.2f, 0, 5}).b, 150);
        EXPECT_EQ(At({4.5f, 0, 5}), kBlack);
        EXPECT_EQ(At({-4.8f, -4.8f, 5}), kGreen);
    }
}

TEST_F(PictureTest, PaintedTexturesAndCameraTexturesShowTheirLatestPixels) {
    const TexturePtr canvas = Texture::Create(Bitmap(16, 16, kRed));
    Box("#FFFFFF", "position: [0, 0, 7], scale: 4")->Get<MeshRenderer>()->SetTexture("_BaseMap", canvas);
    Settle();
    // Written after merging, onto the upper left quarter: row 0 is the bottom one, so rows 8 to 15
    // show above y = 0.
    canvas->Write(0, 8, Bitmap(8, 8, kBlue));
    EXPECT_EQ(At({-1, 1, 5}), kBlue);
    EXPECT_EQ(At({-1, -1, 5}), kRed);
    EXPECT_EQ(At({1, 1, 5}), kRed);

    camera->targetTexture = Texture::CreateRenderTarget(20, 20);
    Service<Graphics>().Render(*camera);
    const Bitmap preview = Service<Graphics>().ReadPixels(camera->targetTexture);
    // Twenty pixels span 10 m at z = 5, so pixel 8, 12 looks at x = -0.75, y = 1.25, in the blue
    // quarter. The corner sees nothing and stays at alpha 0.
    EXPECT_EQ(preview.At(8, 12), kBlue);
    EXPECT_EQ(preview.At(0, 0).a, 0);
}

TEST_F(PictureTest, TheOverlayIsKeptWhileItStaysTheSameAndShowsEveryChange) {
    const auto wall = [](std::string_view color, float height) {
        return Spawn(fmt::format(
            "{{model: quad, position: [0, {}, 5], scale: 20, MeshRenderer: {{material: flat, tint: '{}'}}}}", height,
            color));
    };
    wall("#FF0000", 0);
    // Stands 100 m up, where only the side camera looks, so the main camera shows it through the
    // overlay alone.
    Entity* seen = wall("#0000FF", 100);
    auto* side = Spawn("{position: [0, 100, 0], Camera: {fieldOfView: 90, clear: Color}}")->Get<Camera>();
    side->targetTexture = Texture::CreateRenderTarget(8, 8);
    const TexturePtr painted = Texture::Create(Bitmap(4, 4, kGreen));
    float moved = 0;
    Service<Graphics>().onDrawOverlay.Add(camera, [&](DrawList& list) {
        for (int i = 0; i < 40; ++i)
            list.AddPicture({2.0f + 2 * i, 88, 0}, {1, 0, 0}, {0, 1, 0}, Pixel(255, 255, 255, 100), nullptr);
        list.AddPicture({24, 24, 0}, {8, 0, 0}, {0, 8, 0}, Pixel(255), side->targetTexture);
        // Laid over the camera's picture, so it is drawn anew after it.
        list.AddPicture({32, 32, 0}, {4, 0, 0}, {0, 4, 0}, Pixel(255, 255, 0, 128), nullptr);
        list.AddPicture({70, 70, 0}, {6, 0, 0}, {0, 6, 0}, Pixel(255), painted);
        list.AddPicture({50 + moved, 10, 0}, {3, 0, 0}, {0, 3, 0}, Pixel(255, 255, 255, 200), nullptr);
    });
    const auto isLike = [](const Bitmap& a, const Bitmap& b) {
        return std::ranges::equal(a.pixels, b.pixels, [](Pixel x, Pixel y) {
            // Widened to int first, as the difference of two bytes would wrap: 3 - 4 would give
            // 255.
            return glm::all(glm::lessThanEqual(glm::abs(glm::ivec4(x) - glm::ivec4(y)), glm::ivec4(1)));
        });
    };

    const Bitmap drawn = Service<Graphics>().CaptureScreen();
    const int triangles = Service<Graphics>().Stats().triangles;
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(isLike(Service<Graphics>().CaptureScreen(), drawn)) << frame;
    }
    // The 40 small squares alone are 80 triangles, so the count cannot drop by more than 60 unless
    // many of them are left out.
    EXPECT_LT(Service<Graphics>().Stats().triangles, triangles - 60) << "the overlay was kept";

    seen->Get<MeshRenderer>()->SetTint({0, 1, 0});
    Bitmap shown = Service<Graphics>().CaptureScreen();
    EXPECT_EQ(shown.At(20, 20), kGreen);
    EXPECT_EQ(shown.At(30, 30), Pixel(128, 255, 0, 255)) << "the square stays over the camera's picture";
    painted->Write(0, 0, Bitmap(4, 4, kBlue));
    EXPECT_EQ(Service<Graphics>().CaptureScreen().At(70, 70), kBlue) << "new pixels under the same triangles";
    // Only this square's triangles change: it goes from x = 50 to 70, so the wall's red returns at
    // 50, and white at alpha 200 over red gives a green of 200 at 70.
    moved = 20;
    shown = Service<Graphics>().CaptureScreen();
    EXPECT_EQ(shown.At(70, 70), kBlue);
    EXPECT_EQ(shown.At(50, 10), kRed);
    EXPECT_GT(shown.At(70, 10).g, 150);
}

TEST_F(PictureTest, TheBackdropOutlivesTheFarClipAndWindowsLightAtNight) {
    AddContent("looks.asset", R"({type: Material, assets: {hill: {backdrop: true, color: '#FF0000'},
                                  window: {color: '#000000', emission: '#00FF00', glowsAtNight: true}}})");
    Spawn("{model: quad, position: [-300, 300, 900], scale: 200, MeshRenderer: {material: 'looks#hill'}}");
    Spawn("{model: quad, position: [0, 0, 5], MeshRenderer: {material: 'looks#window'}}");
    camera->clear = CameraClear::Sky;
    EXPECT_GT(At({-300, 300, 900}).r, At({-300, 300, 900}).b + 50);
    EXPECT_EQ(At({0, 0, 5}), kBlack);
    EXPECT_GT(At({3, 3, 5}).b, 200);
    // Turns the sky to night, and the window follows without being touched: its emission shows in
    // full while the sky's blue falls from over 200 to under 120.
    Service<RenderSettings>().sky.SetFloat("_CubemapTransition", 1);
    EXPECT_EQ(At({0, 0, 5}), kGreen);
    EXPECT_LT(At({3, 3, 5}).b, 120);
}

} // namespace
} // namespace quellora
