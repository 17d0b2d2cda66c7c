#pragma once

#include "engine/render/renderer.h"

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
    void Paint(const Canvas& own, DrawList& list, const View& view, const Placement& placement);
};

} // namespace quellora
