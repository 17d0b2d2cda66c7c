#pragma once

#include "engine/scene/component.h"

namespace quellora {

class DrawList;
class LodGroup;
struct DrawQueue;
struct RenderWorld;
struct View;

/// A component that is seen. A class that overrides the enable, disable or entity-change hook must call this one's.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;

    virtual Bounds WorldBounds() const = 0;
    /// Hands in what the queue's view sees of it. Called only while a frame is being drawn.
    virtual void Submit(DrawQueue& queue) = 0;

    /// Among see-through things, a higher order is drawn later; equal ones from far to near.
    int sortingOrder = 0;
    /// Set by the group that decides when it shows.
    Ref<LodGroup> lodGroup;

    /// Closes up the gaps in `world`'s renderers, keeping their order.
    static void CloseGaps(RenderWorld& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnEntityChanged(EntityChange change) override;

private:
    static constexpr std::size_t kNotShown = std::size_t(-1);
    /// Its place in the render world's list while it is enabled, so that leaving it takes no search.
    std::size_t shownAt = kNotShown;
};

/// A renderer that makes its own unlit triangles for each view: a sprite, a line, a canvas in the world.
class QuadRenderer : public Renderer {
public:
    void Submit(DrawQueue& queue) final;

protected:
    /// Fills an empty list. Not called when the view cannot see `WorldBounds`.
    virtual void BuildQuads(DrawList& list, const View& view) = 0;
};

} // namespace quellora
