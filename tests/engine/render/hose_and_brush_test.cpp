/*
 * Checks the resampling of bitmaps without an engine, and the rope and the shake within one, by
 * stepping frames and reading back what each component left behind. The rope's curve ends up in
 * the points of the LineRenderer on the same entity, so the test reads it there. The shake moves
 * the entity itself, so its position is compared with the place where it was spawned.
 */
#include "engine/animation/shake.h"
#include "engine/render/bitmap.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/rope.h"
#include "support/engine_test.h"

#include <set>

namespace quellora {
namespace {

using HoseAndBrushTest = EngineTest;

TEST(Resampling, GrowsASmallPictureSmoothlyAndShrinksFineDetailToItsAverage) {
    Bitmap dot(2, 2, Pixel(0, 0, 0, 255));
    dot.At(1, 1) = Pixel(0, 255, 0, 255);
    const Bitmap grown = dot.Resampled(6, 6);
    ASSERT_EQ(grown.width, 6);
    ASSERT_EQ(grown.height, 6);
    EXPECT_EQ(grown.At(0, 0).g, 0) << "the corners keep their own colour";
    EXPECT_EQ(grown.At(5, 5).g, 255);
    EXPECT_GT(grown.At(3, 3).g, grown.At(2, 2).g) << "and the middle blends between them";
    EXPECT_LT(grown.At(3, 3).g, 255);

    // One-pixel stripes, which plain sampling would turn all black or all white.
    Bitmap stripes(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) stripes.At(x, y) = x % 2 ? Pixel(255) : Pixel(0, 0, 0, 255);
    }
    // Each new pixel covers eight columns, four black and four white, so its average is 4 * 255 /
    // 8 = 127.5.
    const Bitmap shrunk = stripes.Resampled(8, 8);
    for (const Pixel& pixel : shrunk.pixels) EXPECT_NEAR(pixel.r, 128, 2);
    // Between two halvings: 64 to 24 blends the 32 and 16 levels.
    const Bitmap between = stripes.Resampled(24, 24);
    for (const Pixel& pixel : between.pixels) EXPECT_NEAR(pixel.g, 128, 2);

    EXPECT_TRUE(Bitmap().Resampled(4, 4).pixels == Bitmap(4, 4).pixels) << "nothing to read gives a blank";
    EXPECT_TRUE(dot.Resampled(0, 3).pixels.empty());
}

TEST_F(HoseAndBrushTest, ARopeSagsWhileSlackHangsStraightWhenTautAndFollowsItsEndToAnotherObject) {
    Entity* hose = Spawn(R"(
name: Hose
Rope: {start: Anchor, end: Handle, length: 3, segments: 10}
children:
  - {name: Anchor, position: [0, 1, 0]}
  - {name: Handle, position: [2, 1, 0]}
  - {name: Other, position: [0, 1, 2]}
)");
    Entity* anchor = hose->FindChild("Anchor");
    Entity* handle = hose->FindChild("Handle");
    Entity* other = hose->FindChild("Other");
    Step();
    // A reference, so that each later Step() shows here without asking again; the LineRenderer has
    // to keep this one vector.
    const std::vector<Vec3>& points = hose->Get<LineRenderer>()->points;
    ASSERT_EQ(points.size(), 11u);
    EXPECT_TRUE(Near(points.front(), anchor->Position()));
    EXPECT_TRUE(Near(points.back(), handle->Position()));
    // span 2, length 3: sag = sqrt(3 * 2 * 1 / 8).
    EXPECT_NEAR(points[5].y, 1 - std::sqrt(0.75f), 1e-4f);
    EXPECT_NEAR(points[5].x, 1, 1e-4f);

    handle->SetPosition({4, 1, 0});
    Step();
    for (const Vec3& point : points) EXPECT_NEAR(point.y, 1, 1e-5f) << "pulled beyond its length it runs straight";

    // Other is 2 m from the anchor again, so the sag of 0.866 returns, which the ground at 0.5
    // then cuts short.
    hose->Get<Rope>()->SetEnd(other);
    Step();
    EXPECT_TRUE(Near(points.back(), other->Position()));
    EXPECT_LT(points[5].y, 1);

    hose->Get<Rope>()->ground = 0.5f;
    Step();
    EXPECT_NEAR(points[5].y, 0.5f, 1e-5f) << "what would sink below the ground lies on it";

    hose->Get<Rope>()->SetEnd(nullptr);
    Step();
    EXPECT_TRUE(points.empty()) << "with an end gone it is not drawn";
}

TEST_F(HoseAndBrushTest, AShakeJittersWithinItsStrengthAndComesBackToRestWhenStopped) {
    Entity* washer = Spawn("{name: Washer, position: [1, 2, 3], Shake: {strength: 0.01, frequency: 60}}");
    Shake& shake = *washer->Get<Shake>();
    Step(5);
    EXPECT_TRUE(Near(washer->Position(), {1, 2, 3}, 0)) << "still until started";

    shake.StartShake();
    std::set<float> places;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        const Vec3 offset = washer->Position() - Vec3(1, 2, 3);
        EXPECT_LE(glm::abs(offset.x), 0.01f);
        EXPECT_LE(glm::abs(offset.y), 0.01f);
        EXPECT_LE(glm::abs(offset.z), 0.01f);
        // Only x is collected; a shake that flipped between two places would leave just two
        // entries.
        places.insert(offset.x);
    }
    EXPECT_GT(places.size(), 10u) << "it moves again and again";

    shake.StopShake();
    EXPECT_TRUE(Near(washer->Position(), {1, 2, 3}, 0));
    Step(5);
    EXPECT_TRUE(Near(washer->Position(), {1, 2, 3}, 0));
    shake.StartShake();
    Step(3);
    // Nothing steps after this, so switching the entity off must itself put it back.
    washer->SetActive(false);
    EXPECT_TRUE(Near(washer->Position(), {1, 2, 3}, 0)) << "hidden while shaking, it rests";
}

} // namespace
} // namespace quellora
