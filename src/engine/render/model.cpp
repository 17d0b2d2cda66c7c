/*
 * Turns a model file into the description of an entity tree, the same form that content is written
 * in. DescribeNode walks the nodes from the first one down, and BuildModel hands the result to the
 * entity builder.
 */
#include "engine/render/model.h"

#include "engine/geometry/model_data.h"
#include "engine/scene/templates.h"

namespace quellora {
namespace {

Data DescribeNode(const ModelData& model, int index, const Data& id) {
    const ModelNode& node = model.nodes[index];
    Data description = Data::Map();
    description.CopyOrigin(id);
    // The root's name and pose are left out, so that the entity using the model keeps its own.
    if (index > 0) {
        description.Set("name", node.name);
        description.Set("position", ToData(node.position));
        description.Set("rotation", ToData(node.rotation));
        description.Set("scale", ToData(node.scale));
    }
    if (node.mesh || node.collisionMesh) {
        // Skinned or morphing meshes need the renderer that can pose them.
        const bool bends = node.mesh && (node.skin >= 0 || !node.mesh->morphs.empty());
        Data& renderer = description.Set(bends ? "SkinnedMeshRenderer" : "MeshRenderer", Data::Map());
        renderer.Set("model", id.Text());
        if (index > 0) renderer.Set("node", node.name);
    }
    Data children = Data::List();
    // Children are sought only after their parent, so nodes must be stored parents first; this
    // also ends the recursion.
    for (int child = index + 1; child < std::ssize(model.nodes); ++child) {
        if (model.nodes[child].parent == index) children.Append(DescribeNode(model, child, id));
    }
    if (children.Size() > 0) description.Set("children", std::move(children));
    return description;
}

[[maybe_unused]] const bool registeredModel = RegisterEntityShorthand("model", DescribeModel);

} // namespace

Data DescribeModel(const Data& id) {
    if (id.IsNull()) return Data::Map();
    try {
        return DescribeNode(LoadModel(id.Text()), 0, id);
    } catch (const std::runtime_error& error) {
        // A model that fails to load is reported against the id and leaves an empty description.
        ReadContext().Problem(id, error.what());
        return Data::Map();
    }
}

Entity* BuildModel(std::string_view id, Entity* parent) {
    Data description = DescribeModel(id);
    description.Set("name", id);
    return BuildEntity(description, parent);
}

} // namespace quellora
