#include "engine/render/gl/overlay_cache.h"

#include "engine/render/gl/view_pass.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace quellora {
namespace {

/// The kept picture is laid over the screen in squares of this many pixels that it has anything in.
constexpr int kTilePixels = 32;
/// Beyond this many, what must be drawn anew is told by one rectangle around all of it.
constexpr size_t kMostFreshAreas = 32;
constexpr uint32_t kNone = ~uint32_t{0};

/// With a pixel to spare, since an edge that only touches a pixel may still colour it.
Rect AreaOf(const std::vector<DrawVertex>& vertices, const uint32_t* corners) {
    const Vec2 a(vertices[corners[0]].position), b(vertices[corners[1]].position), c(vertices[corners[2]].position);
    return Rect{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}.Grown(1);
}

/// Copies triangles of one batch into a list, with the corners that they share in the source shared again.
class Gatherer {
public:
    Gatherer(const DrawList& source, DrawList& list)
        : source(source), list(list), renumbered(source.Vertices().size(), kNone) {}

    void Add(const uint32_t* triangle) {
        for (int i = 0; i < 3; ++i) {
            uint32_t& number = renumbered[triangle[i]];
            if (number == kNone) {
                number = static_cast<uint32_t>(points.size());
                points.push_back(source.Vertices()[triangle[i]]);
                taken.push_back(triangle[i]);
            }
            corners.push_back(number);
        }
    }

    void EndBatch(const TexturePtr& texture) {
        list.AddTriangles(points, corners, texture);
        for (const uint32_t number : taken) renumbered[number] = kNone;
        taken.clear();
        points.clear();
        corners.clear();
    }

private:
    const DrawList& source;
    DrawList& list;
    /// By the source's numbers; kNone where a corner is not in this batch yet.
    std::vector<uint32_t> renumbered;
    /// The source's numbers that were given a new one.
    std::vector<uint32_t> taken;
    std::vector<DrawVertex> points;
    std::vector<uint32_t> corners;
};

bool SameBatches(const DrawList& a, const DrawList& b) {
    return std::ranges::equal(a.Batches(), b.Batches(), [](const DrawList::Batch& x, const DrawList::Batch& y) {
        return x.texture == y.texture && x.firstIndex == y.firstIndex && x.indexCount == y.indexCount;
    });
}

bool SameTriangles(const DrawList& a, const DrawList& b) {
    const auto& vertices = a.Vertices();
    return a.Indices() == b.Indices() && SameBatches(a, b) && vertices.size() == b.Vertices().size() &&
           std::memcmp(vertices.data(), b.Vertices().data(), vertices.size() * sizeof(DrawVertex)) == 0;
}

} // namespace

bool OverlayCache::Kept::operator==(const Kept& other) const {
    return size == other.size && revisions == other.revisions && SameTriangles(list, other.list);
}

