#pragma once

#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/frame/draw_queue.h"

namespace quellora {

/// Turns many draws into few. Whatever has stood unchanged for a moment is copied into a mesh that it
/// shares with the like surfaces of its cell of the world. Each piece is still culled by itself, since
/// only the triangles of this view's draws are listed; and a piece that moves, changes or goes is
/// simply no longer listed, so nothing has to be declared static.
class MeshMerger {
public:
    /// Replaces the draws that can be merged; the result holds until the next call. Returns a number
    /// that changes when the set of merged pieces does.
    uint64_t Merge(DrawQueue& queue);

private:
    struct ShownPiece {
        bool operator==(const ShownPiece&) const = default;

        uint64_t serial = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    /// The cell's x and z, texture, flags and emission.
    using CellKey = std::tuple<int, int, const Texture*, int, uint32_t>;
    struct Cell {
        CellKey key;
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
        Surface surface;
        bool receivesShadows = true;
        /// The triangles of all its pieces, and those of the present view.
        std::vector<uint32_t> indices;
        std::vector<uint32_t> visible;
        /// The pieces of the present view, and those that `visible` lists.
        std::vector<ShownPiece> shownPieces;
        std::vector<ShownPiece> visiblePieces;
        uint64_t visibleRevision = 0;
        size_t abandonedIndices = 0;
        /// Raised when the cell is emptied, which sends its pieces to copy themselves again.
        uint32_t generation = 0;
        Bounds visibleBounds;
        float distance = 0.0f;
    };
    struct Piece {
        Mat4 world{0.0f};
        uint32_t revision = 0;
        uint64_t seenFrame = 0;
        /// When it may be merged: later for what has been seen to change.
        uint64_t restsFromFrame = 0;
        Cell* cell = nullptr;
        uint32_t generation = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint64_t serial = 0;
        /// Its triangles lie in the cell in the other order.
        bool isMirrored = false;
    };
    using PieceKey = std::tuple<uint64_t, const Mesh*, uint32_t>;
    struct PieceHash {
        size_t operator()(const PieceKey& key) const;
    };
    /// The draw's piece, if it has rested long enough.
    Piece* Settle(const MeshDraw& draw, uint64_t frame);
    Cell& CellFor(const MeshDraw& draw);
    void Copy(const MeshDraw& draw, Piece& piece);
    static void Abandon(Piece& piece);
    void Sweep(uint64_t frame);

    std::unordered_map<PieceKey, Piece, PieceHash> pieces;
    std::map<CellKey, Cell> cells;
    /// The cells that the last view saw, some maybe more than once.
    std::vector<Cell*> shown;
    /// Kept from call to call, so that merging allocates nothing once the frames are alike.
    std::vector<Piece*> settled;
    uint64_t nextSerial = 1;
    uint64_t sweptFrame = 0;
};

} // namespace quellora
