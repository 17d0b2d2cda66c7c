/*
 * Turns shapes, lines, pictures and glyphs into coloured triangles for a DrawList, or notes the
 * calls in a PaintRecord. Where Recorded returns true, a drawing call ends there. Otherwise it
 * fills the shared vertices and indices, and Flush clips them, hands them to the list and empties
 * both. Indices count from 0 in each call, so every batch must end in Flush before the next
 * begins. The transform and the clips are kept while recording too, as IsClippedAway needs them.
 */
#include "engine/ui/painter.h"

#include "engine/base/services.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/theme.h"

namespace quellora {
namespace {

/// Positions between pixels at which small glyphs are drawn, which keeps their spacing even.
constexpr float kSubpixels = 3;
constexpr float kSubpixelSizeLimit = 32;
constexpr float kSizesPerOctave = 3;
constexpr float kSmallestPixelSize = 6;
// Just above the one pixel over which hard edges fade, so those still get all their corner steps.
constexpr float kSoftEdgePixels = 1.1f;

// Without points the bounds stay inverted, from plus to minus infinity.
template <class Points, class Position>
Rect BoundsOf(const Points& points, Position position) {
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const auto& point : points) {
        const Vec2 at = std::invoke(position, point);
        bounds = {glm::min(bounds.min, at), glm::max(bounds.max, at)};
    }
    return bounds;
}

float Quartered(float pixels) { return std::round(pixels * 4) / 4; }

// Rounds up to one of three sizes per doubling, so that glyphs of changing scale share atlas
// entries: 22 and 24 pixels both become 25.
float SharedPixelSize(float pixels) {
    const float step = std::ceil(std::log2(std::max(pixels, kSmallestPixelSize)) * kSizesPerOctave);
    return std::round(std::exp2(step / kSizesPerOctave));
}

Vec2 LeftNormal(Vec2 from, Vec2 to) { return Normalized(Vec2(from.y - to.y, to.x - from.x)); }

} // namespace

Painter::Painter(DrawList& list, float density, bool isInPixels)
    : list(&list), atlas(Service<GlyphAtlas>()), density(density), isInPixels(isInPixels) {}

Painter::Painter(PaintRecord& record, float density, bool isInPixels)
    : record(&record), atlas(Service<GlyphAtlas>()), density(density), isInPixels(isInPixels) {
    // Density and pixel mode go into the record ahead of any call.
    record.Add(density, isInPixels);
}

void Painter::SetTransform(const Mat4& matrix, float restingScale) {
    Recorded(Call::SetTransform, matrix, restingScale);
    transform = matrix;
    // The longer axis decides, and the lower limit keeps later divisions by this value finite.
    pixelsPerUnit = std::max(std::max(glm::length(Vec2(matrix[0])), glm::length(Vec2(matrix[1]))) * density, 1e-3f);
    const Vec4 deviation = Vec4(Vec2(matrix[0]), Vec2(matrix[1])) - Vec4(restingScale, 0, 0, restingScale);
    // Any turn or scale away from the resting one ends snapping; moving does not, since the
    // translation is left out of the comparison.
    isCrisp = isInPixels && glm::length(deviation) < 1e-3f;
}

// The polygon is placed with the transform of this moment, so a later SetTransform does not move
// the clip. It must be convex, because ApplyClip cuts along each edge in turn.
void Painter::PushClip(const Polygon& polygon) {
    if (Recorded(Call::PushClip)) record->AddAll(std::span(polygon));
    Polygon placed = Transformed(polygon, transform);
    const Rect bounds = BoundsOf(placed, std::identity());
    clips.push_back({std::move(placed), bounds});
}

void Painter::PopClip() {
    Recorded(Call::PopClip);
    clips.pop_back();
}

// Compares bounding boxes, so false does not promise that something shows. Missing a single clip
// is enough, since drawing has to lie inside all of them.
bool Painter::IsClippedAway(const Rect& rect) const {
    if (clips.empty()) return false;
    const Rect bounds = BoundsOf(Transformed(RoundedRect(rect).Outline(0), transform), std::identity());
    return std::ranges::any_of(clips, [&](const Clip& clip) { return !clip.bounds.Intersects(bounds); });
}

