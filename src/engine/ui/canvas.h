#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Camera;
class Rectangle;

enum class CanvasMode { Screen, World };

/// The root of a piece of interface. A canvas inside another only lifts its branch to its own `order`.
///
/// A screen canvas covers the window and is scaled so that it is at least 1280 by 720 units. A world canvas lies in
/// its entity's xy plane, is read from -z, and has the size of its Rectangle times the entity's scale.
class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceSize{1280, 720};

    Canvas();
    ~Canvas() override;
    void Describe(Fields& fields) override;

    /// This one, unless it is nested.
    Canvas& Outermost();
    const Canvas& Outermost() const { return const_cast<Canvas*>(this)->Outermost(); }
    bool IsInWorld() const { return Outermost().mode == CanvasMode::World; }
    /// Screen pixels to a unit of a screen canvas.
    static float ScreenScale();
    /// Moves and scales the entity onto the screen, and gives the canvas's size in units.
    Vec2 FitToScreen();
    /// That of its own entity, kept while it lives.
    Rectangle& GetRectangle();
    /// Has the outermost canvas laid out again before the frame is drawn. Whatever a layout reads calls it when it
    /// changes: see Rectangle::MarkChanged.
    void MarkLayoutChanged() { Outermost().needsLayout = true; }
    /// For an outermost canvas: lays it out if anything that its layout reads has changed since the last time, the
    /// window's size included.
    void LayOutIfChanged();
    /// How many times a canvas has walked up its branch to find its outermost canvas, for measuring.
    static uint64_t LookUps();

    /// Into the world space of this canvas; nothing for a world canvas without a camera.
    std::optional<Ray> RayThrough(Vec2 screenPoint) const;
    std::optional<Vec2> ToScreen(Vec3 worldPoint) const;

    CanvasMode mode = CanvasMode::Screen;
    /// Higher is in front; among equals, the one created later.
    int order = 0;
    /// For a world canvas: the camera through which it is pointed at, when that is not the main one.
    Ref<Camera> camera;
    /// For a world canvas: shows through walls.
    bool alwaysOnTop = false;
    /// For a world canvas: darkens with its surroundings, as paint does and a lit sign does not.
    bool lit = false;
    /// For a world canvas that hangs over something: seen from close by, it is drawn smaller and lower, so that it
    /// stays under the top of the view while that thing is in sight, and fades as the thing leaves it. Pointing still
    /// finds it where it hangs.
    bool keepInView = false;
    /// For a canvas that keeps in view: how many metres under its entity's origin it never comes down past, so that
    /// what it hangs over, a face for one, stays uncovered. Nought leaves it free to come down.
    float keepAbove = 0;
    /// For a canvas that keeps in view: the share of the view's height, from its top edge, that it stays under, so
    /// that what the screen shows along its top does not cover it. Nought keeps it just under the edge.
    float keepUnder = 0;
    /// For a canvas that keeps in view: the largest share of the view's width that it covers from close by, so that a
    /// wide one does not reach over the screen's sides. Nought leaves it as wide as its height allows.
    float keepNarrow = 0;
    /// For a canvas that keeps in view: the width and height, in a screen canvas's units, of the view's top right
    /// corner that it stays under wherever it reaches into that corner's columns, so that buttons there do not cover
    /// it. It stays under each shown `SignCover` in the same way. Elsewhere along the top it keeps to its other
    /// limits. Nought is no corner, and no cover.
    Vec2 keepUnderCorner;
    /// For a world canvas: turns about the upright through its origin to face the view, so that it reads from any side
    /// and its lines stay level, as a bubble over a head should. Pointing still finds it as it hangs.
    bool facesViewer = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEntityChanged(EntityChange change) override;
    Camera* PointingCamera() const;
    /// Has every canvas under the branch look up its outermost canvas again.
    static void ForgetOutermostBelow(const Entity& branch);

    /// Once created it hears when a branch above it moves, and a canvas that comes or goes above it tells it, so it
    /// may keep the outermost canvas.
    bool isWatching = false;
    /// Told that it goes, and so no longer kept by any canvas under it.
    bool isForgotten = false;
    Canvas* outermost = nullptr;
    uint64_t outermostFor = 0;
    Ref<Rectangle> rectangle;
    bool needsLayout = true;
    /// The size of the window when a screen canvas was last laid out.
    glm::ivec2 laidOutFor{0};
};

} // namespace quellora
