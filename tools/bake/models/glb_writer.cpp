/*
 * Encodes a Model as one GLB: a JSON chunk that describes the scene, and a binary chunk with the
 * numbers it points to. The writer's constructor does the encoding, growing `document` and
 * `buffer` side by side, and Bytes only frames the two. Entries refer to each other by list index,
 * so the order of additions matters: the model's own nodes come first, then the meshes, which
 * bring accessors, materials and extra child nodes, then the skin and the buffer's final length.
 */
#include "bake/models/glb_writer.h"

#include "engine/base/json.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace quellora::bake {
namespace {

constexpr int kGlUnsignedByte = 5121;
constexpr int kGlUnsignedInt = 5125;
constexpr int kGlFloat = 5126;
constexpr glm::vec3 kLampLight{1.0f, 0.62f, 0.25f};

/// Between the engine's left-handed space and glTF's right-handed one, either way.
const glm::mat4 kFlipX = glm::scale(glm::mat4(1), {-1, 1, 1});

Data MapOf(std::initializer_list<std::pair<std::string_view, Data>> entries) {
    Data map = Data::Map();
    for (const auto& [key, value] : entries) map.Set(key, value);
    return map;
}

template <int N>
Data ListOf(glm::vec<N, float> vector) {
    Data list = Data::List();
    for (int i = 0; i < N; ++i) list.Append(static_cast<double>(vector[i]));
    return list;
}

/// Adds to the list under `key`, which is made on first use since glTF allows no empty ones, and gives the index.
int AddTo(Data& map, std::string_view key, Data item) {
    Data& list = map.Has(key) ? *map.Find(key) : map.Set(key, Data::List());
    list.Append(std::move(item));
    return static_cast<int>(list.Size()) - 1;
}

// Low byte first, as GLB demands: 12 becomes 0C 00 00 00.
void AppendWord(std::string& bytes, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

class GlbWriter {
public:
    explicit GlbWriter(const Model& model) : model(model) {
        document.Set("asset", MapOf({{"version", "2.0"}}));
        document.Set("scene", 0);
        AddTo(document, "scenes", MapOf({{"nodes", Data::List({Data(0)})}}));
        AddTo(document, "extensionsUsed", "KHR_materials_unlit");
        // This has to finish before AddMeshes appends child nodes: a node's index in the document
        // then equals its index in the model, on which parents, bones and NodeAt rely.
        for (const ModelNode& node : model.nodes) AddNode(node);
        for (std::size_t index = 0; index < model.nodes.size(); ++index) AddMeshes(static_cast<int>(index));
        if (!model.bones.empty()) AddSkin();
        // Comes last, when AddAccessor has appended everything and the length is final. An empty
        // buffer gets neither this entry nor a binary chunk.
        if (!buffer.empty()) AddTo(document, "buffers", MapOf({{"byteLength", static_cast<int>(buffer.size())}}));
    }

    std::string Bytes() const {
        std::string json = WriteJson(document);
        // GLB chunks fill whole four-byte words, and JSON is padded with spaces: 13 bytes become
        // 16. The buffer needs no padding, as its values come in multiples of four bytes.
        json.resize((json.size() + 3) / 4 * 4, ' ');
        std::string chunks;
        AppendWord(chunks, json.size());
        chunks.append("JSON").append(json);
        if (!buffer.empty()) {
            AppendWord(chunks, buffer.size());
            // The explicit length keeps the closing zero byte, at which a plain C string would
            // end.
            chunks.append("BIN\0", 4).append(buffer);
        }
        std::string header = "glTF";
        AppendWord(header, 2);
        // The total counts the header's own three words as well as the chunks.
        AppendWord(header, 12 + chunks.size());
        return header + chunks;
    }

private:
    Data& NodeAt(int index) { return document.Find("nodes")->Items()[index]; }

    void AddChild(int parent, Data node) {
        const int index = AddTo(document, "nodes", std::move(node));
        if (parent >= 0) AddTo(NodeAt(parent), "children", index);
    }

    void AddNode(const ModelNode& node) {
        const glm::mat4 fromModel = node.parent < 0 ? glm::mat4(1) : glm::inverse(model.nodes[node.parent].toModel);
        // Mirroring on both sides leaves a true rotation, which quat_cast needs; one flip alone
        // would leave a reflection. A translation of (2, 1, 0) comes out as (-2, 1, 0).
        const glm::mat4 local = kFlipX * fromModel * node.toModel * kFlipX;
        const glm::quat turn = glm::quat_cast(local);
        AddChild(node.parent, MapOf({{"name", node.name},
                                     {"translation", ListOf(glm::vec3(local[3]))},
                                     {"rotation", ListOf(glm::vec4(turn.x, turn.y, turn.z, turn.w))}}));
    }

    void AddSkin() {
        Data joints = Data::List();
        std::vector<glm::mat4> inverseBindPoses;
        // Joints and poses are filled in step, since glTF pairs them by position, and JOINTS_0
        // counts into the same list.
        for (const int bone : model.bones) {
            joints.Append(bone);
            inverseBindPoses.push_back(kFlipX * glm::inverse(model.nodes[bone].toModel) * kFlipX);
        }
        AddTo(document, "skins",
              MapOf({{"joints", joints}, {"inverseBindMatrices", AddAccessor(inverseBindPoses, kGlFloat, "MAT4")}}));
    }

    /// Only the root's own shapes may have bones, and then all of them must.
    bool IsSkinned(const ModelNode& node) const { return node.parent < 0 && !model.bones.empty(); }

    // The full form sits on the node itself, while the distant, rough and collision shapes become
    // child nodes at the end of the list, so `index` stays good throughout.
    void AddMeshes(int index) {
        const ModelNode& node = model.nodes[index];
        if (!node.surfaces.empty()) {
            const int mesh = AddMesh(node, node.surfaces, IsSkinned(node));
            NodeAt(index).Set("mesh", mesh);
            // There is at most one skin, so its index is known to be 0 before AddSkin runs.
            if (IsSkinned(node)) NodeAt(index).Set("skin", 0);
            Data extras = Data::Map();
            const double farDistance = model.settings.farDistance;
            if (farDistance > 0) extras.Set("farDistance", farDistance);
            if (HasRoughForm(node)) extras.Set("roughDistance", static_cast<double>(model.settings.roughDistance));
            if (extras.Size() > 0) NodeAt(index).Set("extras", std::move(extras));
        }
        AddForm(index, "Far", node.distantSurfaces);
        if (HasRoughForm(node)) AddForm(index, "Rough", node.roughSurfaces);
        // Goes through AddMesh as a single surface with the default material, and without a skin
        // even on a root with bones.
        if (!node.collision.empty())
            AddChild(index, MapOf({{"name", "Collision"}, {"mesh", AddMesh(node, {{{}, node.collision}}, false)}}));
    }

    /// One that would not be cheaper than the far form is left out, and the far form drawn in its place.
    bool HasRoughForm(const ModelNode& node) const {
        const auto count = [](const std::vector<Surface>& surfaces) {
            std::size_t triangles = 0;
            for (const Surface& surface : surfaces) triangles += surface.triangles.size();
            return triangles;
        };
        // Equal counts are not cheaper, and a node without a far form leaves a count of 0 to beat,
        // so neither gets a rough form.
        return model.settings.roughDistance > 0 && count(node.roughSurfaces) < count(node.distantSurfaces);
    }

    /// A distance form is a child node of that name, with the same skin.
    void AddForm(int index, std::string_view name, const std::vector<Surface>& surfaces) {
        if (surfaces.empty()) return;
        const ModelNode& node = model.nodes[index];
        Data form = MapOf({{"name", std::string(name)}, {"mesh", AddMesh(node, surfaces, IsSkinned(node))}});
        if (IsSkinned(node)) form.Set("skin", 0);
        AddChild(index, std::move(form));
    }

    // The surfaces come by value because their triangles are moved in place, from the model's
    // space to the node's mirrored one. Each surface becomes a primitive with its own accessors.
    int AddMesh(const ModelNode& node, std::vector<Surface> surfaces, bool isSkinned) {
        Data mesh = MapOf({{"name", node.name}});
        for (Surface& surface : surfaces) {
            Transform(surface.triangles, kFlipX * glm::inverse(node.toModel));
            const IndexedTriangles welded = Weld(surface.triangles);
            Extent extent;
            extent.Add(surface.triangles);
            const int positions = AddAttribute(welded, &Corner::position, "VEC3");
            // glTF asks for bounds on positions. The reference is used up before the next
            // AddAttribute appends to the same list.
            Data& accessor = document.Find("accessors")->Items()[positions];
            accessor.Set("min", ListOf(extent.low));
            accessor.Set("max", ListOf(extent.high));
            Data attributes = MapOf({{"POSITION", positions},
                                     {"NORMAL", AddAttribute(welded, &Corner::normal, "VEC3")},
                                     {"TEXCOORD_0", AddAttribute(welded, &Corner::uv, "VEC2")},
                                     {"COLOR_0", AddAttribute(welded, &Corner::colour, "VEC4")}});
            if (isSkinned) {
                // Weights of all zero mark a corner that no bone carries. A single one is enough
                // to give up on the model.
                if (std::ranges::count(welded.corners, glm::vec4(0), &Corner::weights) > 0) {
                    throw std::runtime_error(node.name + ": some of its shapes have a bone and some have none");
                }
                attributes.Set("JOINTS_0", AddAttribute(welded, &Corner::joints, "VEC4", kGlUnsignedByte));
                attributes.Set("WEIGHTS_0", AddAttribute(welded, &Corner::weights, "VEC4"));
            }
            Data primitive = MapOf({{"attributes", attributes},
                                    {"indices", AddAccessor(welded.indices, kGlUnsignedInt, "SCALAR")},
                                    {"material", AddMaterial(surface.material)}});
            // The swell is stored as offsets from the positions, in the same corner order, and is
            // the primitive's only target.
            if (isSkinned && !model.morph.empty()) {
                Extent swells;
                for (const Corner& corner : welded.corners) swells.Add(corner.swell);
                const int offsets = AddAttribute(welded, &Corner::swell, "VEC3");
                Data& accessor = document.Find("accessors")->Items()[offsets];
                accessor.Set("min", ListOf(swells.low));
                accessor.Set("max", ListOf(swells.high));
                primitive.Set("targets", Data::List({MapOf({{"POSITION", offsets}})}));
            }
            AddTo(mesh, "primitives", std::move(primitive));
        }
        // Every primitive of a mesh has the same targets, which the mesh names.
        if (isSkinned && !model.morph.empty())
            mesh.Set("extras", MapOf({{"targetNames", Data::List({Data(model.morph)})}}));
        return AddTo(document, "meshes", std::move(mesh));
    }

    // Copies one member out of every welded corner into an array of its own, so attributes are
    // stored one after another rather than interleaved.
    template <class T>
    int AddAttribute(const IndexedTriangles& welded, T Corner::*member, const char* type,
                     int componentType = kGlFloat) {
        std::vector<T> values;
        for (const Corner& corner : welded.corners) values.push_back(corner.*member);
        return AddAccessor(values, componentType, type);
    }

    template <class T>
    int AddAccessor(const std::vector<T>& values, int componentType, const char* type) {
        // T has to be tightly packed and match both `type` and `componentType`, since its bytes
        // are copied as they lie in memory. Ten vec3 take 120 bytes.
        const int length = static_cast<int>(values.size() * sizeof(T));
        // The offset is the buffer's length before the append, so the view has to be made first.
        const int view =
            AddTo(document, "bufferViews",
                  MapOf({{"buffer", 0}, {"byteOffset", static_cast<int>(buffer.size())}, {"byteLength", length}}));
        buffer.append(reinterpret_cast<const char*>(values.data()), length);
        return AddTo(document, "accessors",
                     MapOf({{"bufferView", view},
                            {"componentType", componentType},
                            {"count", static_cast<int>(values.size())},
                            {"type", type}}));
    }

    int AddMaterial(const ModelMaterial& material) {
        const std::string name = material.Name();
        // Materials are shared by name across the model. The first with a name defines it; a later
        // one with another colour gets the same index.
        if (const auto known = materials.find(name); known != materials.end()) return known->second;
        Data result = MapOf(
            {{"name", name},
             {"pbrMetallicRoughness", MapOf({{"baseColorFactor", ListOf(material.colour)}, {"metallicFactor", 0.0}})}});
        Data extras = Data::Map();
        // Only the texture's name travels, as an extra; no image is embedded.
        if (!material.texture.empty()) extras.Set("texture", material.texture);
        if (model.settings.isBackdrop) extras.Set("backdrop", true);
        if (material.finish == Finish::LitAtNight) {
            extras.Set("glow", "night");
            result.Set("emissiveFactor", ListOf(kLampLight));
        }
        // A shine is light that the glass throws back, added to whatever shows through it, be it dark or bright.
        if (material.finish == Finish::Shine) extras.Set("blend", "additive");
        if (material.IsTransparent()) result.Set("alphaMode", "BLEND");
        if (material.IsUnlit()) result.Set("extensions", MapOf({{"KHR_materials_unlit", Data::Map()}}));
        if (extras.Size() > 0) result.Set("extras", std::move(extras));
        return materials[name] = AddTo(document, "materials", std::move(result));
    }

    const Model& model;
    Data document = Data::Map();
    std::string buffer;
    std::map<std::string, int> materials;
};

} // namespace

std::string EncodeGlb(const Model& model) { return GlbWriter(model).Bytes(); }

} // namespace quellora::bake
