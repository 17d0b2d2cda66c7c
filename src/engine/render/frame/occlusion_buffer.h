#pragma once

#include <vector>

#include "engine/render/frame/view.h"

namespace quellora {

struct Mesh;

/// A small depth picture of the occluders, drawn by the processor, that tells what a view need not draw.
class OcclusionBuffer {
public:
    /// Starts anew, with the enabled occluders that the view sees. When the view and what it sees of them are as
    /// in the last call, the picture is kept as it is.
    void Draw(const View& view);
    /// Whether all of the box lies behind them.
    bool Hides(const Bounds& bounds) const;

private:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 144;
    /// Cells on a side of a tile, which knows the farthest depth among its cells.
    static constexpr int kTile = 8;
    static constexpr int kTilesAcross = kWidth / kTile;
    static constexpr int kTilesDown = kHeight / kTile;

    /// A vertex as the view sees it.
    struct Corner {
        Vec4 clip;
        /// Only for a corner beyond the near plane.
        Vec3 cells;
    };

    /// An occluder as it was drawn.
    struct Drawn {
        bool operator==(const Drawn&) const = default;

        const Mesh* mesh = nullptr;
        uint64_t enabling = 0;
        uint32_t meshRevision = 0;
        Mat4 meshToClip{1};
    };

    void DrawMesh(const Mesh& mesh, const Mat4& meshToClip);
    void DrawClipped(const Corner& first, const Corner& second, const Corner& third);
    void Fill(Vec3 a, Vec3 b, Vec3 c);
    /// Cells from the bottom left, and depth from -1 to 1.
    static Vec3 ToCells(Vec4 clip);

    Mat4 worldToClip{1};
    bool isEmpty = true;
    std::vector<float> depths;
    std::vector<float> farthestInTiles;
    std::vector<Corner> projected;
    /// Those of the last call, and those of this one.
    std::vector<Drawn> drawn;
    std::vector<Drawn> seen;
};

} // namespace quellora
