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

    /// Where the view shows the canvas, from where it hangs: smaller and lower from close by, when it keeps in view.
    Mat4 Placement(const View& view) const;

private:
    void Paint(const Canvas& own, DrawList& list, const View& view, const Mat4& placement);
};

} // namespace quellora
