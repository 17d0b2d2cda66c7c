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

private:
    void Paint(const Canvas& own, DrawList& list, const View& view);
};

} // namespace quellora
