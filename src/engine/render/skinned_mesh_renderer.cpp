/*
 * Deforms a mesh on the processor, first by its weighted morph targets and then by its bones. Bind
 * finds the bone entities and measures each bone's vertices once for a model node, and both the
 * bounds and the deforming build on that. Posed keeps one deformed copy for each form of the mesh
 * and renews it at most once a frame, while BakeMesh makes a separate mesh on each call. The
 * binding and the matrices are mutable scratch data, so even the const methods write to the
 * object.
 */
#include "engine/render/skinned_mesh_renderer.h"

namespace quellora {
namespace {

// Searches below `start`, then below each ancestor in turn, so a name nearer in the hierarchy wins
// over the same name further up. Null when even the topmost ancestor has none.
Entity* FindNearest(const Entity* start, std::string_view name) {
    for (const Entity* scope = start; scope; scope = scope->Parent()) {
        if (Entity* found = scope->FindDescendant(name)) return found;
    }
    return nullptr;
}

// `values` must be at least as long as `offsets`; an empty `offsets` changes nothing.
void AddScaled(std::vector<Vec3>& values, const std::vector<Vec3>& offsets, float weight) {
    for (size_t i = 0; i < offsets.size(); ++i) values[i] += offsets[i] * weight;
}

} // namespace

REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(Fields& fields) {
    MeshRenderer::Describe(fields);
    fields.Value("morphs", morphs);
}

void SkinnedMeshRenderer::SetMorphWeight(std::string_view name, float weight) { morphs[std::string(name)] = weight; }

float SkinnedMeshRenderer::MorphWeight(std::string_view name) const {
    const auto found = morphs.find(name);
    return found == morphs.end() ? 0 : found->second;
}

Mesh SkinnedMeshRenderer::BakeMesh() const {
    const MeshPtr source = SharedMesh();
    if (!source) return Mesh();
    Mesh result = *source;
    Deform(*source, result);
    result.Finish();
    return result;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!Bind()) return MeshRenderer::WorldBounds();
    std::optional<Bounds> whole;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!boneBounds[i]) continue;
        // Deform leaves the vertices of a bone that was not found where the mesh has them, so the
        // undeformed bounds stand in for that bone.
        const Bounds part =
            bones[i] ? boneBounds[i]->Transformed(bones[i]->WorldMatrix()) : MeshRenderer::WorldBounds();
        if (!whole) whole = part;
        whole->Include(part);
    }
    return whole ? *whole : MeshRenderer::WorldBounds();
}

const Mesh& SkinnedMeshRenderer::Posed(const Mesh& mesh, uint64_t frame) {
    const Shape& shown = Resolve();
    const bool isRough = shown.node && &mesh == shown.node->roughMesh.get();
    Pose& pose = poses[&mesh == shown.mesh.get() ? 0 : isRough ? 2 : 1];
    // A second call in the same frame gets the same pose, even if bones have moved in between.
    if (pose.source == &mesh && pose.frame == frame) return *pose.mesh;
    // The full copy brings along what Deform does not write. Later frames with the same source
    // rewrite only positions and normals.
    if (pose.source != &mesh) pose.mesh = std::make_shared<Mesh>(mesh);
    pose.source = &mesh;
    pose.frame = frame;
    Deform(mesh, *pose.mesh);
    return *pose.mesh;
}

const ModelSkin* SkinnedMeshRenderer::Bind() const {
    const Shape& shown = Resolve();
    if (!shown.node || shown.node->skin < 0 || !shown.mesh) return nullptr;
    const ModelSkin& skin = shown.model->skins[shown.node->skin];
    // The search and the measuring below are done again only when another node is shown. Bones
    // renamed or added later are not looked for until then.
    if (std::exchange(boundNode, shown.node) == shown.node) return &skin;

    bones.clear();
    for (const int joint : skin.joints) {
        // Node 0 is the model's root, for which this entity itself stands. The place in `bones` is
        // that in `skin.joints`, not the node's index: with joints {0, 4}, `bones[1]` is the
        // entity named as node 4.
        bones.emplace_back(joint == 0 ? entity : FindNearest(entity, shown.model->nodes[joint].name));
    }
    boneBounds.assign(bones.size(), std::nullopt);
    const Mesh& mesh = *shown.mesh;
    for (size_t vertex = 0; vertex < mesh.joints.size(); ++vertex) {
        for (int k = 0; k < 4; ++k) {
            if (mesh.weights[vertex][k] <= 0) continue;
            const int joint = mesh.joints[vertex][k];
            // Measured in the bone's own space, the box stays valid however the bone moves, and
            // WorldBounds needs to transform only one box for each bone instead of all vertices.
            const Vec3 point(skin.inverseBindPoses[joint] * Vec4(mesh.positions[vertex], 1));
            if (!boneBounds[joint]) boneBounds[joint] = Bounds{point, point};
            boneBounds[joint]->Include(point);
        }
    }
    return &skin;
}

void SkinnedMeshRenderer::Deform(const Mesh& source, Mesh& result) const {
    ++result.revision;
    bool isCopied = false;
    const auto copySource = [&] {
        // Copies at most once, since a second copy would wipe out the morphs added so far.
        if (std::exchange(isCopied, true)) return;
        result.positions = source.positions;
        result.normals = source.normals;
    };
    for (const MorphTarget& morph : source.morphs) {
        const float weight = MorphWeight(morph.name);
        if (weight == 0) continue;
        copySource();
        AddScaled(result.positions, morph.positions, weight);
        AddScaled(result.normals, morph.normals, weight);
    }
    const ModelSkin* skin = Bind();
    // Bones move every vertex that they hold, so only what they leave need be copied.
    if (!skin || source.joints.size() != source.positions.size()) copySource();
    if (!skin) return;
    // After a morph the bones read from `result` and write back to it. That works because each
    // vertex is taken out before its own place is overwritten.
    const std::vector<Vec3>& positions = isCopied ? result.positions : source.positions;
    const std::vector<Vec3>& normals = isCopied ? result.normals : source.normals;
    result.positions.resize(positions.size());
    result.normals.resize(normals.size());

    const Mat4 toLocal = glm::inverse(entity->WorldMatrix());
    // A bone that was not found keeps the identity, which leaves its share of a vertex in place.
    boneMatrices.assign(bones.size(), Mat4(1));
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i]) boneMatrices[i] = toLocal * bones[i]->WorldMatrix() * skin->inverseBindPoses[i];
    }
    for (size_t vertex = 0; vertex < source.joints.size(); ++vertex) {
        // The 0 in the normal's fourth component keeps a bone's translation out of it.
        const Vec4 position(positions[vertex], 1), normal(normals[vertex], 0);
        Vec4 movedPosition(0), movedNormal(0);
        for (int k = 0; k < 4; ++k) {
            const float weight = source.weights[vertex][k];
            if (weight <= 0) continue;
            const Mat4& matrix = boneMatrices[source.joints[vertex][k]];
            // A vertex held 0.75 by a bone that moved 4 along x and 0.25 by one at rest moves by
            // 3.
            movedPosition += matrix * position * weight;
            movedNormal += matrix * normal * weight;
        }
        result.positions[vertex] = movedPosition;
        result.normals[vertex] = movedNormal;
    }
}

} // namespace quellora
