/*
 * Fills a line renderer with points along a quadratic curve between two entities, replacing the
 * points of the call before. The curve is not updated when the entities move; that takes another
 * call.
 */
#include "game/core/utility/line_renderer_smoother.h"

#include "engine/render/effects/line_renderer.h"

namespace quellora {

namespace {
constexpr float kLift = 0.75f;
} // namespace

REGISTER_COMPONENT(LineRendererSmoother);

void LineRendererSmoother::Describe(Fields& fields) {
    fields.Required("lineRenderer", lineRenderer);
    fields.Value("midPoint", midPoint);
    fields.Value("vertexCount", vertexCount);
}

void LineRendererSmoother::SetSmoothLine(const Entity* partPoint, const Entity* tablePoint) {
    const Vec3 start = partPoint->Position();
    const Vec3 end = tablePoint->Position();
    // The curve only leans towards this point: at t = 0.5 it is half the lift, 0.375, above the
    // straight line's middle.
    const Vec3 mid = (start + end) / 2.0f + kUp * kLift;
    if (midPoint) midPoint->SetPosition(mid);
    lineRenderer->points.clear();
    // A vertexCount below 1 is taken as 1, which gives just the two ends.
    for (float t = 0; t <= 1; t += 1 / std::max(vertexCount, 1.0f)) {
        lineRenderer->points.push_back(Lerp(Lerp(start, mid, t), Lerp(mid, end, t), t));
    }
}

} // namespace quellora
