/*
 * Cuts one tile of the navigation mesh out of solids and footprints with Recast and packs it into
 * the bytes that Detour loads. BuildTile sizes the grid with Configure, has FindFloor rasterise
 * the triangles and decide which floor can be walked, then turns that floor into regions, contours
 * and polygons for Pack. The steps share no state beyond what they pass on, which lets several
 * tiles be cut at once. An empty result stands for a tile with nothing to walk on or a step that
 * failed.
 */
#include "engine/navigation/tile_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace quellora {
namespace {

// Recast objects have free functions of their own, so each pointer carries its one along and is
// released on an exception too.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Smaller patches of floor, such as a table top, are dropped. Square metres.
constexpr float kSmallestIsland = 3.0f;

// Three corners without gaps between them, because FillInterior passes the address of the first as
// an array of nine floats.
struct Triangle {
    Vec3 a, b, c;

    /// 1 for a level floor, -1 for a level ceiling.
    float Upness() const {
        const Vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        // A triangle without area has no direction; 0 makes it neither floor nor ceiling.
        return length > 0.0f ? normal.y / length : 0.0f;
    }

    // Looks from above and ignores height. It holds for triangles that face up; one that faces
    // down winds the other way. A point on an edge counts as covered, so none slips through
    // between two triangles that share the edge.
    bool Covers(Vec3 point) const {
        const auto side = [&](Vec3 from, Vec3 to) { return glm::cross(to - from, point - from).y >= 0.0f; };
        return side(a, b) && side(b, c) && side(c, a);
    }
};

rcConfig Configure(const NavSettings& settings, const TileInput& input) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    // Height is rounded up so that headroom is never overstated, the step to the nearest cell: at
    // 0.2 m a cell, 1.75 m becomes 9 cells and a step of 0.35 m becomes 2.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::round(settings.stepHeight / config.ch));
    config.walkableRadius = settings.RadiusCells();
    config.borderSize = settings.BorderCells();
    config.width = config.height = settings.tileCells + 2 * config.borderSize;
    config.maxEdgeLen = settings.tileCells / 2;
    config.maxSimplificationError = 1.2f;
    // Recast counts areas in cells: at 0.25 m a cell, 3 square metres are 48 cells, and regions
    // below 192 are merged into neighbours where possible.
    config.minRegionArea = static_cast<int>(kSmallestIsland / (config.cs * config.cs));
    config.mergeRegionArea = 4 * config.minRegionArea;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = 8.0f * config.cs;
    config.detailSampleMaxError = 2.0f * config.ch;

    // Needs at least one solid, or the height range would stay inside out. BuildTile returns
    // before this when there is none.
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (const NavSolid& solid : input.solids) {
        lowest = std::min(lowest, solid.bounds.min.y);
        highest = std::max(highest, solid.bounds.max.y);
    }
    const float border = static_cast<float>(config.borderSize) * config.cs;
    config.bmin[0] = static_cast<float>(input.x) * settings.TileSize() - border;
    config.bmin[1] = std::floor(lowest) - 1.0f; // whole metres, so that neighbours' heights agree
    config.bmin[2] = static_cast<float>(input.z) * settings.TileSize() - border;
    config.bmax[0] = config.bmin[0] + settings.TileSize() + 2.0f * border;
    config.bmax[1] = highest + 1.0f;
    config.bmax[2] = config.bmin[2] + settings.TileSize() + 2.0f * border;
    return config;
}

std::vector<Triangle> TrianglesInTile(const NavSolid& solid, const rcConfig& config) {
    const std::vector<Vec3> corners = solid.shape->Surface(solid.pose);
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Triangle triangle{corners[i], corners[i + 1], corners[i + 2]};
        const Vec3 low = glm::min(triangle.a, glm::min(triangle.b, triangle.c));
        const Vec3 high = glm::max(triangle.a, glm::max(triangle.b, triangle.c));
        // Only x and z are compared, since the height range already spans every solid. The limits
        // include the border.
        if (high.x < config.bmin[0] || low.x > config.bmax[0]) continue;
        if (high.z < config.bmin[2] || low.z > config.bmax[2]) continue;
        triangles.push_back(triangle);
    }
    return triangles;
}

