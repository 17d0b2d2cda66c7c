/*
 * Turns a row of points into a strip of quads that faces the camera, built for the view at hand.
 * The length along the line is measured first, because the texture is laid out by it; then each
 * point gets a rung across the line, and neighbouring rungs are joined.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/frame/view.h"

namespace quellora {

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Describe(Fields& fields) {
    QuadRenderer::Describe(fields);
    fields.Value("points", points);
    fields.Value("worldSpace", worldSpace);
    fields.Value("width", width);
    fields.Value("color", color);
    fields.Value("texture", texture);
    fields.Value("tiling", tiling);
    fields.Value("lit", lit);
}

void LineRenderer::SetFloat(std::string_view property, float value) {
    if (property == "_Tiling") tiling = value;
}

Bounds LineRenderer::WorldBounds() const {
    if (points.empty()) return {Position(), Position()};
    Bounds bounds{WorldPoint(0), WorldPoint(0)};
    for (size_t i = 1; i < points.size(); ++i) bounds.Include(WorldPoint(i));
    return {bounds.min - width, bounds.max + width};
}

void LineRenderer::BuildQuads(DrawList& list, const View& view) {
    std::vector<float> lengths = {0};
    for (size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + glm::distance(WorldPoint(i - 1), WorldPoint(i)));
    // Also the way out for one point or none, and it keeps the division by the whole length from
    // being by 0.
    if (lengths.back() <= 0) return;

    std::array<DrawVertex, 2> previous;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 point = WorldPoint(i);
        // From the point before to the point after, so that both quads at a bend share one rung
        // and leave no gap.
        const Vec3 along = WorldPoint(std::min(i + 1, points.size() - 1)) - WorldPoint(i > 0 ? i - 1 : 0);
        const Vec3 side =
            Normalized(glm::cross(view.orthographic ? view.forward : point - view.eye, along)) * (width / 2);
        // By length, not by count: points at 0, 1 and 4 metres with a tiling of 2 get 0, 0.5 and
        // 2.
        const float u = lengths[i] / lengths.back() * tiling;
        const std::array<DrawVertex, 2> rung = {
            {{point - side, {u, 0}, ToPixel(color)}, {point + side, {u, 1}, ToPixel(color)}}};
        if (i > 0) list.AddQuad({previous[0], previous[1], rung[1], rung[0]}, texture);
        previous = rung;
    }
    list.lit = lit;
    list.repeat = true;
}

} // namespace quellora
