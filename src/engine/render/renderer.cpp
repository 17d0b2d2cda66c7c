#include "engine/render/renderer.h"

#include "engine/render/frame/draw_queue.h"
#include "engine/render/render_world.h"

namespace quellora {

void Renderer::Describe(Fields& fields) { fields.Value("sortingOrder", sortingOrder); }

void Renderer::OnEnable() {
    WatchEntity();
    Service<RenderWorld>().renderers.push_back({this, entity->Layer()});
}

void Renderer::OnDisable() {
    std::erase_if(Service<RenderWorld>().renderers,
                  [this](const RenderWorld::Shown& shown) { return shown.renderer == this; });
}

void Renderer::OnEntityChanged(EntityChange change) {
    if (change != EntityChange::Layer) return;
    for (RenderWorld::Shown& shown : Service<RenderWorld>().renderers) {
        if (shown.renderer == this) shown.layer = entity->Layer();
    }
}

void QuadRenderer::Submit(DrawQueue& queue) {
    if (queue.forShadows) return;
    const Bounds bounds = WorldBounds();
    if (!queue.view.Sees(bounds)) return;
    ListDraw draw(bounds.Center(), sortingOrder);
    BuildQuads(draw.list, queue.view);
    if (draw.list.Indices().empty() || (draw.list.depthTest && queue.IsHidden(bounds))) return;
    queue.lists.push_back(std::move(draw));
}

} // namespace quellora
