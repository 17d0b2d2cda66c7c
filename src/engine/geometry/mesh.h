#pragma once

#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace quellora {

/// A run of triangles that share a material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int slot = 0;
};

/// What a full weight adds to each vertex. `normals` may be empty.
struct MorphTarget {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

/// Indexed triangles. Triangle (a, b, c) faces along cross(b - a, c - a), and texture coordinate
/// (0, 0) is a picture's bottom left.
struct Mesh : std::enable_shared_from_this<Mesh> {
    /// Fills in whatever normals, coordinates, colours and sub-meshes are missing, and the bounds.
    void Finish();
    /// The material slot of a triangle, or -1 when there is no such triangle.
    int SlotOfTriangle(int triangle) const;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    /// Display (sRGB) colours.
    std::vector<glm::u8vec4> colors;
    /// Empty unless the mesh is skinned.
    std::vector<glm::u8vec4> joints;
    std::vector<Vec4> weights;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<MorphTarget> morphs;
    Bounds bounds;
    /// Raised by whoever changes a mesh that may have been drawn.
    uint32_t revision = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

/// A plain shape of unit size around the origin: "box", "sphere", "cylinder", "plane" (facing up) or
/// "quad" (facing -z). Null for any other name.
MeshPtr MakePrimitiveMesh(std::string_view name);

} // namespace quellora
