/*
 * Lays the points of the LineRenderer on its own entity along a hanging curve, anew at each
 * Refresh, and leaves the drawing to that line.
 */
#include "engine/render/effects/rope.h"

#include "engine/render/effects/line_renderer.h"

namespace quellora {

REGISTER_COMPONENT(Rope);

void Rope::Describe(Fields& fields) {
    fields.Required("start", start);
    fields.Value("end", end);
    fields.Value("length", length);
    fields.Value("segments", segments);
    fields.Value("ground", ground);
    fields.Operation("Refresh", &Rope::Refresh);
}

void Rope::OnCreate() {
    line = entity->Get<LineRenderer>();
    if (!line) line = entity->Add<LineRenderer>();
    // Refresh works out its points from world positions.
    line->worldSpace = true;
}

void Rope::Refresh() {
    if (!line) return;
    // Emptied before the ends are checked, so that a rope missing one draws nothing.
    line->points.clear();
    if (!start || !end) return;
    const Vec3 from = start->Position(), to = end->Position();
    const float span = glm::distance(from, to);
    // A parabola whose arc is the rope's length: length = span + 8 sag^2 / (3 span), nearly.
    const float sag = span > 0 && length > span ? std::sqrt(3 * span * (length - span) / 8) : 0;
    const int pieces = std::max(segments, 1);
    for (int i = 0; i <= pieces; ++i) {
        const float t = float(i) / float(pieces);
        // t * (1 - t) peaks at 1/4, so the 4 makes the middle hang by exactly `sag`: about 0.87
        // for a span of 2 and a length of 3.
        Vec3 point = glm::mix(from, to, t) - kUp * (4 * sag * t * (1 - t));
        // Ground above the lower end counts as that end's height, or the rope would be lifted off
        // its fastening.
        point.y = std::max(point.y, std::min(ground, std::min(from.y, to.y)));
        line->points.push_back(point);
    }
}

} // namespace quellora
