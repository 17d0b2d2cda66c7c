/*
 * Turns pointer presses and drags into strokes on a texture held in memory. ToPicture maps the
 * screen point to picture pixels, Stroke writes the pixels under the pen, and Paint shows the
 * texture across the rectangle. The last mapped point links one drag event to the next, so that
 * fast movement leaves no holes.
 */
#include "engine/ui/paint_canvas.h"

#include "engine/ui/painter.h"
#include "engine/ui/rectangle.h"

namespace quellora {
namespace {

struct Pen {
    Color color = Color::Black();
    int width = 8;
};

Pen& SharedPen() {
    static Pen pen;
    return pen;
}

} // namespace

REGISTER_COMPONENT(PaintCanvas);

void PaintCanvas::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("width", width);
    fields.Value("height", height);
    fields.Value("blank", blank);
}

void PaintCanvas::SetPenColor(Color color) { SharedPen().color = color; }
void PaintCanvas::SetPenWidth(int pixels) { SharedPen().width = std::max(pixels, 1); }

// The size and blank colour are read when the texture is made. Changing width or height later does
// not resize it, which is why the other methods ask the texture for its size.
const TexturePtr& PaintCanvas::GetTexture() {
    if (!texture) texture = Texture::Create(Bitmap(std::max(width, 1), std::max(height, 1), ToPixel(blank)), Name());
    return texture;
}

void PaintCanvas::Reset() {
    const TexturePtr& picture = GetTexture();
    picture->SetPixels(Bitmap(picture->Width(), picture->Height(), ToPixel(blank)));
}

void PaintCanvas::PutImage(const Bitmap& image) {
    const TexturePtr& picture = GetTexture();
    picture->SetPixels(image.Fitted(picture->Width(), picture->Height(), ToPixel(blank)));
}

// Both ends may lie outside the picture, as the patch is cut to its bounds. A pen 8 wide pressed
// at (10, 10) works on the pixels from 6 up to, but not including, 14 on each axis.
void PaintCanvas::Stroke(Vec2 from, Vec2 to) {
    const TexturePtr& picture = GetTexture();
    const Pen& pen = SharedPen();
    const float radius = pen.width / 2.0f;
    const glm::ivec2 extent(picture->Width(), picture->Height());
    // The pixels that the round pen covers along the line, gathered into one patch.
    const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(glm::min(from, to) - radius)), glm::ivec2(0));
    const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil(glm::max(from, to) + radius)), extent);
    if (low.x >= high.x || low.y >= high.y) return;

    Bitmap patch(high.x - low.x, high.y - low.y);
    const Pixel ink = ToPixel(pen.color);
    const Vec2 line = to - from;
    const float lengthSquared = glm::dot(line, line);
    bool touched = false;
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) {
            const Vec2 middle = Vec2(x, y) + 0.5f;
            // Finds the nearest point of the line, held between its ends, which gives round caps.
            // A press has no length and would divide by zero, so it uses its start and makes a
            // dot.
            const float t = lengthSquared > 0 ? Clamp01(glm::dot(middle - from, line) / lengthSquared) : 0.0f;
            Pixel& pixel = patch.At(x - low.x, y - low.y);
            if (glm::distance(middle, from + line * t) <= std::max(radius, 0.5f)) {
                // Ink replaces the pixel instead of blending with it, so a transparent pen can
                // erase.
                pixel = ink;
                touched = true;
            } else {
                // The patch is written as a whole, so pixels the pen misses must carry their
                // present colour.
                pixel = picture->Pixels().At(x, y);
            }
        }
    }
    if (touched) picture->Write(low.x, low.y, patch);
}

void PaintCanvas::Paint(Painter& painter, const Rect& rect) {
    painter.Picture(GetTexture(), rect, {{0, 0}, {1, 1}}, GetColor());
}

std::optional<Vec2> PaintCanvas::ToPicture(Vec2 screenPoint) {
    Rectangle& rectangle = GetRectangle();
    const std::optional<Vec2> local = rectangle.ScreenToLocal(screenPoint);
    if (!local) return std::nullopt;
    const Rect area = rectangle.LocalRect();
    if (area.Width() <= 0 || area.Height() <= 0) return std::nullopt;
    const TexturePtr& picture = GetTexture();
    // In a rectangle 256 wide showing a picture of 512, a point 64 from the left maps to 128.
    // Points outside are not clamped.
    return (*local - area.min) / area.Size() * Vec2(picture->Width(), picture->Height());
}

void PaintCanvas::OnPointerDown(const PointerEvent& event) {
    // A press that cannot be mapped clears the last point, so no line is drawn from an earlier
    // stroke.
    last = ToPicture(event.position);
    if (last) Stroke(*last, *last);
}

void PaintCanvas::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> point = ToPicture(event.position);
    // The last point is kept here, so the next drag that can be mapped joins up with it.
    if (!point) return;
    Stroke(last.value_or(*point), *point);
    last = point;
}

} // namespace quellora
