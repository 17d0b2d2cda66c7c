#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/painter.h"

#include <functional>

namespace quellora {

class Canvas;
class SignCover;

/// What a canvas painted last, kept while it would paint the same.
class KeptPaint {
public:
    /// Notes what `paint` asks of a painter, and paints it anew only when that differs from the last time.
    const DrawList& Paint(float density, bool isInPixels, const std::function<void(Painter&)>& paint);
    /// What it was last painted for.
    float Density() const { return density; }

private:
    PaintRecord record;
    float density = 0;
    DrawList list;
    /// Kept only for its storage.
    PaintRecord asked;
};

/// Adds the canvas, without the canvases nested in it, to a list that is in screen pixels.
void PaintScreenCanvas(Canvas& canvas, DrawList& list, KeptPaint& kept);

/// Draws the world canvas of its entity, which adds it.
class WorldCanvasRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

    /// Where and how clearly the view shows the canvas, from where it hangs.
    struct Placement {
        Mat4 transform{1.0f};
        float opacity = 1;
        /// The panels of the screen that it stays partly under, its floor keeping it from coming down far enough.
        std::vector<SignCover*> stillUnder;
    };
    /// For a canvas that faces the viewer: the turn about the upright through its origin that shows its face to the
    /// view.
    Mat4 FacingView(const View& view) const;
    /// For a canvas that keeps in view: smaller and lower from close by, and fading once what it hangs over is out of
    /// sight. `facing` is how it is turned first.
    Placement PlaceInView(const View& view, const Canvas& own, float floor, const Mat4& facing) const;

private:
    /// Whether the eye sees some of it, past the walls and whatever else stands in the town.
    bool IsInSight(const View& view, const Placement& placement) const;
    /// Paints anew only when what it would paint differs from the last time.
    void Paint(const Canvas& own, DrawList& list, const View& view, const Placement& placement);

    KeptPaint painted;
};

} // namespace quellora
