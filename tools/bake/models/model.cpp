/*
 * Derives material names, bounds and triangle counts from a model's data without changing it.
 */
#include "bake/models/model.h"

namespace quellora::bake {

std::string ModelMaterial::Name() const {
    if (!slot.empty()) return slot;
    // Follows the order of Finish, whose value is the index.
    static constexpr const char* kFinishNames[] = {"plain", "glass", "glow", "lit", "shadow", "shine"};
    const std::string finishName = kFinishNames[static_cast<int>(finish)];
    if (texture.empty()) return finishName;
    // Texture "brick" gives "brick" when plain and "glass brick" as glass. The GLB writer merges
    // materials by this name.
    return finish == Finish::Plain ? texture : finishName + " " + texture;
}

// Distant, rough and collision shapes do not count.
Extent Model::Bounds() const {
    Extent extent;
    for (const ModelNode& node : nodes) {
        for (const Surface& surface : node.surfaces) {
            if (surface.material.finish != Finish::Shadow) extent.Add(surface.triangles);
        }
    }
    return extent;
}

std::size_t Model::TriangleCount(std::vector<Surface> ModelNode::*form) const {
    std::size_t count = 0;
    for (const ModelNode& node : nodes) {
        for (const Surface& surface : node.*form) count += surface.triangles.size();
    }
    return count;
}

} // namespace quellora::bake
