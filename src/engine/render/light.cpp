/*
 * Lists a light in the render world while it is enabled. Enabling appends it and disabling erases
 * it, so the two must stay paired for the list to hold.
 */
#include "engine/render/light.h"

#include "engine/render/render_world.h"

namespace quellora {

REGISTER_COMPONENT(Light);

void Light::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("color", color);
    fields.Value("intensity", intensity);
    fields.Value("range", range);
    fields.Value("coarse", coarse);
    fields.Value("castShadows", castShadows);
    fields.Value("layers", layers);
}

void Light::OnEnable() { Service<RenderWorld>().lights.push_back(this); }

void Light::OnDisable() { std::erase(Service<RenderWorld>().lights, this); }

} // namespace quellora
