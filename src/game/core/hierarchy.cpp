/*
 * Walks the tree below an entity depth first, and builds the filtered list on that same walk.
 */
#include "game/core/hierarchy.h"

namespace quellora {
namespace {

constexpr int kTransparentFxLayer = 1;

} // namespace

void GetAllTransformChildrenAction(const Entity& root, const std::function<void(Entity&)>& action) {
    for (Entity* child : root.Children()) {
        action(*child);
        GetAllTransformChildrenAction(*child, action);
    }
}

std::vector<Entity*> GetAllTransformChildren(const Entity& root) {
    std::vector<Entity*> descendants;
    // With A on the excluded layer and B beneath it, the list gets B only; the root is never in
    // it.
    GetAllTransformChildrenAction(root, [&](Entity& child) {
        if (child.Layer() != kTransparentFxLayer) descendants.push_back(&child);
    });
    return descendants;
}

} // namespace quellora
