/*
 * Keeps enabled renderers in one list of the render world and lets those made of quads hand in
 * their triangles. Each renderer remembers its index in the list, so that leaving it or changing
 * layer goes straight to the entry. Whatever moves entries must therefore update those indices
 * too.
 */
#include "engine/render/renderer.h"

#include "engine/render/frame/draw_queue.h"
#include "engine/render/render_world.h"

#include <utility>

namespace quellora {

void Renderer::Describe(Fields& fields) { fields.Value("sortingOrder", sortingOrder); }

namespace {

/// Fewer gaps than this are left alone, so that a few renderers turned off and on close nothing up.
constexpr std::size_t kFewGaps = 64;

} // namespace

void Renderer::OnEnable() {
    WatchEntity();
    RenderWorld& world = Service<RenderWorld>();
    if (shownAt != kNotShown) return;
    shownAt = world.renderers.size();
    world.renderers.push_back({this, entity->Layer()});
}

void Renderer::OnDisable() {
    if (shownAt == kNotShown) return;
    RenderWorld& world = Service<RenderWorld>();
    world.renderers[std::exchange(shownAt, kNotShown)].renderer = nullptr;
    ++world.gaps;
    // With 65 gaps this closes up a list of at most 129 entries. During a walk nothing may move,
    // or the walker would skip or repeat renderers.
    if (world.walks == 0 && world.gaps > kFewGaps && world.gaps * 2 > world.renderers.size()) CloseGaps(world);
}

void Renderer::CloseGaps(RenderWorld& world) {
    std::size_t kept = 0;
    for (const RenderWorld::Shown& shown : world.renderers) {
        if (!shown.renderer) continue;
        // OnDisable and OnEntityChanged go by this index.
        shown.renderer->shownAt = kept;
        world.renderers[kept++] = shown;
    }
    world.renderers.resize(kept);
    world.gaps = 0;
}

void Renderer::OnEntityChanged(EntityChange change) {
    if (change != EntityChange::Layer || shownAt == kNotShown) return;
    Service<RenderWorld>().renderers[shownAt].layer = entity->Layer();
}

void QuadRenderer::Submit(DrawQueue& queue) {
    if (queue.forShadows) return;
    const Bounds bounds = WorldBounds();
    if (!queue.view.Sees(bounds)) return;
    ListDraw draw(bounds.Center(), sortingOrder);
    BuildQuads(draw.list, queue.view);
    // Only the built list tells whether it tests depth. One that does not shows through what is in
    // front, so being hidden cannot rule it out.
    if (draw.list.Indices().empty() || (draw.list.depthTest && queue.IsHidden(bounds))) return;
    queue.lists.push_back(std::move(draw));
}

} // namespace quellora
