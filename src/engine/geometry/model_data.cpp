/*
 * Turns a model id into a ModelData and hands out references to the one kept copy. LoadModel looks
 * in the shared library first and calls ReadModel only for an id it lacks; ReadModel tries the
 * primitive shapes before a .glb from the content. The two node methods then search and walk the
 * finished tree.
 */
#include "engine/geometry/model_data.h"

#include "engine/base/content.h"

#include <fmt/format.h>

namespace quellora {
namespace {

struct ModelLibrary {
    std::map<std::string, ModelData, std::less<>> models;
};

ModelData ReadModel(std::string_view id) {
    if (MeshPtr primitive = MakePrimitiveMesh(id)) {
        ModelData model;
        model.materials.emplace_back();
        ModelNode& root = model.nodes.emplace_back();
        root.mesh = std::move(primitive);
        root.materials = {0};
        return model;
    }
    const std::optional<std::string> bytes = Content().ReadBytes(fmt::format("{}.glb", id));
    if (!bytes) throw std::runtime_error(fmt::format("there is no model \"{}\"", id));
    try {
        return ParseGlb({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("the model \"{}\" is damaged: {}", id, error.what()));
    }
}

} // namespace

const ModelNode* ModelData::FindNode(std::string_view name) const {
    if (name.empty()) return &nodes.front();
    const auto found =
        std::find_if(nodes.begin() + 1, nodes.end(), [name](const ModelNode& node) { return node.name == name; });
    return found == nodes.end() ? nullptr : &*found;
}

// Stops at the root without applying the root's own transform: for root, child a and grandchild b
// the result is A * B.
Mat4 ModelData::NodeToRoot(const ModelNode& node) const {
    if (node.parent < 0) return Mat4(1);
    return NodeToRoot(nodes[node.parent]) * Compose(node.position, node.rotation, node.scale);
}

const ModelData& LoadModel(std::string_view id) {
    auto& models = Service<ModelLibrary>().models;
    const auto known = models.find(id);
    // When ReadModel throws, nothing is stored and the next call tries again. Map entries stay put
    // as others are added, so references handed out earlier remain valid.
    return known != models.end() ? known->second : models.emplace(id, ReadModel(id)).first->second;
}

} // namespace quellora
