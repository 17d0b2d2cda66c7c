#pragma once

#include "engine/base/math.h"

#include <optional>
#include <vector>

namespace quellora {

enum class NavPathStatus {
    Complete,
    /// The goal cannot be reached; the path ends as near to it as one can get.
    Partial,
    /// One of the ends is nowhere near the mesh.
    Invalid,
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// From the start to the end, both included. Empty when invalid.
    std::vector<Vec3> corners;

    /// Whether there is anything to walk, complete or partial.
    explicit operator bool() const { return status != NavPathStatus::Invalid; }
    float Length() const;
};

/// Each end is first moved onto the mesh, by a few metres at most.
NavPath CalculatePath(Vec3 from, Vec3 to);
/// The nearest point of the mesh within that distance.
std::optional<Vec3> SampleNavMesh(Vec3 point, float maxDistance);

} // namespace quellora
