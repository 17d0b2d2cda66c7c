/*
 * Answers one-off questions about the mesh, refreshing it first and leaving the search itself to
 * NavMesh.
 */
#include "engine/navigation/nav_queries.h"

#include "engine/navigation/nav_mesh.h"

namespace quellora {

float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavPath CalculatePath(Vec3 from, Vec3 to) {
    NavMesh& mesh = CurrentNavMesh();
    const auto start = mesh.Snap(from);
    const auto goal = mesh.Snap(to);
    if (!start || !goal) return {};
    const NavRoute route = mesh.FindRoute(*start, *goal);
    // Corners start at the snapped point, which can lie some way from the one asked about.
    return {route.isComplete ? NavPathStatus::Complete : NavPathStatus::Partial, mesh.Corners(start->position, route)};
}

std::optional<Vec3> SampleNavMesh(Vec3 point, float maxDistance) {
    const auto spot = CurrentNavMesh().Nearest(point, Vec3(maxDistance));
    // The search covers a box, whose corners lie beyond the distance: within 1 m, a spot 0.9 m off
    // along both x and z is 1.27 m away and is turned down.
    if (!spot || glm::distance(spot->position, point) > maxDistance) return std::nullopt;
    return spot->position;
}

} // namespace quellora