void OverlayCache::Draw(unsigned target, glm::ivec2 size, const DrawList& overlay) {
    Mat4 pixelsToClip = glm::ortho<float>(0, size.x, 0, size.y);
    pixelsToClip[2][2] = 0; // Tilted elements are never clipped by depth.
    // An overlay that paints the same as in the last frame splits the same way, which spares going through it.
    const bool isRepeated = isSplit && SameTriangles(overlay, split);
    if (!isRepeated) Split(overlay);
    current.revisions.clear();
    for (const DrawList::Batch& batch : current.list.Batches()) {
        current.revisions.push_back(batch.texture ? batch.texture->Revision() : 0);
    }
    current.size = size;
    // Split as in the last frame, which kept it, the list is still the one kept.
    const bool wasKept =
        isRepeated ? current.size == previous.size && current.revisions == previous.revisions : current == previous;
    if (wasKept && !isRepeated) split = overlay;
    isSplit = wasKept;
    if (!wasKept) {
        std::swap(previous, current);
        isPainted = false;
    } else if (!isPainted) {
        Paint(pixelsToClip);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    SetDrawState(BlendMode::Transparent, false);
    if (!wasKept) return DrawBatches(resources, overlay, pixelsToClip);
    LayOver(pixelsToClip);
    if (!fresh.Indices().empty()) DrawBatches(resources, fresh, pixelsToClip);
}

void OverlayCache::Split(const DrawList& overlay) {
    current.list.Clear();
    fresh.Clear();
    Gatherer kept(overlay, current.list);
    Gatherer anew(overlay, fresh);
    // Where the overlay has drawn something anew; what it paints over that later must be drawn anew as well.
    std::vector<Rect> freshAreas;
    const auto isOverFresh = [&](const Rect& area) {
        return std::ranges::any_of(freshAreas, [&](const Rect& fresh) { return fresh.Intersects(area); });
    };
    const auto addFresh = [&](const Rect& area) {
        freshAreas.push_back(area);
        if (freshAreas.size() <= kMostFreshAreas) return;
        Rect all = freshAreas.front();
        for (const Rect& each : freshAreas) all = {glm::min(all.min, each.min), glm::max(all.max, each.max)};
        freshAreas = {all};
    };

    const std::vector<uint32_t>& indices = overlay.Indices();
    for (const DrawList::Batch& batch : overlay.Batches()) {
        const bool isLive = batch.texture && batch.texture->GetKind() == Texture::Kind::RenderTarget;
        for (uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            const Rect area = AreaOf(overlay.Vertices(), &indices[i]);
            if (isLive || isOverFresh(area)) {
                anew.Add(&indices[i]);
                addFresh(area);
            } else {
                kept.Add(&indices[i]);
            }
        }
        kept.EndBatch(batch.texture);
        anew.EndBatch(batch.texture);
    }
}

void OverlayCache::Paint(const Mat4& pixelsToClip) {
    const glm::ivec2 size = previous.size;
    if (!picture || picture->Size() != size) picture = std::make_unique<Framebuffer>(size, 1, false);
    glBindFramebuffer(GL_FRAMEBUFFER, picture->Handle());
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    SetDrawState(BlendMode::Transparent, false);
    DrawBatches(resources, previous.list, pixelsToClip);
    isPainted = true;

    const glm::ivec2 tiles = (size + kTilePixels - 1) / kTilePixels;
    std::vector<bool> isCovered(static_cast<size_t>(tiles.x) * tiles.y);
    const std::vector<uint32_t>& indices = previous.list.Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Rect area = AreaOf(previous.list.Vertices(), &indices[i]);
        if (!area.Intersects({Vec2(0), Vec2(size)})) continue;
        const glm::ivec2 first =
            glm::clamp(glm::ivec2(glm::floor(area.min / float(kTilePixels))), glm::ivec2(0), tiles - 1);
        const glm::ivec2 last =
            glm::clamp(glm::ivec2(glm::floor(area.max / float(kTilePixels))), glm::ivec2(0), tiles - 1);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) isCovered[static_cast<size_t>(y) * tiles.x + x] = true;
        }
    }
    // Each row of tiles is covered by as few quads as its runs of covered tiles.
    cover.Clear();
    const Vec2 toUv = 1.0f / Vec2(size);
    const auto corner = [&](int x, int y) {
        const Vec2 place = glm::min(Vec2(x, y) * float(kTilePixels), Vec2(size));
        return DrawVertex{Vec3(place, 0), place * toUv, Pixel(255)};
    };
    for (int y = 0; y < tiles.y; ++y) {
        for (int x = 0; x < tiles.x;) {
            if (!isCovered[static_cast<size_t>(y) * tiles.x + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tiles.x && isCovered[static_cast<size_t>(y) * tiles.x + x]) ++x;
            cover.AddQuad({corner(start, y), corner(start, y + 1), corner(x, y + 1), corner(x, y)});
        }
    }
}

void OverlayCache::LayOver(const Mat4& pixelsToClip) {
    // The pictures it was painted with are still in use, and must not be let go as if they were not.
    for (const DrawList::Batch& batch : previous.list.Batches()) {
        if (batch.texture) resources.KeepInUse(*batch.texture);
    }
    if (cover.Indices().empty()) return;
    resources.Upload(cover);
    Program& program = resources.Use(kQuadShader, "#define TEXTURE");
    program.Set("uTransform", pixelsToClip);
    program.Set("uColor", Vec4(1));
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, picture->ColorTexture());
    for (const DrawList::Batch& batch : cover.Batches()) resources.Draw(batch);
}

} // namespace quellora
