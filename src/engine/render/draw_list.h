#pragma once

#include <array>
#include <memory>

#include "engine/render/texture.h"

namespace quellora {

struct DrawVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Pixel color{255};
};

/// Unlit, tinted, two-sided triangles that are drawn in the order of adding: all that the interface,
/// sprites, lines and particles ask of the graphics card. Copies share the triangles until one of them changes.
class DrawList {
public:
    /// Consecutive triangles with one texture, which may be null.
    struct Batch {
        TexturePtr texture;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    DrawList() = default;
    DrawList(const DrawList&) = default;
    DrawList& operator=(const DrawList&) = default;
    // Declared so, since the matrix's own are not: otherwise a growing list of these copies every one.
    DrawList(DrawList&&) noexcept = default;
    DrawList& operator=(DrawList&&) noexcept = default;

    /// `corners` index `points`, three for each triangle.
    void AddTriangles(std::span<const DrawVertex> points, std::span<const uint32_t> corners,
                      const TexturePtr& texture = nullptr);
    /// The other list's triangles after these, as if they had been added here.
    void Append(const DrawList& other);
    /// The corners in order around the quad.
    void AddQuad(const std::array<DrawVertex, 4>& points, const TexturePtr& texture = nullptr);
    /// A whole picture on the quad that reaches `right` and `up` either way from `middle`.
    void AddPicture(const Vec3& middle, const Vec3& right, const Vec3& up, Pixel color, const TexturePtr& texture);
    /// Empties the list and resets its settings.
    void Clear();

    const std::vector<DrawVertex>& Vertices() const { return Read().vertices; }
    const std::vector<uint32_t>& Indices() const { return Read().indices; }
    const std::vector<Batch>& Batches() const { return Read().batches; }

    /// From the list's space to the world's. The settings hold for the whole of a list in the world.
    Mat4 transform{1.0f};
    bool depthTest = true;
    bool additive = false;
    /// Dimmed to the light of the place, as a stain or a cloth is and a sign is not.
    bool lit = false;
    /// Textures tile beyond coordinates 0 to 1.
    bool repeat = false;

private:
    struct Triangles {
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<Batch> batches;
    };

    const Triangles& Read() const;
    /// The triangles, no longer shared with any copy.
    Triangles& Write();

    /// Null while the list has never had any.
    std::shared_ptr<Triangles> triangles;
};

} // namespace quellora
