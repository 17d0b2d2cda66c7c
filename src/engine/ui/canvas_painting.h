#pragma once

#include "engine/render/renderer.h"

namespace quellora {

class Canvas;

/// Adds the canvas, without the canvases nested in it, to a list that is in screen pixels.
void PaintScreenCanvas(Canvas& canvas, DrawList& list);

/// Draws the world canvas of its entity, which adds it.
class WorldCanvasRenderer final : public QuadRenderer {
public:
    Bounds WorldBounds() const override;

private:
    void BuildQuads(DrawList& list, const View& view) override;
};

} // namespace quellora
