#include "engine/render/frame/occlusion_buffer.h"

#include "engine/render/occluder.h"
#include "engine/render/render_world.h"

namespace quellora {
namespace {

constexpr float kNothing = std::numeric_limits<float>::max();
/// Metres added round a box, so that what lies flat on an occluder is not taken to be behind it.
constexpr float kMargin = 0.03f;

float BeyondNearPlane(Vec4 clip) { return clip.z + clip.w; }

} // namespace

Vec3 OcclusionBuffer::ToCells(Vec4 clip) {
    const Vec3 point = Vec3(clip) / clip.w;
    return {(point.x + 1) * (kWidth / 2), (point.y + 1) * (kHeight / 2), point.z};
}

void OcclusionBuffer::Draw(const View& view) {
    seen.clear();
    for (const Occluder* occluder : Service<RenderWorld>().occluders) {
        const Entity& owner = *occluder->GetEntity();
        const Mesh& mesh = occluder->Shape();
        if (!view.layers.Has(owner.Layer()) || !view.Sees(mesh.bounds.Transformed(owner.WorldMatrix()))) continue;
        seen.push_back({&mesh, occluder->Enabling(), mesh.revision, view.viewProjection * owner.WorldMatrix()});
    }
    // A view that sees none, such as that of what the player holds, leaves the picture to the next that does.
    isEmpty = seen.empty();
    if (isEmpty) return;
    // A still camera among walls that stand still sees the same depths again.
    if (view.viewProjection == worldToClip && seen == drawn) return;
    std::swap(seen, drawn);
    worldToClip = view.viewProjection;
    depths.assign(kWidth * kHeight, kNothing);
    for (const Drawn& occluder : drawn) DrawMesh(*occluder.mesh, occluder.meshToClip);
    farthestInTiles.assign(kTilesAcross * kTilesDown, -kNothing);
    for (int row = 0; row < kHeight; ++row) {
        float* farthest = &farthestInTiles[row / kTile * kTilesAcross];
        const float* cells = &depths[row * kWidth];
        for (int x = 0; x < kWidth; ++x) farthest[x / kTile] = std::max(farthest[x / kTile], cells[x]);
    }
}

void OcclusionBuffer::DrawMesh(const Mesh& mesh, const Mat4& meshToClip) {
    projected.clear();
    for (const Vec3& position : mesh.positions) {
        const Vec4 clip = meshToClip * Vec4(position, 1);
        projected.push_back({clip, BeyondNearPlane(clip) > 0 ? ToCells(clip) : Vec3(0)});
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        DrawClipped(projected[mesh.indices[i]], projected[mesh.indices[i + 1]], projected[mesh.indices[i + 2]]);
    }
}

void OcclusionBuffer::DrawClipped(const Corner& first, const Corner& second, const Corner& third) {
    const std::array<const Corner*, 3> corners = {&first, &second, &third};
    std::array<Vec3, 4> kept;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Corner &from = *corners[i], &to = *corners[(i + 1) % 3];
        const float start = BeyondNearPlane(from.clip), end = BeyondNearPlane(to.clip);
        if (start > 0) kept[count++] = from.cells;
        if ((start > 0) != (end > 0)) kept[count++] = ToCells(glm::mix(from.clip, to.clip, start / (start - end)));
    }
    for (int i = 2; i < count; ++i) Fill(kept[0], kept[i - 1], kept[i]);
}

void OcclusionBuffer::Fill(Vec3 a, Vec3 b, Vec3 c) {
    // Fronts wind clockwise on the screen.
    const Vec3 normal = glm::cross(b - a, c - a);
    if (!(normal.z < 0)) return;
    const Vec2 slope = -Vec2(normal) / normal.z;
    // The ceiling of a number that is not below 0, without a call to the library.
    const auto firstCellFrom = [](float edge, int cells) {
        const float cell = Clamp(edge - 0.5f, 0.0f, static_cast<float>(cells));
        const int whole = static_cast<int>(cell);
        return whole + (static_cast<float>(whole) < cell);
    };
    const auto crossing = [](Vec3 low, Vec3 high, float y) {
        return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y);
    };
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    for (int row = firstCellFrom(a.y, kHeight), top = firstCellFrom(c.y, kHeight); row < top; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        const float one = crossing(a, c, y);
        const float other = y < b.y ? crossing(a, b, y) : crossing(b, c, y);
        if (!std::isfinite(one + other)) continue;
        const float atLeft = a.z + slope.y * (y - a.y) + slope.x * (0.5f - a.x);
        float* cells = &depths[row * kWidth];
        for (int x = firstCellFrom(std::min(one, other), kWidth), end = firstCellFrom(std::max(one, other), kWidth);
             x < end; ++x) {
            cells[x] = std::min(cells[x], atLeft + slope.x * static_cast<float>(x));
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& bounds) const {
    if (isEmpty) return false;
    const Vec3 low = bounds.min - kMargin, high = bounds.max + kMargin;
    // Each corner comes out as `worldToClip * Vec4(corner, 1)` gives it, to the bit, from products that the corners
    // share: (column 0 * x + column 1 * y) + (column 2 * z + column 3).
    const std::array<Vec4, 2> byX = {worldToClip[0] * low.x, worldToClip[0] * high.x};
    const std::array<Vec4, 2> byY = {worldToClip[1] * low.y, worldToClip[1] * high.y};
    const std::array<Vec4, 2> byZ = {worldToClip[2] * low.z, worldToClip[2] * high.z};
    const std::array<Vec4, 2> byZAndPlace = {byZ[0] + worldToClip[3], byZ[1] + worldToClip[3]};
    Vec3 least(kNothing), most(-kNothing);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 clip = (byX[corner & 1] + byY[corner >> 1 & 1]) + byZAndPlace[corner >> 2];
        if (!(BeyondNearPlane(clip) > 0)) return false;
        const Vec3 point = ToCells(clip);
        least = glm::min(least, point);
        most = glm::max(most, point);
    }
    // A cell knows only of its middle, so the cells all round must be covered as well.
    const Vec2 lastCell(kWidth - 1, kHeight - 1);
    const glm::ivec2 first(glm::clamp(Vec2(least) - 1.0f, Vec2(0), lastCell));
    const glm::ivec2 last(glm::clamp(Vec2(most) + 1.0f, Vec2(0), lastCell));
    // A tile whose farthest cell is nearer than the box is covered; only the others need a look at their cells.
    for (int tileY = first.y / kTile; tileY <= last.y / kTile; ++tileY) {
        for (int tileX = first.x / kTile; tileX <= last.x / kTile; ++tileX) {
            if (farthestInTiles[tileY * kTilesAcross + tileX] < least.z) continue;
            const glm::ivec2 from = glm::max(first, glm::ivec2(tileX, tileY) * kTile);
            const glm::ivec2 to = glm::min(last, glm::ivec2(tileX + 1, tileY + 1) * kTile - 1);
            for (int row = from.y; row <= to.y; ++row) {
                const float* cells = &depths[row * kWidth];
                if (std::any_of(cells + from.x, cells + to.x + 1, [&](float depth) { return depth >= least.z; }))
                    return false;
            }
        }
    }
    return true;
}

} // namespace quellora
