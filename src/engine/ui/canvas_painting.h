#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/painter.h"

namespace quellora {

class Canvas;

/// Adds the canvas, without the canvases nested in it, to a list that is in screen pixels.
void PaintScreenCanvas(Canvas& canvas, DrawList& list);

/// Draws the world canvas of its entity, which adds it.
class WorldCanvasRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

    /// Where and how clearly the view shows the canvas, from where it hangs.
    struct Placement {
        Mat4 transform{1.0f};
        float opacity = 1;
    };
    /// For a canvas that keeps in view: smaller and lower from close by, and fading once what it hangs over is out of
    /// sight.
    Placement PlaceInView(const View& view) const;

private:
    /// Paints anew only when what it would paint differs from the last time.
    void Paint(const Canvas& own, DrawList& list, const View& view, const Placement& placement);

    struct Painted {
        PaintRecord record;
        float density = 0;
        DrawList list;
    };
    Painted painted;
    /// Kept only for its storage.
    PaintRecord asked;
};

} // namespace quellora
