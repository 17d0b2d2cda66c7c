#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_painting.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using UiPainting = EngineTest;

/// In square pixels, weighted by opacity.
float PaintedArea(Entity& canvas) {
    DrawList list;
    PaintScreenCanvas(*canvas.Get<Canvas>(), list);
    float area = 0;
    for (size_t i = 0; i < list.Indices().size(); i += 3) {
        const auto corner = [&](size_t n) { return list.Vertices()[list.Indices()[i + n]]; };
        const Vec3 normal =
            glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        area += glm::length(normal) / 2 * float(corner(0).color.a + corner(1).color.a + corner(2).color.a) / (3 * 255);
    }
    return area;
}

TEST_F(UiPainting, ShapesFillsMasksAndGroupsCoverWhatTheyShould) {
    const float disc = kPi * 50 * 50;
    const std::pair<const char*, float> cases[] = {
        {"Image: {}", 10000},
        {"Image: {radius: 99}", disc},
        {"Image: {color: ink/0, border: 10}", 3600},
        {"Image: {fillAmount: 0.3, fillDirection: Up}", 3000},
        {"Image: {fillAmount: 0}", 0},
        {"Image: {radius: 50, fillAmount: 0.6, fillDirection: Anticlockwise}", 0.6f * disc},
        {"Polyline: {points: [[0, 0], [100, 0], [100, 100]], width: 10}", 2000},
        {"AlphaGroup: {alpha: 0.5}, children: [{AlphaGroup: {alpha: 0.5}, Image: {}}]", 2500},
        {"Mask: {radius: 50}, children: [{Rectangle: {size: 300}, Image: {}}]", disc},
        {"Mask: {}, scale: [-1, 1, 1], rotation: [0, 0, 30], children: [{Rectangle: {size: 300}, Image: {}}]", 10000},
        {"Mask: {}, children: [{Rectangle: {position: 50}, Mask: {}, children: [{Rectangle: {size: 300}, Image: {}}]}]",
         2500},
    };
    for (const auto& [element, area] : cases) {
        Entity* canvas = Spawn(fmt::format("{{Canvas: {{}}, children: [{{Rectangle: {{size: 100}}, {}}}]}}", element));
        Step();
        EXPECT_NEAR(PaintedArea(*canvas), area, 0.015f * area) << element;
    }
}

} // namespace
} // namespace quellora
