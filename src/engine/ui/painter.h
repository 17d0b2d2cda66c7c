#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/polygon.h"

#include <cstring>

namespace quellora {

class Font;
class GlyphAtlas;
class Sprite;

/// How the inside of a shape is coloured.
struct Brush {
    Brush(Color color) : top(color), bottom(color) {}

    Color top;
    Color bottom;
    /// Stretched over the shape's rectangle.
    TexturePtr texture;
};

/// What a painter was asked to draw, in order, without the triangles: far cheaper to make than those, and to
/// compare. Two painters with equal records add the same triangles, with the same textures, to their lists.
class PaintRecord {
public:
    bool operator==(const PaintRecord& other) const = default;
    void Clear() { bytes.clear(); }

    /// Each value as it lies in memory, so that a float that changes in its last bit makes another record.
    template <class... Values>
    void Add(const Values&... values) {
        (CheckPlain<Values>(), ...);
        // Made room for once, since a call notes many small values.
        const size_t at = bytes.size();
        bytes.resize(at + (sizeof(Values) + ... + 0));
        std::byte* next = bytes.data() + at;
        ((std::memcpy(next, &values, sizeof(values)), next += sizeof(values)), ...);
    }
    template <class Value>
    void AddAll(std::span<const Value> values) {
        Add(values.size());
        AddBytes(values.data(), values.size_bytes());
    }

private:
    template <class Value>
    static constexpr void CheckPlain() {
        // Plain values such as vectors, colours and pointers; the vector types count as having their own copying.
        static_assert(std::is_standard_layout_v<Value> && std::is_trivially_destructible_v<Value>);
    }
    template <class Value>
    void AddBytes(const Value* value, size_t size) {
        CheckPlain<Value>();
        const auto* first = reinterpret_cast<const std::byte*>(value);
        bytes.insert(bytes.end(), first, first + size);
    }

    std::vector<std::byte> bytes;
};

/// Turns shapes and glyphs into smooth-edged, clipped triangles.
class Painter {
public:
    /// `density` is the number of screen pixels to a unit of the list's space. In a list that is in screen pixels,
    /// text is drawn on whole pixels.
    Painter(DrawList& list, float density, bool isInPixels);
    /// Notes what it is asked to draw in the record and draws nothing. Whatever a graphic asks of it, such as
    /// `IsClippedAway`, is answered as when drawing.
    Painter(PaintRecord& record, float density, bool isInPixels);

    /// From the units in which shapes are given to the list's space. An element at `restingScale` gets glyphs of its
    /// exact size; others, which may be animating, share a few sizes.
    void SetTransform(const Mat4& matrix, float restingScale = 0);

    /// Until the matching pop, nothing is drawn outside the polygon.
    void PushClip(const Polygon& polygon);
    void PopClip();
    /// For a caller whose calls follow from `values` alone, with the transform, the clips, the opacity and the wash
    /// that hold for them: a painter that only records notes the values instead, and the caller makes no calls.
    /// Whether it did.
    template <class... Values>
    bool NotedInstead(const Values&... values) {
        return Recorded(Call::Noted, values...);
    }

    /// Whether nothing within the rectangle could show.
    bool IsClippedAway(const Rect& rect) const;
    /// The shape as a polygon fine enough for its size on screen.
    Polygon Outline(const RoundedRect& shape) const { return shape.Outline(StepsFor(shape)); }

    void Fill(const RoundedRect& shape, const Brush& brush);
    /// Along the inside of the shape's edge.
    void Stroke(const RoundedRect& shape, float width, Color color);
    /// A soft rim, `blur` wide either way from the shape's edge.
    void Shadow(const RoundedRect& shape, float blur, Color color);
    void Line(std::span<const Vec2> points, float width, Color color);
    void Picture(const TexturePtr& texture, const Rect& rect, const Rect& uv, Color color);
    /// An icon or a picture, as large as fits without distortion.
    void FitSprite(const Sprite& sprite, const Rect& rect, Color color);
    /// `swell` widens it, in the same units as `size`.
    void Glyph(Font& font, uint32_t glyph, Vec2 pen, float size, Color color, float swell = 0);

    /// Multiplies every colour's alpha.
    float opacity = 1;
    /// Mixed into every colour by its alpha.
    Color wash = Color::Clear();

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
    };
    struct Clip {
        Polygon polygon;
        Rect bounds;
    };
    /// An outline at some distance outside a shape's edge, and the share of the brush's alpha there.
    struct Ring {
        float distance;
        float alpha;
    };

    /// Marks each call in a record, so that different calls never read alike.
    enum class Call : uint8_t { SetTransform, PushClip, PopClip, Fill, Stroke, Shadow, Line, Picture, Glyph, Noted };

    int StepsFor(const RoundedRect& shape) const;
    /// Onto the nearest pixel corner, for an element at rest on the screen.
    Vec2 Snapped(Vec2 point) const;
    void DrawRings(const RoundedRect& exact, std::initializer_list<Ring> rings, const Brush& brush, bool fillsMiddle);
    void AddVertex(Vec2 position, Vec2 uv, Color color);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void Flush(const TexturePtr& texture);
    void ApplyClip(const Clip& clip);
    /// Notes the call, with the opacity and wash that hold for it, if the painter only records.
    template <class... Values>
    bool Recorded(const Values&... values) {
        if (!record) return false;
        record->Add(values..., opacity, wash);
        return true;
    }

    DrawList* list = nullptr;
    PaintRecord* record = nullptr;
    GlyphAtlas& atlas;
    float density;
    bool isInPixels;
    Mat4 transform;
    /// Screen pixels to one of the units in which shapes are given.
    float pixelsPerUnit = 1;
    bool isCrisp = false;
    std::vector<Clip> clips;
    /// The shape being built, in the list's space.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawVertex> output;
};

} // namespace quellora
