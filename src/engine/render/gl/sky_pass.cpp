/*
 * Paints a tiling cloud picture on the first draw and keeps it as long as the pass lives. Every
 * draw then hands the sky shader the view's axes, the colours of the hour and the clouds' drift,
 * and fills the screen with the depth test on.
 */
#include "engine/render/gl/sky_pass.h"

#include "engine/base/random.h"
#include "engine/timing/clock.h"

namespace quellora {
namespace {

// Must stay a power of two, since Heaps wraps with a bit mask: -1 & 255 is 255, so a heap that
// crosses the left edge goes on at the right.
constexpr int kCloudSize = 256;
/// Seconds in which the clouds drift by one tile of their picture.
constexpr double kDriftSeconds = 900;

/// A tiling field of round heaps, one in each of `cells` by `cells` squares.
std::vector<float> Heaps(int cells, RandomSource& random) {
    std::vector<float> field(kCloudSize * kCloudSize, 0.0f);
    const float cellSize = static_cast<float>(kCloudSize) / static_cast<float>(cells);
    for (int cell = 0; cell < cells * cells; ++cell) {
        const Vec2 middle = (Vec2(cell % cells, cell / cells) + Vec2{random.Value(), random.Value()}) * cellSize;
        const float radius = cellSize * random.Range(0.5f, 1.0f);
        for (int y = FloorToInt(middle.y - radius); y <= CeilToInt(middle.y + radius); ++y) {
            for (int x = FloorToInt(middle.x - radius); x <= CeilToInt(middle.x + radius); ++x) {
                const Vec2 offset = (Vec2(x, y) - middle) / radius;
                float& height = field[(y & (kCloudSize - 1)) * kCloudSize + (x & (kCloudSize - 1))];
                // Outside the circle the value is negative, so the zero already there wins. Taking
                // the larger lets neighbours merge instead of piling up.
                height = std::max(height, (1 - glm::dot(offset, offset)) * radius / cellSize);
            }
        }
    }
    return field;
}

/// Red is the clouds' thickness, and green the same a little aside, which shades them.
TexturePtr PaintClouds() {
    RandomSource random(11);
    // All three draw on one random sequence, so reordering them changes the clouds.
    const std::vector<float> large = Heaps(4, random), medium = Heaps(14, random), small = Heaps(34, random);
    const auto thickness = [&](int x, int y) {
        const int at = (y % kCloudSize) * kCloudSize + x % kCloudSize;
        // The weights add up to 0.98, which keeps the sum below 1.
        return large[at] * 0.66f + medium[at] * 0.23f + small[at] * 0.09f;
    };
    Bitmap pixels(kCloudSize, kCloudSize);
    for (int y = 0; y < kCloudSize; ++y) {
        for (int x = 0; x < kCloudSize; ++x)
            pixels.At(x, y) = ToPixel(Vec4(thickness(x, y), thickness(x + 3, y + 3), 0, 1));
    }
    return Texture::Create(std::move(pixels));
}

} // namespace

void SkyPass::Draw(const View& view, const Lighting& lighting) {
    if (!clouds) clouds = PaintClouds();
    const Sky& sky = lighting.settings.sky;
    const float stars = InverseLerp(0.65f, 1, sky.nightBlend);
    Program& program = resources.Use(kSkyShader, stars > 0 ? "#define STARS" : "");
    // An orthographic size of 8 by 4.5 becomes 1.78 by 1, so zooming does not stretch the sky.
    const Vec2 halfSize = view.orthographic ? view.halfSize / view.halfSize.y : view.halfSize;
    program.Set("uForward", view.forward);
    program.Set("uRight", view.right * halfSize.x);
    program.Set("uUp", view.up * halfSize.y);
    program.Set("uZenith", lighting.sky.zenith.Rgb());
    program.Set("uHorizon", lighting.sky.horizon.Rgb());
    program.Set("uCloudLit", lighting.sky.cloud.Rgb());
    program.Set("uCloudShade", Lerp(lighting.sky.cloud, lighting.sky.zenith, 0.2f).Rgb() * 0.97f);
    program.Set("uCloudEdge", Lerp(0.85f, 0.35f, sky.cloudCover));
    // A repeated picture needs only the fraction of a tile: after 1350 seconds the shift is 0.5,
    // not 1.5.
    program.Set("uCloudShift", Vec2(std::fmod(Time().Now() / kDriftSeconds, 1.0), 0));
    program.Set("uStars", stars);
    program.Set("uToSun", lighting.sunEnergy == Vec3(0) ? Vec3(0) : lighting.toSun);
    program.Set("uDiscColor", Lerp(Vec3(1, 0.97f, 0.84f), Vec3(0.90f, 0.93f, 0.98f), stars));
    program.Set("uHaloColor", Lerp(Vec3(0.30f, 0.22f, 0.08f), Vec3(0.06f, 0.08f, 0.11f), stars));
    resources.Bind(0, *clouds, Sampling::Repeated);
    SetDrawState(BlendMode::Opaque, true);
    resources.DrawFullScreen();
}

} // namespace quellora
