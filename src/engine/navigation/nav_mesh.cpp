/*
 * Keeps a Detour mesh of tiles in step with the scene and answers queries on it. Refresh compares
 * the scenery version and the obstacle flag with what it last saw, has PlanTiles gather the solids
 * and footprints that touch each tile, and drops the tiles whose key no longer matches.
 * BuildMissing then cuts what the tile cache lacks, and the results are copied into the mesh. The
 * queries refresh nothing themselves, so callers go through CurrentNavMesh first and give up
 * stored polygons once the version differs.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/base/content.h"
#include "engine/base/hash.h"
#include "engine/base/side_by_side.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/tile_cache.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace quellora {
namespace {

// The header declares its own polygon type to stay free of Detour's headers, yet polygon pointers
// are handed straight to Detour, so the two types must be identical.
static_assert(std::is_same_v<NavPolygon, dtPolyRef>);

/// Raise it when BuildTile changes, so that cached tiles are not taken for its work.
constexpr std::uint64_t kBuilderVersion = 1;
/// A metre through furniture is worth a detour of this many.
constexpr float kFurnitureCost = 40.0f;
constexpr int kSearchNodes = 8192;
constexpr std::size_t kMostThreads = 4;
/// Fewer new tiles than this are quicker to cut again than to write down.
constexpr std::size_t kTilesWorthSaving = 6;

} // namespace

// The query keeps a pointer to the mesh, so both live in one heap object that never moves, and the
// mesh is declared first so that it is destroyed last.
struct NavMesh::Detour {
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter anyFloor;
    dtQueryFilter clearFloor;
};

NavMesh& CurrentNavMesh() {
    NavMesh& mesh = Service<NavMesh>();
    mesh.Refresh();
    return mesh;
}

// Values absent from the document keep their defaults. The layer mask is different: once the
// document exists, the mask is cleared and holds just the layers listed there.
NavMesh::NavMesh() : detour(std::make_unique<Detour>()) {
    if (const Data* document = Content().FindDocument("physics.config")) {
        const Data& config = (*document)["navigation"];
        settings.agentRadius = config["agentRadius"].AsFloat(settings.agentRadius);
        settings.agentHeight = config["agentHeight"].AsFloat(settings.agentHeight);
        settings.stepHeight = config["stepHeight"].AsFloat(settings.stepHeight);
        settings.maxSlope = config["maxSlope"].AsFloat(settings.maxSlope);
        settings.reach = config["reach"].AsFloat(settings.reach);
        layers = {};
        for (const Data& name : config["layers"]) layers = layers | MaskNamed(name.Text());
    }
    // The reach counts to either side of the origin: 100 m with 16 m tiles gives ceil(6.25) = 7
    // each way, 14 across and 196 in all. PlanTiles clamps to the same range.
    const int tilesAcross = 2 * CeilToInt(settings.reach / settings.TileSize());
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = settings.TileSize();
    params.maxTiles = tilesAcross * tilesAcross;
    params.maxPolys = 2048;
    // Detour packs tile, polygon and salt into 32 bits and insists on 10 for the salt. 2048
    // polygons take 11, which leaves 11 for tiles: 44 across (1936) fits, 46 (2116) does not.
    if (dtStatusFailed(detour->mesh.init(&params))) throw std::runtime_error("the navigation mesh reaches too far");
    detour->query.init(&detour->mesh, kSearchNodes);
    detour->anyFloor.setAreaCost(kFurnishedFloor, kFurnitureCost);
    // This filter goes by flags, not areas. It works because Pack copies the area of each polygon
    // into its flags.
    detour->clearFloor.setIncludeFlags(kClearFloor);
}

NavMesh::~NavMesh() = default;

dtNavMeshQuery& NavMesh::Query() const { return detour->query; }
const dtQueryFilter& NavMesh::AnyFloor() const { return detour->anyFloor; }
const dtQueryFilter& NavMesh::ClearFloor() const { return detour->clearFloor; }

// The list holds plain pointers, so an obstacle has to be removed before it dies. One that does
// not carve is listed too but causes no new plan.
void NavMesh::Add(NavObstacle& obstacle) {
    obstacles.push_back(&obstacle);
    obstaclesChanged |= obstacle.Carves();
}

void NavMesh::Remove(NavObstacle& obstacle) {
    std::erase(obstacles, &obstacle);
    obstaclesChanged |= obstacle.Carves();
}

/// A tile's key is a sum of hashes, so the order in which things came does not matter.
std::map<NavMesh::Cell, NavMesh::TilePlan> NavMesh::PlanTiles() const {
    const std::uint64_t settingsHash = HashValue(settings) + kBuilderVersion;
    // A tile is cut with a margin around it, so a solid that merely touches the margin has to be
    // among the tile's input as well.
    const float border = static_cast<float>(settings.BorderCells()) * settings.cellSize;
    const int limit = CeilToInt(settings.reach / settings.TileSize());
    std::map<Cell, TilePlan> plans;
    const auto forEachTile = [&](const Bounds& box, const auto& visit) {
        // Rounds down, not towards zero: with 16 m tiles, -0.5 lies in cell -1 and 0.5 in cell 0.
        // Cells thus run from -limit to limit - 1.
        const auto cellOf = [&](float at) { return FloorToInt(at / settings.TileSize()); };
        for (int x = std::max(cellOf(box.min.x - border), -limit); x <= std::min(cellOf(box.max.x + border), limit - 1);
             ++x) {
            for (int z = std::max(cellOf(box.min.z - border), -limit);
                 z <= std::min(cellOf(box.max.z + border), limit - 1); ++z) {
                // Place and settings start off the key, so equal solids in two cells never share a
                // tile, and a changed setting makes each cached tile miss.
                const std::array<std::int64_t, 3> place{x, z, static_cast<std::int64_t>(settingsHash)};
                const TilePlan empty{{x, z, {}, {}}, HashValue(place)};
                // An existing plan is returned untouched and the empty one ignored, so solids and
                // footprints pile up in the same plan.
                visit(plans.try_emplace({x, z}, empty).first->second);
            }
        }
    };

    // By hash, so that a tile comes out the same whichever run cuts it.
    std::map<std::uint64_t, NavSolid> solids;
    Physics().ForEachScenery(Bounds::Around({}, Vec3(2.0f * settings.reach)), [&](const PlacedCollider& placed) {
        if (!layers.Has(placed.layer)) return;
        // Surface and pose identify a solid, so two colliders of the same shape in the same place
        // count once.
        const std::uint64_t hash = HashValue(std::array{placed.shape->SurfaceHash(), HashValue(placed.pose)});
        solids[hash] = {placed.shape, placed.pose, placed.bounds};
    });
    for (const auto& entry : solids) {
        forEachTile(entry.second.bounds, [&](TilePlan& plan) {
            plan.input.solids.push_back(entry.second);
            plan.key += entry.first;
        });
    }

    for (const NavObstacle* obstacle : obstacles) {
        if (!obstacle->Carves()) continue;
        const Footprint footprint = obstacle->MakeFootprint(settings);
        Bounds box{footprint.corners[0], footprint.corners[0]};
        for (const Vec3& corner : footprint.corners) box.Include(corner);
        // A footprint over a cell without solids still makes a plan; BuildTile answers that one
        // with an empty tile.
        forEachTile(box, [&](TilePlan& plan) {
            plan.input.footprints.push_back(footprint);
            plan.key += HashValue(footprint);
        });
    }
    return plans;
}

// The cache is touched from the calling thread alone. Just the cutting is spread over threads, and
// each job writes to its own slot of a vector sized beforehand, so no lock is needed.
void NavMesh::BuildMissing(const std::vector<const TilePlan*>& plans) const {
    TileCache& cache = Service<TileCache>();
    std::vector<const TilePlan*> missing;
    std::copy_if(plans.begin(), plans.end(), std::back_inserter(missing),
                 [&](const TilePlan* plan) { return !cache.Find(plan->key); });

    std::vector<TileData> built(missing.size());
    SideBySide(missing.size(), kMostThreads, [&](std::size_t i) { built[i] = BuildTile(settings, missing[i]->input); });

    // Empty results are stored as well: Refresh looks up each wanted key afterwards, and a tile
    // without floor need not be cut twice.
    for (std::size_t i = 0; i < missing.size(); ++i) cache.Store(missing[i]->key, std::move(built[i]));
    if (missing.size() >= kTilesWorthSaving) cache.Save();
}

// The cell may hold no tile, since Refresh also records keys of tiles that came out empty. The
// version rises all the same, which costs agents no more than another look.
void NavMesh::RemoveTile(Cell cell) {
    if (const dtTileRef tile = detour->mesh.getTileRefAt(cell.first, cell.second, 0)) {
        detour->mesh.removeTile(tile, nullptr, nullptr);
    }
    ++version;
}

void NavMesh::Refresh() {
    // The stored version is empty at first and equals no number, so the first call always goes on
    // to plan.
    if (sceneryVersion == Physics().SceneryVersion() && !obstaclesChanged) return;
    sceneryVersion = Physics().SceneryVersion();
    obstaclesChanged = false;

    const std::map<Cell, TilePlan> plans = PlanTiles();
    // Outdated tiles go before new ones come, because Detour refuses a tile for a cell that is
    // taken.
    std::erase_if(tileKeys, [&](const auto& tile) {
        const auto plan = plans.find(tile.first);
        if (plan != plans.end() && plan->second.key == tile.second) return false;
        RemoveTile(tile.first);
        return true;
    });
    std::vector<const TilePlan*> wanted;
    for (const auto& [cell, plan] : plans) {
        // Insertion succeeds just for cells that are new or were erased above, so unchanged tiles
        // are left alone. The pointers stay good because the plans outlive them and map nodes do
        // not move.
        if (tileKeys.try_emplace(cell, plan.key).second) wanted.push_back(&plan);
    }
    BuildMissing(wanted);

    for (const TilePlan* plan : wanted) {
        const TileData& data = *Service<TileCache>().Find(plan->key);
        if (data.empty()) continue;
        // Detour writes its links into the tile, so it gets a copy of its own.
        auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
        std::copy(data.begin(), data.end(), copy);
        // With this flag the mesh owns the copy and frees it on removal, which is why it comes
        // from dtAlloc. When the tile is refused, ownership stays here.
        if (dtStatusFailed(detour->mesh.addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            LogError("navigation tile {}, {} was refused", plan->input.x, plan->input.z);
        }
        ++version;
    }
}

// The reach is measured from the middle of the box: {1.5, 0.6, 1.5} searches 3 m by 1.2 m by 3 m.
// Furnished floor counts too. Polygon 0 means that nothing was found.
std::optional<NavSpot> NavMesh::Nearest(Vec3 point, Vec3 reach) const {
    NavSpot spot;
    Query().findNearestPoly(&point.x, &reach.x, &AnyFloor(), &spot.polygon, &spot.position.x);
    if (spot.polygon == 0) return std::nullopt;
    return spot;
}

std::optional<NavSpot> NavMesh::Snap(Vec3 point) const {
    // The floor at the same level wins over a roof or a table top that happens to be nearer.
    const auto level = Nearest(point, {1.5f, 0.6f, 1.5f});
    return level ? level : Nearest(point, {4.0f, 3.0f, 4.0f});
}

// An unreachable goal still yields a route, to the polygon the search found nearest to it, with
// the end moved onto that polygon. Running out of search nodes or exceeding kLongestRoute gives an
// incomplete route in the same way.
NavRoute NavMesh::FindRoute(const NavSpot& start, const NavSpot& goal) const {
    NavRoute route{std::vector<NavPolygon>(kLongestRoute), goal.position};
    int count = 0;
    Query().findPath(start.polygon, goal.polygon, &start.position.x, &goal.position.x, &AnyFloor(),
                     route.polygons.data(), &count, kLongestRoute);
    route.polygons.resize(count);
    // Keeps the promise that a route is never empty, on which back() below relies.
    if (count == 0) route.polygons = {start.polygon};
    route.isComplete = route.polygons.back() == goal.polygon;
    if (!route.isComplete) Query().closestPointOnPoly(route.polygons.back(), &goal.position.x, &route.end.x, nullptr);
    return route;
}

std::vector<Vec3> NavMesh::Corners(Vec3 start, const NavRoute& route) const {
    // Each crossing between neighbouring polygons adds one point at most, so two extra places are
    // enough for the start and the end.
    std::vector<Vec3> points(route.polygons.size() + 2);
    std::vector<NavPolygon> polygons(points.size());
    int count = 0;
    Query().findStraightPath(&start.x, &route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()),
                             &points[0].x, nullptr, polygons.data(), &count, static_cast<int>(points.size()));

    // The search runs from edge to edge, which leaves kinks at the corners of tiles even on open ground.
    const auto sees = [&](int from, int to) {
        // The ray keeps to clear floor, so straightening cannot undo a detour round furniture. It
        // ignores height, hence the second test, which stops a shortcut between points on
        // different levels.
        dtRaycastHit hit{};
        Query().raycast(polygons[from], &points[from].x, &points[to].x, &ClearFloor(), 0, &hit);
        return hit.t > 0.999f && std::abs(points[from].y - points[to].y) < settings.agentHeight;
    };
    std::vector<Vec3> corners{start};
    // Drops a point when the last kept one sees the point after it. If 0 sees 2 but not 3, and 2
    // sees 4, then five points 0 to 4 become 0, 2, 4. The result always has a start and an end.
    for (int last = 0, i = 1; i < count - 1; ++i) {
        if (sees(last, i + 1)) continue;
        corners.push_back(points[i]);
        last = i;
    }
    corners.push_back(route.end);
    return corners;
}

// Casts a ray from one step above the mesh to one and a half below it: with a step of 0.4 m, from
// 0.4 m above to 0.6 m below. Without a hit the mesh's own height stands.
float NavMesh::GroundHeight(Vec3 onMesh) const {
    const Vec3 above = onMesh + kUp * settings.stepHeight;
    const auto isScenery = [this](const PlacedCollider& placed) {
        return placed.CouldBeScenery() && layers.Has(placed.layer);
    };
    const auto hit = Physics().Index().SweepFixed({above, above, 0.0f}, -kUp, 2.5f * settings.stepHeight, isScenery);
    return hit ? hit->point.y : onMesh.y;
}

} // namespace quellora
