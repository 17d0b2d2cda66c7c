/*
 * Lists each enabled occluder in the render world, with a shape from its model's root node and a
 * fresh number.
 */
#include "engine/render/occluder.h"

#include "engine/geometry/model_data.h"
#include "engine/render/render_world.h"

namespace quellora {

REGISTER_COMPONENT(Occluder);

void Occluder::Describe(Fields& fields) { fields.Required("model", model); }

void Occluder::OnEnable() {
    static uint64_t enablings = 0;
    const ModelNode& root = LoadModel(model).nodes.front();
    shape = root.collisionMesh ? root.collisionMesh : root.mesh;
    // Without a shape it is not listed, and the erase in OnDisable then finds nothing to remove.
    if (!shape) return LogError("the model \"{}\" has no shape to hide things with", model);
    enabling = ++enablings;
    Service<RenderWorld>().occluders.push_back(this);
}

void Occluder::OnDisable() { std::erase(Service<RenderWorld>().occluders, this); }

} // namespace quellora
