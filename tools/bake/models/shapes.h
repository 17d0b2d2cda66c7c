#pragma once

#include "bake/models/statement.h"
#include "bake/models/triangles.h"

namespace quellora::bake {

/// The full form, the far one and the rough one for great distances.
enum class Detail { Full, Distant, Rough };

struct ShapeQuality {
    Detail detail = Detail::Full;
    /// How much the shape will be enlarged, which decides how many sides a round one needs.
    float scale = 1;
};

/// The triangles of a statement's shape, about its own origin and unpainted.
Triangles BuildShape(const Statement& statement, ShapeQuality quality);

/// What the shape adds to the collision mesh.
Triangles BuildSolid(const Statement& statement, const Triangles& shape);

Triangles BuildBox(const Statement& statement, Detail detail);
Triangles BuildWall(const Statement& statement, float cell);
Triangles BuildPlainBox(const Extent& extent);

} // namespace quellora::bake
