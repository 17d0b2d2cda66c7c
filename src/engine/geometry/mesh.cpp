/*
 * Completes meshes and builds the simple shapes that are asked for by name. MakePrimitiveMesh puts
 * a shape together from flat faces or from a profile turned around the y axis, and then calls
 * Mesh::Finish. Meshes filled elsewhere need that call too, after their last change, because it
 * evens out the vertex lists and computes the bounds.
 */
#include "engine/geometry/mesh.h"

namespace quellora {
namespace {

constexpr int kRoundSides = 16;
constexpr float kTurn = 2 * kPi;

// The cross product is left unnormalized while summing, so larger triangles weigh more. Vertices
// whose sum is zero, such as those in no triangle, point up.
std::vector<Vec3> SmoothNormals(const Mesh& mesh) {
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.positions[mesh.indices[i]];
        const Vec3 face = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
        for (size_t corner = i; corner < i + 3; ++corner) normals[mesh.indices[corner]] += face;
    }
    for (Vec3& normal : normals) {
        normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vec3(0, 1, 0);
    }
    return normals;
}

// Adds a unit square centred at `normal * distance`. `normal` and `up` must be perpendicular unit
// vectors, or the square is skewed.
void AddFace(Mesh& mesh, const Vec3& normal, const Vec3& up, float distance) {
    const Vec3 right = glm::cross(normal, up);
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        mesh.positions.push_back(normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv);
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + corner);
}

/// Turns rows of (radius, height, outward normal, upward normal) around the y axis.
void AddLathe(Mesh& mesh, const std::vector<Vec4>& rows) {
    // One vertex more than there are sides: the last repeats the place of the first, so that u can
    // end at 1 instead of jumping back to 0.
    constexpr uint32_t kStride = kRoundSides + 1;
    for (uint32_t row = 0; row < rows.size(); ++row) {
        for (uint32_t side = 0; side < kStride; ++side) {
            const float around = static_cast<float>(side) / kRoundSides;
            const Vec3 out(std::cos(around * kTurn), 0.0f, std::sin(around * kTurn));
            mesh.positions.push_back(out * rows[row].x + Vec3(0, rows[row].y, 0));
            mesh.normals.push_back(out * rows[row].z + Vec3(0, rows[row].w, 0));
            mesh.uvs.emplace_back(around, rows[row].y + 0.5f);
            if (row == 0 || side == 0) continue;
            const uint32_t at = row * kStride + side;
            // Rows have to run from bottom to top for the triangles to face outwards.
            mesh.indices.insert(mesh.indices.end(), {at - kStride - 1, at - 1, at, at - kStride - 1, at, at - kStride});
        }
    }
}

} // namespace

void Mesh::Finish() {
    // Any difference in length, not just an empty list, has all the normals computed anew.
    if (normals.size() != positions.size()) normals = SmoothNormals(*this);
    uvs.resize(positions.size(), Vec2(0.0f));
    colors.resize(positions.size(), glm::u8vec4(255));
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size()), 0});
    // Starts at a real vertex, so that the origin is not counted in by mistake.
    bounds = positions.empty() ? Bounds{} : Bounds{positions.front(), positions.front()};
    for (const Vec3& position : positions) bounds.Include(position);
    ++revision;
}

int Mesh::SlotOfTriangle(int triangle) const {
    if (triangle < 0) return -1;
    // Triangle 5 starts at index 15, which a part covering indices 12 to 23 contains.
    const auto index = static_cast<uint32_t>(triangle) * 3;
    for (const SubMesh& part : subMeshes) {
        if (index >= part.firstIndex && index < part.firstIndex + part.indexCount) return part.slot;
    }
    return -1;
}

MeshPtr MakePrimitiveMesh(std::string_view name) {
    const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    auto mesh = std::make_shared<Mesh>();
    if (name == "box") {
        for (const Vec3& side : {right, -right, forward, -forward}) AddFace(*mesh, side, up, 0.5f);
        for (const Vec3& end : {up, -up}) AddFace(*mesh, end, forward, 0.5f);
    } else if (name == "plane") {
        AddFace(*mesh, up, forward, 0.0f);
    } else if (name == "quad") {
        AddFace(*mesh, -forward, up, 0.0f);
    } else if (name == "cylinder") {
        // Rows repeat a place with another normal to keep the rims sharp.
        AddLathe(*mesh, {{0, -0.5f, 0, -1},
                         {0.5f, -0.5f, 0, -1},
                         {0.5f, -0.5f, 1, 0},
                         {0.5f, 0.5f, 1, 0},
                         {0.5f, 0.5f, 0, 1},
                         {0, 0.5f, 0, 1}});
    } else if (name == "sphere") {
        std::vector<Vec4> rows;
        // Half a turn in 8 steps gives 9 rows from the bottom pole to the top one; row 4 is the
        // equator, with radius 0.5 and height 0.
        for (int row = 0; row <= kRoundSides / 2; ++row) {
            const float angle = kTurn * static_cast<float>(row) / kRoundSides;
            const Vec2 normal(std::sin(angle), -std::cos(angle));
            rows.emplace_back(normal * 0.5f, normal);
        }
        AddLathe(*mesh, rows);
    } else {
        return nullptr;
    }
    mesh->Finish();
    return mesh;
}

} // namespace quellora
