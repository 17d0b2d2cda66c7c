#include "engine/render/frame/draw_queue.h"

#include "engine/render/frame/occlusion_buffer.h"
#include "engine/render/lod_group.h"
#include "engine/render/render_world.h"

namespace quellora {

void DrawQueue::Add(Renderer& renderer) {
    if (view.layers.Has(renderer.GetEntity()->Layer())) Take(renderer);
}

void DrawQueue::Take(Renderer& renderer) {
    if (renderer.lodGroup && !renderer.lodGroup->Shows(renderer, view)) return;
    Guarded(renderer.GetHandle(), [&] { renderer.Submit(*this); });
}

bool DrawQueue::IsHidden(const Bounds& bounds) const { return occlusion && occlusion->Hides(bounds); }

void DrawQueue::AddWorld(OcclusionBuffer& buffer) {
    buffer.Draw(view);
    occlusion = &buffer;
    const std::vector<RenderWorld::Shown>& renderers = Service<RenderWorld>().renderers;
    // By index: a canvas that lays itself out while it is drawn may enable or disable others.
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (view.layers.Has(renderers[i].layer)) Take(*renderers[i].renderer);
    }
}

} // namespace quellora
