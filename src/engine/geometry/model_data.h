#pragma once

#include <span>
#include <string_view>

#include "engine/base/color.h"
#include "engine/geometry/mesh.h"

namespace quellora {

/// A material as a model file states it. Colours are display (sRGB) colours.
struct ModelMaterial {
    std::string name;
    /// The id of a material asset that stands in for all the rest.
    std::string asset;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    /// A picture's id, or else the file's own encoded picture.
    std::string texture;
    std::vector<uint8_t> embeddedTexture;
    bool transparent = false;
    /// Of a transparent one: adds its light to what lies behind, as a glint on glass does.
    bool additive = false;
    bool cutout = false;
    bool unlit = false;
    bool doubleSided = false;
    bool glowsAtNight = false;
    bool backdrop = false;
};

struct ModelSkin {
    /// Indices of nodes.
    std::vector<int> joints;
    std::vector<Mat4> inverseBindPoses;
};

struct ModelNode {
    std::string name;
    /// Always an earlier node; -1 for the root.
    int parent = -1;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    /// Any of these may be null. The far and rough forms use the same slots and skin as the full one.
    MeshPtr mesh;
    MeshPtr farMesh;
    MeshPtr roughMesh;
    MeshPtr collisionMesh;
    /// Metres beyond which the far form, or nothing, is drawn; 0 for never.
    float farDistance = 0.0f;
    /// Metres beyond which the rough form, or nothing, is drawn instead of either; 0 for never.
    float roughDistance = 0.0f;
    /// For each slot, an index of the model's materials.
    std::vector<int> materials;
    int skin = -1;
};

/// A model in engine space. The first node is its only root and stands for the entity that shows it.
struct ModelData {
    /// The first node of that name below the root, the root for an empty name, or null.
    const ModelNode* FindNode(std::string_view name) const;
    /// From a node's space to the root's, in the pose of the file.
    Mat4 NodeToRoot(const ModelNode& node) const;

    std::vector<ModelNode> nodes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelSkin> skins;
};

/// Reads binary glTF. Throws std::runtime_error for a file that is damaged.
ModelData ParseGlb(std::span<const uint8_t> bytes);

/// The baked model of that id, read once and kept for the run; the names of the primitive meshes are
/// ids too. Throws std::runtime_error, naming the id, when it is missing or damaged.
const ModelData& LoadModel(std::string_view id);

/// Implemented by a component that shows a mesh, so that a collider can take the same shape.
class MeshSource {
public:
    virtual MeshPtr SharedMesh() const = 0;
    /// The model's simpler shape for collisions; null when it has none.
    virtual MeshPtr CollisionMesh() const = 0;

protected:
    ~MeshSource() = default;
};

} // namespace quellora
