/*
 * Gathers draws that have stood unchanged long enough into shared meshes, one for each grid cell
 * and kind of surface, and puts a single draw per cell seen in their place. Merge first settles
 * every draw into a remembered piece, then copies pieces that have no valid copy and lists the
 * triangles in view. A copy is valid only while the piece's generation equals its cell's:
 * abandoning too many triangles empties the cell and raises its generation, and the pieces are
 * copied again when next drawn. Sweep forgets what has long gone unseen.
 */
#include "engine/render/frame/mesh_merger.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <utility>

namespace quellora {
namespace {

constexpr float kCellSize = 12.0f;
// A piece first seen in frame 100 may merge from frame 102. If it changes in frame 110 it waits
// until 290, so a mover does not leave a dead copy behind at every step.
constexpr uint64_t kFirstPatience = 2;
constexpr uint64_t kMoverPatience = 180;
constexpr uint64_t kForgetFrames = 3600;

bool CanMerge(const MeshDraw& draw) {
    const Surface& surface = *draw.surface;
    // Dark patches under things are blended, but look the same in any order.
    const bool anyOrder = !surface.IsBlended() || (surface.unlit && draw.bounds.Extents().y < 0.01f);
    return draw.owner != 0 && anyOrder && !surface.backdrop && !surface.dirtMask && surface.depthTest &&
           surface.scroll == Vec2(0.0f) && draw.sortingOrder == 0;
}

/// Costs a copy only after the mesh has grown, when it must be uploaded anyway.
void DropSpareRoom(Mesh& mesh) {
    mesh.positions.shrink_to_fit();
    mesh.normals.shrink_to_fit();
    mesh.uvs.shrink_to_fit();
    mesh.colors.shrink_to_fit();
}

/// Shared by all mergers, since the device keeps one list of triangles for each mesh whoever made it.
uint64_t listRevisions = 0;

// Serials are consecutive, so their plain sums would soon agree, as 1 + 4 and 2 + 3 do; scrambled
// first, they hardly ever will. The products are meant to wrap.
uint64_t Scramble(uint64_t value) {
    value *= 0x9E3779B97F4A7C15u;
    return (value ^ (value >> 29)) * 0xBF58476D1CE4E5B9u;
}

} // namespace

size_t MeshMerger::PieceHash::operator()(const PieceKey& key) const {
    const auto& [owner, mesh, firstIndex] = key;
    return Scramble(owner * 8191 + firstIndex) ^ std::hash<const Mesh*>()(mesh);
}

uint64_t MeshMerger::Merge(DrawQueue& queue) {
    // Must come before Sweep, which may erase cells that these pointers still name.
    for (Cell* cell : shown) cell->shownPieces.clear();
    shown.clear();
    if (queue.frame >= sweptFrame + kForgetFrames / 4) Sweep(queue.frame);
    // Settling may empty a cell, so it comes before any triangle of this view is listed.
    settled.clear();
    // One entry for each draw, null for those drawn by themselves. The pointers stay good while
    // later draws add pieces, since an unordered_map never moves its elements.
    for (const MeshDraw& draw : queue.meshes) {
        settled.push_back(CanMerge(draw) ? Settle(draw, queue.frame) : nullptr);
    }

    uint64_t signature = 0;
    size_t kept = 0;
    for (size_t i = 0; i < settled.size(); ++i) {
        const MeshDraw& draw = queue.meshes[i];
        Piece* piece = settled[i];
        if (!piece) {
            // Drawn by itself, a part of which nothing is in view is not drawn at all.
            const auto runs = std::span(queue.runs).subspan(draw.firstRun, draw.runCount);
            const auto isEmpty = [](const IndexRun& run) { return run.indexCount == 0; };
            // `kept` never passes `i`, so closing the gaps in place overwrites no draw that is
            // still to be read.
            if (runs.empty() || !std::ranges::all_of(runs, isEmpty)) queue.meshes[kept++] = draw;
            continue;
        }
        // All settling is done by now, so no generation can change during this loop and a copy
        // made here stays valid to its end.
        if (!piece->cell || piece->generation != piece->cell->generation) Copy(draw, *piece);
        Cell& cell = *piece->cell;
        if (cell.shownPieces.empty()) {
            shown.push_back(&cell);
            cell.visibleBounds = draw.bounds;
            cell.distance = draw.distance;
        }
        cell.visibleBounds.Include(draw.bounds);
        cell.distance = std::min(cell.distance, draw.distance);
        if (draw.runCount == 0) {
            cell.shownPieces.push_back({piece->serial, piece->firstIndex, piece->indexCount});
        } else {
            // A mirrored piece lies in the cell back to front.
            const auto runs = std::span(queue.runs).subspan(draw.firstRun, draw.runCount);
            const auto list = [&](const IndexRun& run) {
                const uint32_t offset = run.firstIndex - draw.part.firstIndex;
                // With 30 indices, a run of 12 at offset 6 lies at 30 - 6 - 12 = 12 once the piece
                // is reversed.
                const uint32_t first = piece->isMirrored ? piece->indexCount - offset - run.indexCount : offset;
                cell.shownPieces.push_back({piece->serial, piece->firstIndex + first, run.indexCount});
            };
            if (piece->isMirrored) {
                std::for_each(runs.rbegin(), runs.rend(), list);
            } else {
                std::ranges::for_each(runs, list);
            }
        }
        // A sum is the same in whatever order the draws come. Which runs of a piece are in view
        // does not enter into it, but a fresh copy does, by its new serial.
        signature += Scramble(piece->serial);
    }
    queue.meshes.resize(kept);

    // In the order of the cells, as they would come from going through all of them.
    std::ranges::sort(shown, {}, &Cell::key);
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (Cell* shownCell : shown) {
        Cell& cell = *shownCell;
        // A piece keeps its triangles until the cell is emptied, which gives the pieces new serials. So the same
        // pieces as in the last list make the same list, which a still view need not write out again.
        if (cell.shownPieces != cell.visiblePieces) {
            cell.visible.clear();
            for (const ShownPiece& piece : cell.shownPieces) {
                const auto first = cell.indices.begin() + piece.firstIndex;
                cell.visible.insert(cell.visible.end(), first, first + piece.indexCount);
            }
            cell.visiblePieces = cell.shownPieces;
            cell.visibleRevision = ++listRevisions;
        }
        // Pieces whose runs are all empty are listed too, so a cell can be shown and still have no
        // triangles.
        if (cell.visible.empty()) continue;
        DropSpareRoom(*cell.mesh);
        MeshDraw& draw = queue.meshes.emplace_back();
        draw.mesh = cell.mesh.get();
        draw.indices = cell.visible;
        draw.indicesRevision = cell.visibleRevision;
        draw.surface = &cell.surface;
        draw.bounds = cell.visibleBounds;
        draw.distance = cell.distance;
        draw.receivesShadows = cell.receivesShadows;
        draw.merged = true;
        // Patches on the ground go under everything else that is blended.
        draw.sortingOrder = cell.surface.IsBlended() ? -1 : 0;
    }
    return signature;
}

MeshMerger::Piece* MeshMerger::Settle(const MeshDraw& draw, uint64_t frame) {
    const auto [entry, isNew] = pieces.try_emplace({draw.owner, draw.mesh, draw.part.firstIndex});
    Piece& piece = entry->second;
    piece.seenFrame = frame;
    const uint32_t revision = draw.ownerRevision + draw.mesh->revision;
    if (isNew || piece.world != draw.world || piece.revision != revision) {
        // Comes before the new state is stored and cuts the piece from its cell, so that the old
        // triangles count as abandoned and a new copy must be made.
        Abandon(piece);
        piece.world = draw.world;
        piece.revision = revision;
        piece.restsFromFrame = frame + (isNew ? kFirstPatience : kMoverPatience);
    }
    return frame >= piece.restsFromFrame ? &piece : nullptr;
}

MeshMerger::Cell& MeshMerger::CellFor(const MeshDraw& draw) {
    const Surface& surface = *draw.surface;
    // The four switches fill the bits below the blend mode: blend value 1, unlit and receiving
    // shadows give 16 + 8 + 1 = 25.
    const int flags = static_cast<int>(surface.blend) << 4 | surface.unlit << 3 | surface.doubleSided << 2 |
                      surface.glowsAtNight << 1 | draw.receivesShadows;
    // Floor, not truncation, keeps the cells on both sides of 0 equal: a centre at -1 falls in
    // cell -1, one at 25 in cell 2. The centre alone decides, however far the piece reaches, and
    // height is ignored.
    const glm::ivec3 place(glm::floor(draw.bounds.Center() / kCellSize));
    // Pieces keep pointers to cells, which a std::map leaves in place when others are added.
    const auto [entry, isNew] =
        cells.try_emplace({place.x, place.z, surface.texture.get(), flags, glm::packUnorm4x8(surface.emission.Rgba())});
    Cell& cell = entry->second;
    if (isNew) {
        cell.key = entry->first;
        cell.surface = surface;
        // Copy works each piece's colour and tiling into its vertices, so here they must be
        // neutral or they would count twice. That also lets pieces of different tints share a
        // cell.
        cell.surface.color = {1, 1, 1, 1};
        cell.surface.tiling = Vec2(1.0f);
        cell.receivesShadows = draw.receivesShadows;
    }
    return cell;
}

void MeshMerger::Copy(const MeshDraw& draw, Piece& piece) {
    Cell& cell = CellFor(draw);
    piece.cell = &cell;
    piece.generation = cell.generation;
    piece.firstIndex = static_cast<uint32_t>(cell.indices.size());
    piece.indexCount = draw.part.indexCount;
    piece.serial = nextSerial++;

    const Mesh& source = *draw.mesh;
    Mesh& mesh = *cell.mesh;
    // The inverse transpose keeps normals upright on their faces under uneven scaling; their
    // length is not restored here.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.world));
    const Vec4 tint = draw.surface->color.Rgba() / 255.0f;
    constexpr uint32_t kNotCopied = ~0u;
    // Maps each source vertex to its copy, so that shared ones are copied once: indices 4 5 6 4 6
    // 7 add four vertices and six indices.
    std::vector<uint32_t> copies(source.positions.size(), kNotCopied);
    for (const uint32_t index : std::span(source.indices).subspan(draw.part.firstIndex, draw.part.indexCount)) {
        if (copies[index] == kNotCopied) {
            copies[index] = static_cast<uint32_t>(mesh.positions.size());
            mesh.positions.emplace_back(draw.world * Vec4(source.positions[index], 1.0f));
            mesh.normals.push_back(normalMatrix * source.normals[index]);
            mesh.uvs.push_back(source.uvs[index] * draw.surface->tiling);
            mesh.colors.push_back(ToPixel(Vec4(source.colors[index]) * tint));
        }
        cell.indices.push_back(copies[index]);
    }
    piece.isMirrored = glm::determinant(glm::mat3(draw.world)) < 0.0f;
    // Mirroring turns the winding round, and reversing the indices turns it back: 0 1 2 3 4 5
    // becomes 5 4 3 2 1 0. The piece was just appended, so it ends where the list does.
    if (piece.isMirrored) std::reverse(cell.indices.begin() + piece.firstIndex, cell.indices.end());
    ++mesh.revision;
}

void MeshMerger::Abandon(Piece& piece) {
    Cell* cell = std::exchange(piece.cell, nullptr);
    // A cell emptied since the copy no longer holds these triangles, and counting them would empty
    // it too early.
    if (!cell || piece.generation != cell->generation) return;
    cell->abandonedIndices += piece.indexCount;
    // Of 300 indices, 150 abandoned ones are put up with and 153 are not.
    if (cell->abandonedIndices * 2 <= cell->indices.size()) return;
    cell->mesh = std::make_shared<Mesh>();
    cell->indices = {};
    cell->abandonedIndices = 0;
    ++cell->generation;
}

void MeshMerger::Sweep(uint64_t frame) {
    sweptFrame = frame;
    for (auto entry = pieces.begin(); entry != pieces.end();) {
        const bool forgotten = frame > entry->second.seenFrame + kForgetFrames;
        if (forgotten) Abandon(entry->second);
        entry = forgotten ? pieces.erase(entry) : std::next(entry);
    }
    // Pieces of emptied cells must let go before those cells are erased, or Merge would read a
    // generation through a dangling pointer.
    for (auto& [key, piece] : pieces) {
        if (piece.cell && piece.generation != piece.cell->generation) piece.cell = nullptr;
    }
    std::erase_if(cells, [](const auto& entry) { return entry.second.indices.empty(); });
}

} // namespace quellora