int Painter::StepsFor(const RoundedRect& shape) const {
    const float radius = std::max({shape.radii[0], shape.radii[1], shape.radii[2], shape.radii[3]});
    // Steps grow with the root of the radius in pixels: 16 gives 4, 100 gives 10, and from 400 on
    // it stays at 20.
    return std::min(CeilToInt(std::sqrt(radius * pixelsPerUnit)), 20);
}

void Painter::Fill(const RoundedRect& shape, const Brush& brush) {
    if (Recorded(Call::Fill, shape, brush.top, brush.bottom, brush.texture.get())) return;
    if (shape.rect.Width() <= 0 || shape.rect.Height() <= 0) return;
    const float half = 0.5f / pixelsPerUnit;
    // Full colour half a pixel inside the edge and none half a pixel outside make a smooth edge
    // centred on the true one.
    DrawRings(shape, {{-half, 1}, {half, 0}}, brush, true);
}

void Painter::Stroke(const RoundedRect& shape, float width, Color color) {
    if (Recorded(Call::Stroke, shape, width, color)) return;
    const float half = 0.5f / pixelsPerUnit;
    // A stroke thinner than a pixel is drawn one pixel wide but fainter: a quarter of a pixel gets
    // a quarter of the alpha.
    const float alpha = std::min(width * pixelsPerUnit, 1.0f);
    const float drawn = std::max(width, 2 * half);
    DrawRings(shape, {{-drawn - half, 0}, {-drawn + half, alpha}, {-half, alpha}, {half, 0}}, color, false);
}

void Painter::Shadow(const RoundedRect& shape, float blur, Color color) {
    if (Recorded(Call::Shadow, shape, blur, color)) return;
    // Corners get a radius of at least half the blur, so that a square shape casts a rounded
    // shadow too.
    const RoundedRect soft(shape.rect, glm::max(shape.radii, Vec4(blur / 2)));
    DrawRings(soft, {{-blur, 1}, {-blur * 0.4f, 0.8f}, {blur * 0.4f, 0.15f}, {blur, 0}}, color, false);
}

// Moves a point to the nearest whole pixel, 10.4 to 10 and 10.6 to 11, and back into local units.
// Turned or scaled drawing keeps its exact place.
Vec2 Painter::Snapped(Vec2 point) const {
    if (!isCrisp) return point;
    const Vec2 onScreen(transform * Vec4(point, 0, 1));
    return point + (glm::floor(onScreen + 0.5f) - onScreen) / pixelsPerUnit;
}

// Rings run from the innermost outwards and there must be at least two, as the last pair tells how
// soft the edge is. Each ring has the same number of points, so neighbours join point by point.
void Painter::DrawRings(const RoundedRect& exact, std::initializer_list<Ring> rings, const Brush& brush,
                        bool fillsMiddle) {
    if (brush.top.a <= 0 && brush.bottom.a <= 0) return;
    const RoundedRect shape({Snapped(exact.rect.min), Snapped(exact.rect.max)}, exact.radii);
    // The wider an edge fades, the fewer steps its corners need to look round.
    const bool isSoft = (rings.end()[-1].distance - rings.end()[-2].distance) * pixelsPerUnit > kSoftEdgePixels;
    const int steps = isSoft ? (StepsFor(shape) + 1) / 2 : StepsFor(shape);
    // Four corners of steps + 1 points each; the index sums below rely on Outline giving exactly
    // this many.
    const auto count = static_cast<uint32_t>(4 * (steps + 1));
    for (const Ring& ring : rings) {
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const Vec2& point : shape.Grown(ring.distance).Outline(steps)) {
            // The place within the rectangle, 0 to 1 from the lower left, drives both the gradient
            // and the texture. The small minimum avoids dividing by a size of 0.
            const Vec2 place = (point - shape.rect.min) / glm::max(shape.rect.Size(), Vec2(1e-3f));
            const Color color = Lerp(brush.bottom, brush.top, place.y);
            AddVertex(point, brush.texture ? place : GlyphAtlas::SolidUv(), color.WithAlpha(color.a * ring.alpha));
        }
        // The innermost ring has nothing before it to join to.
        for (uint32_t i = 0; first > 0 && i < count; ++i) {
            const uint32_t next = (i + 1) % count;
            AddQuad(first - count + i, first + i, first + next, first - count + next);
        }
    }
    // Level strips between the two sides: a fan of long slivers is slow to rasterise.
    for (uint32_t i = 0; fillsMiddle && i + 1 < count / 2; ++i) {
        // These indices fall in the first, innermost ring. With 8 points the strips are 2 3 0 1,
        // then 3 4 7 0, then 4 5 6 7.
        const uint32_t left = count / 4 + i;
        const uint32_t right = count + count / 4 - 1 - i;
        AddQuad(left, left + 1, (right - 1) % count, right % count);
    }
    Flush(brush.texture ? brush.texture : atlas.GetTexture());
}

