/*
 * Paints panels, pictures and icons. A full image goes straight to PaintWhole; a partial one goes
 * through PaintPartly, which either shortens a plain bar or paints the whole image under clips, so
 * that a picture is cut off and not squeezed. PaintWhole then picks a panel, a stretched or
 * nine-part picture, or a sprite fitted by the painter. Y grows upwards, so max.y is the top edge.
 */
#include "engine/ui/image.h"

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace quellora {
namespace {

constexpr Color kLipShade{0.78f, 0.75f, 0.69f, 1};
/// Of the shadow's reach.
constexpr float kShadowDrop = 0.35f;

// Cuts the unfilled share off the side that the growth reaches last. For a bar from x 0 to 200,
// growing Right at 0.25, empty.x is 150 and max.x becomes 50.
Rect FilledPart(Rect rect, FillDirection direction, float amount) {
    const Vec2 empty = rect.Size() * (1 - amount);
    if (direction == FillDirection::Right) rect.max.x -= empty.x;
    if (direction == FillDirection::Left) rect.min.x += empty.x;
    if (direction == FillDirection::Up) rect.max.y -= empty.y;
    if (direction == FillDirection::Down) rect.min.y += empty.y;
    return rect;
}

/// At most a quarter of the dial, between two fractions of a clockwise turn from the top.
Polygon Wedge(const Rect& rect, float from, float to) {
    // The rim lies a full diagonal from the centre, twice as far as the corners, so even the
    // straight chord of a quarter turn passes outside them.
    const auto rim = [&](float turn) {
        return rect.Center() + Vec2(std::sin(turn * 2 * kPi), std::cos(turn * 2 * kPi)) * glm::length(rect.Size());
    };
    // The larger turn comes first, which keeps the winding the same for the negative turns of an
    // anticlockwise fill.
    return {rect.Center(), rim(std::max(from, to)), rim(std::min(from, to))};
}

} // namespace

REGISTER_COMPONENT(Image);

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("sprite", sprite);
    fields.Value("radius", radius);
    fields.Value("border", border);
    fields.Value("borderColor", borderColor);
    fields.Value("fade", fade);
    fields.Value("shadow", shadow);
    fields.Value("lip", lip);
    fields.Value("fillAmount", fillAmount);
    fields.Value("fillDirection", fillDirection);
    fields.Value("stretch", stretch);
    fields.Value("slice", slice);
    fields.Value("crop", crop);
    fields.Operation("SetSprite", &Image::SetSprite);
    fields.Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::Paint(Painter& painter, const Rect& rect) {
    if (fillAmount >= 1) {
        PaintWhole(painter, rect);
    } else if (fillAmount > 0) {
        PaintPartly(painter, rect);
    }
}

void Image::PaintPartly(Painter& painter, const Rect& rect) const {
    const auto paintWithin = [&](const Polygon& clip) {
        painter.PushClip(clip);
        PaintWhole(painter, rect);
        painter.PopClip();
    };
    if (fillDirection == FillDirection::Clockwise || fillDirection == FillDirection::Anticlockwise) {
        const float sense = fillDirection == FillDirection::Clockwise ? 1 : -1;
        // At 0.6 the wedges run from 0 to 0.25, 0.25 to 0.5 and 0.5 to 0.6, with the image painted
        // once through each.
        for (float turn = 0; turn < fillAmount; turn += 0.25f) {
            paintWithin(Wedge(rect, sense * turn, sense * std::min(turn + 0.25f, fillAmount)));
        }
        return;
    }
    // A plain bar keeps its round end, once it is long enough to have one.
    const Rect part = FilledPart(rect, fillDirection, fillAmount);
    if (!sprite && Shape(part).radii == Shape(rect).radii) return PaintPanel(painter, part);
    paintWithin(RoundedRect(part).Outline(0));
}

void Image::PaintWhole(Painter& painter, const Rect& rect) const {
    const TexturePtr& texture = sprite.GetTexture();
    // A rounded picture is painted as a panel with a textured brush. A sprite whose texture is
    // null falls through to FitSprite.
    if (!sprite || (texture && radius != Vec4(0))) {
        PaintPanel(painter, rect);
    } else if (texture && (slice || stretch)) {
        PaintSliced(painter, rect);
    } else {
        painter.FitSprite(sprite, rect, GetColor());
    }
}

void Image::PaintPanel(Painter& painter, const Rect& rect) const {
    Brush brush(GetColor());
    brush.bottom = fade.value_or(brush.top);
    brush.texture = sprite.GetTexture();
    if (shadow > 0) {
        const Color color = Theme::Current().shadowColor;
        // A shadow of 20 drops by 7. Its alpha is scaled by the panel's, so both fade out
        // together.
        painter.Shadow(Shape(rect.Moved({0, -shadow * kShadowDrop})), shadow, color.WithAlpha(color.a * brush.top.a));
    }

    const RoundedRect face = Shape({rect.min + Vec2(0, lip), rect.max});
    // The full shape goes first; the face, raised by the lip, then covers all but the strip at the
    // bottom.
    if (lip > 0) painter.Fill(Shape(rect), brush.bottom * kLipShade);
    painter.Fill(face, brush);
    if (border > 0) painter.Stroke(face, border, borderColor);
}

void Image::PaintSliced(Painter& painter, const Rect& rect) const {
    const TexturePtr& texture = sprite.GetTexture();
    const Rect uv{{crop.x, crop.y}, {crop.z, crop.w}};
    if (!slice) return painter.Picture(texture, rect, uv, GetColor());

    const Vec2 pixels(texture->Width(), texture->Height());
    const Rect middle = RoundedRect(slice->Shrink(rect)).rect;
    // The insets count texture pixels inside the crop: with 100 pixels cropped to 0.5 to 1, a left
    // inset of 10 lands on pixel 60, so u is 0.6.
    const Rect middlePixels = slice->Shrink({uv.min * pixels, uv.max * pixels});
    const Vec2 places[] = {rect.min, middle.min, middle.max, rect.max};
    const Vec2 uvs[] = {uv.min, middlePixels.min / pixels, middlePixels.max / pixels, uv.max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto cell = [&](const Vec2* at) { return Rect{{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}}; };
            painter.Picture(texture, cell(places), cell(uvs), GetColor());
        }
    }
}

REGISTER_COMPONENT(Icon);

void Icon::Describe(Fields& fields) {
    Image::Describe(fields);
    fields.Value("size", size);
}

void Icon::Paint(Painter& painter, const Rect& rect) {
    // Without the check, an icon with no sprite would be painted as a plain panel.
    if (!IsEmpty()) Image::Paint(painter, size > 0 ? Rect::Around(rect.Center(), Vec2(size)) : rect);
}

} // namespace quellora
