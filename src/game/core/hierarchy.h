#pragma once

#include "engine/scene/entity.h"

#include <functional>

namespace quellora {

/// Visits every descendant, active or not, each before its own children.
void GetAllTransformChildrenAction(const Entity& root, const std::function<void(Entity&)>& action);
/// The descendants in that order, without those on the layer "TransparentFX" but with their children.
std::vector<Entity*> GetAllTransformChildren(const Entity& root);

} // namespace quellora
