#pragma once

#include "engine/geometry/mesh.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame/view.h"
#include "engine/render/surface.h"

namespace quellora {

class OcclusionBuffer;
class Renderer;

/// Some of a part's triangles, as they follow one another in its indices.
struct IndexRun {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Triangles of one mesh with one surface. What it points to lives until the frame is drawn.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    SubMesh part;
    /// When not empty, these are drawn in place of the part's own.
    std::span<const uint32_t> indices;
    /// Names that list among all lists of indices so far: the same number, the same triangles.
    uint64_t indicesRevision = 0;
    const Surface* surface = nullptr;
    Mat4 world{1.0f};
    Bounds bounds;
    /// Names the renderer from frame to frame; 0 for a mesh whose shape keeps changing.
    uint64_t owner = 0;
    /// Changes whenever the owner's meshes or surfaces do.
    uint32_t ownerRevision = 0;
    bool receivesShadows = true;
    /// When not 0, only so many of the queue's `runs`, from `firstRun`, of the part are in view, and only those are
    /// drawn or merged.
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
    /// Made of things that stand still.
    bool merged = false;
    /// Metres from the eye.
    float distance = 0.0f;
    int sortingOrder = 0;
};

struct ListDraw {
    ListDraw(Vec3 middle, int sortingOrder) : middle(middle), sortingOrder(sortingOrder) {}
    ListDraw(const ListDraw&) = default;
    ListDraw& operator=(const ListDraw&) = default;
    // As for the list: the vector's own moves may throw, as far as the compiler knows.
    ListDraw(ListDraw&&) noexcept = default;
    ListDraw& operator=(ListDraw&&) noexcept = default;

    DrawList list;
    Vec3 middle{0.0f};
    int sortingOrder = 0;
};

// A growing queue moves its lists rather than copying them.
static_assert(std::is_nothrow_move_constructible_v<ListDraw>);

/// What the renderers hand in for one view.
struct DrawQueue {
    DrawQueue(const View& view, uint64_t frame, bool forShadows = false)
        : view(view), frame(frame), forShadows(forShadows) {}

    /// Takes what the view shows of one renderer, or of all that are enabled.
    void Add(Renderer& renderer);
    /// The buffer is drawn anew, and what it then hides is left out.
    void AddWorld(OcclusionBuffer& buffer);
    /// Every enabled renderer of a layer that the view shows, in the order of enabling.
    void AddShown();
    bool IsHidden(const Bounds& bounds) const;

    View view;
    /// Counts drawn frames, so that work can be shared among the views of one.
    uint64_t frame = 0;
    bool forShadows = false;
    /// Multiplies the distances at which far forms take over.
    float detailReach = 1.0f;
    std::vector<MeshDraw> meshes;
    std::vector<IndexRun> runs;
    std::vector<ListDraw> lists;

private:
    /// Add, for a renderer of a layer that the view shows.
    void Take(Renderer& renderer);

    const OcclusionBuffer* occlusion = nullptr;
};

} // namespace quellora
