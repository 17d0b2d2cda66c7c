#pragma once

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace quellora {

/// A picture painted with the pointer. It lives in memory and is sent to the graphics card once for each stroke
/// of the pen, so it paints also while the game is paused. The pen is shared by every canvas: a fully transparent
/// pen erases.
class PaintCanvas final : public Graphic, public PressHandler, public DragHandler {
public:
    PaintCanvas() { blocksPointer = true; }

    void Describe(Fields& fields) override;
    void Paint(Painter& painter, const Rect& rect) override;

    static void SetPenColor(Color color);
    /// At least 1 pixel of the picture.
    static void SetPenWidth(int pixels);

    /// Made when first asked for; materials may show it.
    const TexturePtr& GetTexture();
    /// Back to the blank picture.
    void Reset();
    /// Fitted to the canvas with its shape kept, between blank bars.
    void PutImage(const Bitmap& picture);
    /// Paints a line of the pen between two points of the picture, in its pixels.
    void Stroke(Vec2 from, Vec2 to);

    /// The picture's size in pixels.
    int width = 512;
    int height = 512;
    Color blank = Color::Clear();

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    std::optional<Vec2> ToPicture(Vec2 screenPoint);

    TexturePtr texture;
    std::optional<Vec2> last;
};

} // namespace quellora
