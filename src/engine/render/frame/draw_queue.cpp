#include "engine/render/frame/draw_queue.h"

#include "engine/render/frame/occlusion_buffer.h"
#include "engine/render/lod_group.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"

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
    AddShown();
}

void DrawQueue::AddShown() {
    RenderWorld& world = Service<RenderWorld>();
    // By index, and with the gaps left open: a canvas that lays itself out while it is drawn may enable or disable
    // others.
    ++world.walks;
    for (size_t i = 0; i < world.renderers.size(); ++i) {
        Renderer* renderer = world.renderers[i].renderer;
        if (renderer && view.layers.Has(world.renderers[i].layer)) Take(*renderer);
    }
    if (--world.walks == 0 && world.gaps * 2 > world.renderers.size()) Renderer::CloseGaps(world);
}

} // namespace quellora
