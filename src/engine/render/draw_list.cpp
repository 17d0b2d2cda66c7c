/*
 * Gathers textured triangles into storage that copies of a list share until one of them writes.
 * Reading goes through Read, and everything that adds goes through Write, which first makes the
 * storage exist and belong to this list alone. Quads and pictures come down to AddTriangles, which
 * lengthens the last batch while the texture stays the same. The batches therefore follow one
 * another through the indices without gaps, in the order of adding.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace quellora {
namespace {

/// Adds the corners to the indices, each moved on by `first`.
void Renumbered(std::span<const uint32_t> corners, uint32_t first, std::vector<uint32_t>& indices) {
    // Made room for once: the overlay gathers some 17,000 of them in every frame.
    const size_t at = indices.size();
    indices.resize(at + corners.size());
    std::ranges::transform(corners, indices.begin() + static_cast<std::ptrdiff_t>(at),
                           [first](uint32_t corner) { return first + corner; });
}

} // namespace

// Hands out one shared empty set for a list without triangles, so that reading never allocates.
const DrawList::Triangles& DrawList::Read() const {
    static const Triangles kNone;
    return triangles ? *triangles : kNone;
}

// The reference stays unshared only until the list is next copied, so take it afresh for each
// change.
DrawList::Triangles& DrawList::Write() {
    if (!triangles) {
        triangles = std::make_shared<Triangles>();
    } else if (triangles.use_count() > 1) {
        triangles = std::make_shared<Triangles>(*triangles);
    }
    return *triangles;
}

void DrawList::AddTriangles(std::span<const DrawVertex> points, std::span<const uint32_t> corners,
                            const TexturePtr& texture) {
    if (corners.empty()) return;
    auto& [vertices, indices, batches] = Write();
    // Only the last batch may grow, since the order of drawing must hold: textures A, A, B, A give
    // three batches, not two.
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    }
    batches.back().indexCount += static_cast<uint32_t>(corners.size());
    // Taken before the points go in, as the corners count from 0 within `points`: with 8 vertices
    // already here, corner 2 becomes 10.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    Renumbered(corners, first, indices);
}

void DrawList::Append(const DrawList& other) {
    if (other.Indices().empty()) return;
    // Read before writing, which may part this list from the other's triangles.
    const std::shared_ptr<const Triangles> source = other.triangles;
    // When a list is appended to itself, `source` is a second owner, so this copies the triangles
    // and the loop below reads batches that do not grow under it.
    auto& [vertices, indices, batches] = Write();
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), source->vertices.begin(), source->vertices.end());
    for (const Batch& batch : source->batches) {
        if (batches.empty() || batches.back().texture != batch.texture) {
            batches.push_back({batch.texture, static_cast<uint32_t>(indices.size()), 0});
        }
        batches.back().indexCount += batch.indexCount;
        Renumbered(std::span(source->indices).subspan(batch.firstIndex, batch.indexCount), first, indices);
    }
}

void DrawList::AddQuad(const std::array<DrawVertex, 4>& points, const TexturePtr& texture) {
    static constexpr std::array<uint32_t, 6> kCorners = {0, 1, 2, 0, 2, 3};
    AddTriangles(points, kCorners, texture);
}

void DrawList::AddPicture(const Vec3& middle, const Vec3& right, const Vec3& up, Pixel color,
                          const TexturePtr& texture) {
    AddQuad({{{middle - right - up, {0, 0}, color},
              {middle - right + up, {0, 1}, color},
              {middle + right + up, {1, 1}, color},
              {middle + right - up, {1, 0}, color}}},
            texture);
}

void DrawList::Clear() {
    // A sole owner keeps its vectors' room instead, so refilling it to the same size need not
    // allocate.
    if (triangles && triangles.use_count() > 1) {
        // Left to the copies, with room for as many again.
        auto fresh = std::make_shared<Triangles>();
        fresh->vertices.reserve(triangles->vertices.size());
        fresh->indices.reserve(triangles->indices.size());
        fresh->batches.reserve(triangles->batches.size());
        triangles = std::move(fresh);
    } else if (triangles) {
        triangles->vertices.clear();
        triangles->indices.clear();
        triangles->batches.clear();
    }
    transform = Mat4(1.0f);
    depthTest = true;
    additive = lit = repeat = false;
}

} // namespace quellora
