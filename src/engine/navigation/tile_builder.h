#pragma once

#include "engine/physics/shape.h"

#include <array>
#include <vector>

namespace quellora {

/// The walker that the navigation mesh is cut for, and the grid it is cut on. Metres and degrees.
struct NavSettings {
    float agentRadius = 0.25f;
    float agentHeight = 1.7f;
    float stepHeight = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.125f;
    float cellHeight = 0.05f;
    int tileCells = 96;
    /// The mesh reaches this far from the origin along x and z.
    float reach = 108.0f;

    float TileSize() const { return cellSize * static_cast<float>(tileCells); }
    int RadiusCells() const { return static_cast<int>(std::ceil(agentRadius / cellSize)); }
    int BorderCells() const { return RadiusCells() + 3; }
};

/// Floor that furniture stands on. It stays walkable, so that no route is ever cut, but at a price.
struct Footprint {
    std::array<Vec3, 4> corners;
    float bottom = 0.0f;
    float top = 0.0f;
};

/// Polygon areas, which double as their flags.
inline constexpr std::uint8_t kClearFloor = 1;
inline constexpr std::uint8_t kFurnishedFloor = 2;

struct NavSolid {
    Shape::Ptr shape;
    Pose pose;
    Bounds bounds;
};

struct TileInput {
    int x = 0;
    int z = 0;
    std::vector<NavSolid> solids;
    std::vector<Footprint> footprints;
};

using TileData = std::vector<std::uint8_t>;

/// Empty where nothing can be walked on. Depends on its arguments alone, so any thread may call it.
TileData BuildTile(const NavSettings& settings, const TileInput& input);

} // namespace quellora
