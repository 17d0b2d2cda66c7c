#include "engine/render/draw_list.h"

namespace quellora {

void DrawList::AddTriangles(std::span<const DrawVertex> points, std::span<const uint32_t> corners,
                            const TexturePtr& texture) {
    if (corners.empty()) return;
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    }
    batches.back().indexCount += static_cast<uint32_t>(corners.size());
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (const uint32_t corner : corners) indices.push_back(first + corner);
}

void DrawList::Append(const DrawList& other) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const Batch& batch : other.batches) {
        if (batches.empty() || batches.back().texture != batch.texture) {
            batches.push_back({batch.texture, static_cast<uint32_t>(indices.size()), 0});
        }
        batches.back().indexCount += batch.indexCount;
        for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            indices.push_back(first + other.indices[i]);
        }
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
    vertices.clear();
    indices.clear();
    batches.clear();
    transform = Mat4(1.0f);
    depthTest = true;
    additive = lit = repeat = false;
}

} // namespace quellora
