#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/core/clock/day_night_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneyWindows = GameTest;

/// A pane of the glazing beside the shop's door, in the town's coordinates: the glazing's middle, its width, and
/// which half (-1 the left one seen from the street).
struct Pane {
    std::string_view name;
    float middle;
    float width;
    float side;
};

/// The mean brightness along the middle of a pane's two glints, and just beside them on the glass.
struct Seen {
    float glint = 0, beside = 0;
    int samples = 0;
};

float Brightness(Pixel p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

Seen Glints(const Pane& pane, const Bitmap& picture, const Camera& camera) {
    // The glints lean 25 degrees, away from the mullion at the top; the short one stands 15 cm nearer the mullion.
    const Vec3 along(pane.side * std::sin(Radians(25.0f)), std::cos(Radians(25.0f)), 0);
    const Vec3 across(along.y, -along.x, 0);
    const float x = pane.middle + pane.side * pane.width / 4;
    struct Glint {
        Vec3 middle;
        float halfLength, besideBy;
    };
    const Glint glints[] = {{{x, 1.62f, 0.006f}, 0.3f, 0.09f}, {{x - pane.side * 0.15f, 1.72f, 0.006f}, 0.2f, 0.06f}};
    const auto brightnessAt = [&](Vec3 point) -> std::optional<float> {
        const Vec3 at = camera.WorldToScreenPoint(point);
        const int px = FloorToInt(at.x), py = FloorToInt(at.y);
        if (at.z <= 0 || px < 0 || py < 0 || px >= picture.width || py >= picture.height) return std::nullopt;
        return Brightness(picture.At(px, py));
    };
    Seen seen;
    for (const Glint& glint : glints) {
        for (int step = -6; step <= 6; ++step) {
            const Vec3 point = glint.middle + along * (glint.halfLength * static_cast<float>(step) / 6);
            const auto on = brightnessAt(point), left = brightnessAt(point - across * glint.besideBy),
                       right = brightnessAt(point + across * glint.besideBy);
            if (!on || !left || !right) continue;
            seen.glint += *on;
            seen.beside += (*left + *right) / 2;
            ++seen.samples;
        }
    }
    if (seen.samples > 0) {
        seen.glint /= static_cast<float>(seen.samples);
        seen.beside /= static_cast<float>(seen.samples);
    }
    return seen;
}

TEST_F(JourneyWindows, EveryPaneOfTheShopsFrontShowsItsGlintsFromTheStreetByDayAndEvening) {
    StartInMainScene();
    const Pane panes[] = {
        {"the left window's left pane", -2.75f, 1.7f, -1},
        {"the left window's right pane", -2.75f, 1.7f, 1},
        {"the right window's left pane", 2.75f, 1.7f, -1},
        {"the right window's right pane", 2.75f, 1.7f, 1},
    };
    // Where someone walking up from the road sees them from: head-on and from either side, 5 m off.
    for (const float hour : {8.0f, 19.5f}) {
        Find("Clock").Get<DayNightManager>()->timeOfDay = hour;
        for (const Pane& pane : panes) {
            const Vec3 glint(pane.middle + pane.side * pane.width / 4, 1.62f, 0);
            for (const float angle : {-25.0f, 0.0f, 25.0f}) {
                player.Teleport(Vec3(glint.x + std::sin(Radians(angle)) * 5, 0, -std::cos(Radians(angle)) * 5));
                player.LookAt(glint);
                player.Wait(0.1f);
                const Seen seen = Glints(pane, Service<Graphics>().CaptureScreen(), *Camera::Main());
                ASSERT_GT(seen.samples, 20) << pane.name;
                // Light that the glass throws back brightens what shows through it, also a bright room behind, but
                // not the white of the price board that hangs close behind the right window's right pane.
                const bool onTheBoard = pane.middle > 0 && pane.side > 0 && angle < 0;
                EXPECT_GT(seen.glint - seen.beside, onTheBoard ? 8 : 30)
                    << pane.name << " at " << hour << " h, seen from " << angle << " degrees: " << seen.glint
                    << " against " << seen.beside << " beside";
            }
        }
    }
}

} // namespace
} // namespace quellora