// Each point gets four vertices across the line: clear, full, full, clear. At one pixel per unit a
// width of 4 is full to 1.5 from the middle and gone at 2.5.
void Painter::Line(std::span<const Vec2> points, float width, Color color) {
    if (Recorded(Call::Line, width, color)) return record->AddAll(points);
    const float half = 0.5f / pixelsPerUnit;
    const float core = std::max(width / 2 - half, 0.0f);
    const Ring across[] = {{-core - 2 * half, 0}, {-core, 1}, {core, 1}, {core + 2 * half, 0}};
    for (uint32_t i = 0; i < points.size(); ++i) {
        const Vec2 before = i > 0 ? LeftNormal(points[i - 1], points[i]) : Vec2(0);
        const Vec2 after = i + 1 < points.size() ? LeftNormal(points[i], points[i + 1]) : Vec2(0);
        const Vec2 mitre = Normalized(before + after);
        // Lengthens the mitre so that the line keeps its width round a bend: 1 when straight,
        // about 1.41 at a right angle. The 0.5 caps it at 2, so sharp bends grow no long spikes.
        const float reach = 1 / std::max({glm::dot(mitre, before), glm::dot(mitre, after), 0.5f});
        for (const Ring& ring : across) {
            const Vec2 point = points[i] + mitre * reach * ring.distance;
            AddVertex(point, GlyphAtlas::SolidUv(), color.WithAlpha(color.a * ring.alpha));
        }
        // Three quads join this point's four vertices to those of the point before; the first
        // point has none to join.
        for (uint32_t at = 4 * i; i > 0 && at < 4 * i + 3; ++at) AddQuad(at - 4, at, at + 1, at - 3);
    }
    Flush(atlas.GetTexture());
}

void Painter::Picture(const TexturePtr& texture, const Rect& rect, const Rect& uv, Color color) {
    if (Recorded(Call::Picture, texture.get(), rect, uv, color)) return;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        AddVertex(rect.At(corner), uv.At(corner), color);
    }
    AddQuad(0, 1, 2, 3);
    Flush(texture);
}

// Not recorded itself, because the Picture or Glyph call it ends in is. A sprite with neither a
// texture nor a known icon draws nothing.
void Painter::FitSprite(const Sprite& sprite, const Rect& rect, Color color) {
    if (const TexturePtr& texture = sprite.GetTexture()) {
        const Vec2 size(texture->Width(), texture->Height());
        const Vec2 room = rect.Size() / size;
        // The smaller ratio keeps the proportions: 200 by 100 in a square of 100 becomes 100 by
        // 50.
        return Picture(texture, Rect::Around(rect.Center(), size * std::min(room.x, room.y)), {{0, 0}, {1, 1}}, color);
    }
    Theme& theme = Theme::Current();
    if (const std::optional<uint32_t> glyph = sprite.IsIcon() ? theme.FindIcon(sprite.Id()) : std::nullopt) {
        // An icon fills the em square above the baseline.
        const float size = std::min(rect.Width(), rect.Height());
        Glyph(theme.IconFont(), *glyph, rect.Center() - size / 2, size, color);
    }
}

