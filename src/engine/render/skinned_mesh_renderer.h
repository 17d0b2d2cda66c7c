#pragma once

#include "engine/render/mesh_renderer.h"

namespace quellora {

/// A mesh that bends with bones and blends between morph targets. Its bones are the nearest entities
/// named as the model's joints are: below this one, else below its parent, and so on.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    void Describe(Fields& fields) override;

    /// From 0 to 1. A name that the mesh lacks is kept and changes nothing.
    void SetMorphWeight(std::string_view name, float weight);
    float MorphWeight(std::string_view name) const;
    /// The mesh as the bones and weights stand now, in the entity's space.
    Mesh BakeMesh() const;

    Bounds WorldBounds() const override;

private:
    struct Pose {
        const Mesh* source = nullptr;
        uint64_t frame = 0;
        std::shared_ptr<Mesh> mesh;
    };

    const Mesh& Posed(const Mesh& mesh, uint64_t frame) override;
    /// The model's skin, with `bones` found for it; null when it has none.
    const ModelSkin* Bind() const;
    void Deform(const Mesh& source, Mesh& result) const;

    std::map<std::string, float, std::less<>> morphs;

    /// One for each form: full, far and rough.
    std::array<Pose, 3> poses;
    mutable const ModelNode* boundNode = nullptr;
    mutable std::vector<Ref<Entity>> bones;
    /// For each bone, the box of its vertices in its own space.
    mutable std::vector<std::optional<Bounds>> boneBounds;
    /// Kept from one pose to the next, so that posing allocates nothing.
    mutable std::vector<Mat4> boneMatrices;
};

} // namespace quellora
