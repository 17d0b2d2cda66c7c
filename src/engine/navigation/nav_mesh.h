#pragma once

#include "engine/base/services.h"
#include "engine/navigation/tile_builder.h"

#include <map>
#include <optional>

class dtNavMeshQuery;
class dtQueryFilter;

namespace quellora {

class NavObstacle;

using NavPolygon = std::uint32_t;

struct NavSpot {
    NavPolygon polygon = 0;
    Vec3 position;
};

struct NavRoute {
    /// Never empty.
    std::vector<NavPolygon> polygons;
    Vec3 end;
    bool isComplete = false;
};

/// Where characters can walk. It is cut from the scenery when first asked for, and the tiles in which scenery or
/// furniture changes are cut again. Game code uses nav_agent.h and nav_queries.h instead.
class NavMesh {
public:
    static constexpr int kLongestRoute = 1024;

    NavMesh();
    ~NavMesh();

    /// Catches up with the scene. Polygons found before may be gone once the version differs.
    void Refresh();
    int Version() const { return version; }

    std::optional<NavSpot> Nearest(Vec3 point, Vec3 reach) const;
    /// The spot that a point meant for walking stands for.
    std::optional<NavSpot> Snap(Vec3 point) const;
    NavRoute FindRoute(const NavSpot& start, const NavSpot& goal) const;
    std::vector<Vec3> Corners(Vec3 start, const NavRoute& route) const;
    /// The mesh only roughly follows the ground; this is the height of the scenery itself.
    float GroundHeight(Vec3 onMesh) const;

    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);
    void MarkObstaclesChanged() { obstaclesChanged = true; }
    const std::vector<NavObstacle*>& Obstacles() const { return obstacles; }

    dtNavMeshQuery& Query() const;
    const dtQueryFilter& AnyFloor() const;
    const dtQueryFilter& ClearFloor() const;

private:
    struct Detour;
    struct TilePlan {
        TileInput input;
        std::uint64_t key = 0;
    };
    using Cell = std::pair<int, int>;

    std::map<Cell, TilePlan> PlanTiles() const;
    void BuildMissing(const std::vector<const TilePlan*>& plans) const;
    void RemoveTile(Cell cell);

    NavSettings settings;
    LayerMask layers = LayerMask::All();
    std::unique_ptr<Detour> detour;
    std::map<Cell, std::uint64_t> tileKeys;
    std::vector<NavObstacle*> obstacles;
    std::optional<int> sceneryVersion;
    bool obstaclesChanged = false;
    int version = 0;
};

/// The mesh, refreshed.
NavMesh& CurrentNavMesh();

} // namespace quellora