/// Only surfaces are rasterised, so the ground inside a tall block would pass for a room.
void FillInterior(rcContext& context, const std::vector<Triangle>& solid, float stepHeight,
                  rcCompactHeightfield& field) {
    for (const Triangle& underside : solid) {
        // Only undersides within about 8 degrees of level are taken as the bottom of a block.
        if (underside.Upness() > -0.99f) continue;
        const Vec3 middle = (underside.a + underside.b + underside.c) / 3.0f;
        std::optional<float> top;
        for (const Triangle& face : solid) {
            const float height = std::min({face.a.y, face.b.y, face.c.y});
            // Looks for the lowest upward face above the underside, so that just the space up to
            // the solid's next surface is filled.
            if (height <= middle.y || (top && height >= *top)) continue;
            if (face.Upness() > 0.0f && face.Covers(middle)) top = height;
        }
        // Something no thicker than a step needs no filling.
        if (!top || *top - middle.y <= stepHeight) continue;
        // The range is shifted down by a step to take in the ground the block stands on and spare
        // its top. For a block from 0 to 2 m and a step of 0.4 m, floor from -0.4 to 1.6 m is
        // struck out and the top at 2 m remains.
        rcMarkConvexPolyArea(&context, &underside.a.x, 3, middle.y - stepHeight, *top - stepHeight, RC_NULL_AREA,
                             field);
    }
}

Owned<rcCompactHeightfield> FindFloor(rcContext& context, const rcConfig& config, const NavSettings& settings,
                                      const TileInput& input) {
    Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
    Owned<rcCompactHeightfield> floor(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    if (!rcCreateHeightfield(&context, *field, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        throw std::bad_alloc();

    // Compares cosines instead of angles: at a limit of 45 degrees, a triangle needs an upness
    // above 0.707.
    const float leastUpness = std::cos(glm::radians(settings.maxSlope));
    std::vector<std::vector<Triangle>> solids;
    for (const NavSolid& solid : input.solids) {
        for (const Triangle& triangle : solids.emplace_back(TrianglesInTile(solid, config))) {
            // Steep triangles are rasterised too, marked as not walkable, since they still block
            // the way and take up headroom.
            const std::uint8_t area = triangle.Upness() > leastUpness ? kClearFloor : RC_NULL_AREA;
            rcRasterizeTriangle(&context, &triangle.a.x, &triangle.b.x, &triangle.c.x, area, *field, 1);
        }
    }
    // This filter makes low kerbs walkable and would undo the ledge filter's work if it came after
    // it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *field);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *field);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *field, *floor))
        throw std::bad_alloc();

    // Each solid is looked at by itself, so the room between a floor and a separate ceiling is not
    // mistaken for an interior. It comes before the erosion, so that walkers also keep their
    // radius away from what is struck out here.
    for (const auto& solid : solids) FillInterior(context, solid, settings.stepHeight, *floor);
    rcErodeWalkableArea(&context, config.walkableRadius, *floor);
    // Footprints come after the erosion because they already include the agent's radius. Marking
    // leaves unwalkable floor as it is and gives the rest another area, so a route through
    // furniture stays possible at a higher cost.
    for (const Footprint& footprint : input.footprints) {
        rcMarkConvexPolyArea(&context, &footprint.corners[0].x, 4, footprint.bottom, footprint.top, kFurnishedFloor,
                             *floor);
    }
    return floor;
}

TileData Pack(rcPolyMesh& polygons, const rcPolyMeshDetail& detail, const NavSettings& settings,
              const TileInput& input) {
    // Filters test flags, which Recast leaves for the caller to set, so the area serves as the
    // flag as well. This has to happen before the data is created.
    std::copy_n(polygons.areas, polygons.npolys, polygons.flags);

    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    params.tileX = input.x;
    // Detour calls the second axis of its tile grid y; here it is z.
    params.tileY = input.z;
    std::copy_n(polygons.bmin, 3, params.bmin);
    std::copy_n(polygons.bmax, 3, params.bmax);
    params.cs = polygons.cs;
    params.ch = polygons.ch;
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) return {};
    // Copied into a vector so that the cache can keep it by ordinary means, while Detour's own
    // buffer goes back through dtFree.
    TileData data(bytes, bytes + size);
    dtFree(bytes);
    return data;
}

} // namespace

TileData BuildTile(const NavSettings& settings, const TileInput& input) {
    if (input.solids.empty()) return {};
    // False turns off Recast's logging and timing.
    rcContext context(false);
    const rcConfig config = Configure(settings, input);
    const auto floor = FindFloor(context, config, settings, input);

    Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // Each step reads what the one before it made, so the chain stops at the first failure. A tile
    // without contours has no floor and ends up empty the same way.
    const bool built =
        rcBuildDistanceField(&context, *floor) &&
        rcBuildRegions(&context, *floor, config.borderSize, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *floor, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
        contours->nconts > 0 && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) &&
        rcBuildPolyMeshDetail(&context, *polygons, *floor, config.detailSampleDist, config.detailSampleMaxError,
                              *detail);
    return built ? Pack(*polygons, *detail, settings, input) : TileData{};
}

} // namespace quellora