void Painter::Glyph(Font& font, uint32_t glyph, Vec2 pen, float size, Color color, float swell) {
    // Where the atlas keeps the glyph is left out: a list holds the atlas's texture that it was painted with, in
    // which glyphs never move.
    if (Recorded(Call::Glyph, &font, glyph, pen, size, color, swell)) return;
    const float pixels = size * pixelsPerUnit;
    if (pixels < 1.5f) return;
    GlyphAtlas::Key key{&font, glyph};
    // Crisp text gets its own size to a quarter pixel; other text takes a shared size and is
    // scaled to fit.
    key.pixelSize = std::min(isCrisp ? Quartered(pixels) : SharedPixelSize(pixels), GlyphAtlas::kLargestPixelSize);
    key.swell = Quartered(swell / size * key.pixelSize);

    float unitsPerTexel = size / key.pixelSize;
    if (isCrisp && pixels < GlyphAtlas::kLargestPixelSize) {
        const Vec2 onScreen(transform * Vec4(pen, 0, 1));
        const float positions = key.pixelSize <= kSubpixelSizeLimit ? kSubpixels : 1;
        // At three positions per pixel, x = 10.4 becomes 10.33: the pen goes to pixel 10 and the
        // atlas supplies the glyph shifted by a third.
        const float x = std::round(onScreen.x * positions) / positions;
        // Rounding again removes float noise that would otherwise make separate keys for the same
        // shift.
        key.shift = std::round((x - std::floor(x)) * positions) / positions;
        pen += (Vec2(std::floor(x), std::round(onScreen.y)) - onScreen) / pixelsPerUnit;
        unitsPerTexel = 1 / pixelsPerUnit;
    }
    const GlyphAtlas::Entry entry = atlas.Find(key);
    if (entry.bounds.Width() <= 0) return;
    const Rect rect{pen + entry.bounds.min * unitsPerTexel, pen + entry.bounds.max * unitsPerTexel};
    Picture(atlas.GetTexture(), rect, entry.uv, color);
}

void Painter::AddVertex(Vec2 position, Vec2 uv, Color color) {
    // The wash tints the colour by its own alpha, while transparency comes from the colour and the
    // opacity alone.
    const Color shown = Lerp(color, wash, wash.a).WithAlpha(color.a * opacity);
    vertices.push_back({Vec2(transform * Vec4(position, 0, 1)), uv, shown});
}

// The corners must follow one another round the quad, since both triangles share the diagonal from
// a to c.
void Painter::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Painter::Flush(const TexturePtr& texture) {
    // Clipping comes before conversion because it can add vertices. Each clip cuts what the one
    // before it left.
    for (const Clip& clip : clips) ApplyClip(clip);
    output.clear();
    for (const Vertex& vertex : vertices)
        output.push_back({Vec3(vertex.position, 0), vertex.uv, ToPixel(vertex.color)});
    if (!indices.empty()) list->AddTriangles(output, indices, texture);
    vertices.clear();
    indices.clear();
}

// Cuts the triangles along one polygon edge after another, keeping the side where SideOf is not
// negative. Vertices are already transformed, like the clip. Those cut off stay in the list,
// without an index to them.
void Painter::ApplyClip(const Clip& clip) {
    const Rect bounds = BoundsOf(vertices, &Vertex::position);
    const Vec2 corners[] = {bounds.min, bounds.max, bounds.At({0, 1}), bounds.At({1, 0})};
    std::vector<uint32_t> kept;
    std::vector<uint32_t> piece;
    for (size_t edge = 0; edge < clip.polygon.size(); ++edge) {
        const Vec2 from = clip.polygon[edge];
        const Vec2 to = clip.polygon[(edge + 1) % clip.polygon.size()];
        // Where two arcs meet, their ends give an edge too short to have a direction.
        if (glm::distance(from, to) < 0.01f) continue;
        // An edge with all the drawing on its inner side cuts nothing. The bounds hold for every
        // edge, as cutting never makes the drawing larger.
        if (std::ranges::all_of(corners, [&](Vec2 corner) { return SideOf(from, to, corner) >= 0; })) continue;

        kept.clear();
        for (size_t triangle = 0; triangle < indices.size(); triangle += 3) {
            piece.clear();
            for (size_t i = 0; i < 3; ++i) {
                // Copies, because the push_back below may move the vertices to new memory.
                const Vertex a = vertices[indices[triangle + i]];
                const Vertex b = vertices[indices[triangle + (i + 1) % 3]];
                const float sideA = SideOf(from, to, a.position);
                const float sideB = SideOf(from, to, b.position);
                if (sideA >= 0) piece.push_back(indices[triangle + i]);
                if ((sideA >= 0) == (sideB >= 0)) continue;
                // The share of the way from a to b at which the edge is crossed: sides of 3 and -1
                // give 0.75.
                const float t = sideA / (sideA - sideB);
                piece.push_back(static_cast<uint32_t>(vertices.size()));
                vertices.push_back({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)});
            }
            // What is left of a triangle is convex, so a fan covers it: four corners give two
            // triangles, fewer than three give none.
            for (size_t i = 2; i < piece.size(); ++i) kept.insert(kept.end(), {piece[0], piece[i - 1], piece[i]});
        }
        indices.swap(kept);
    }
}

} // namespace quellora
