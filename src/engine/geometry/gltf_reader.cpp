#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>
#include <stdexcept>

#include "engine/geometry/model_data.h"

namespace quellora {
namespace {

/// glTF is right-handed.
const Vec3 kMirror(-1.0f, 1.0f, 1.0f);

void Require(bool condition, const char* problem) {
    if (!condition) throw std::runtime_error(problem);
}

template <typename T>
const T& Item(const std::vector<T>& list, int index) {
    Require(index >= 0 && static_cast<size_t>(index) < list.size(), "an index is out of range");
    return list[index];
}

float ToDisplay(double linear) {
    const auto value = static_cast<float>(std::clamp(linear, 0.0, 1.0));
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

Color ToDisplay(const std::vector<double>& linear) {
    return {ToDisplay(Item(linear, 0)), ToDisplay(Item(linear, 1)), ToDisplay(Item(linear, 2)),
            linear.size() > 3 ? static_cast<float>(linear[3]) : 1.0f};
}

/// Converts linear colours to display ones. Neighbouring vertices mostly share theirs, which spares the powers.
class VertexColors {
public:
    glm::u8vec4 operator()(const Vec4& c) {
        if (c == linear) return display;
        linear = c;
        const Vec4 exact(ToDisplay(c.r), ToDisplay(c.g), ToDisplay(c.b), std::clamp(c.a, 0.0f, 1.0f));
        return display = glm::u8vec4(exact * 255.0f + 0.5f);
    }

private:
    Vec4 linear{0.0f};
    glm::u8vec4 display{0};
};

template <typename Stored>
double ReadAs(const uint8_t* bytes, bool normalized) {
    Stored value;
    std::memcpy(&value, bytes, sizeof value);
    return normalized ? static_cast<double>(value) / std::numeric_limits<Stored>::max() : value;
}

double ReadNumber(const uint8_t* bytes, int type, bool normalized) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(bytes, normalized);
    default: throw std::runtime_error("a number type is unknown");
    }
}

const tinygltf::Value& Extra(const tinygltf::Value& extras, const std::string& key) {
    static const tinygltf::Value none;
    return extras.Has(key) ? extras.Get(key) : none;
}

/// Pictures stay encoded until something draws them.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    image->image.assign(bytes, bytes + size);
    return true;
}

void ReadPose(const tinygltf::Node& source, ModelNode& node) {
    if (source.matrix.size() == 16) {
        const Mat4 matrix(glm::make_mat4(source.matrix.data()));
        node.position = matrix[3];
        glm::mat3 axes(matrix);
        for (int axis = 0; axis < 3; ++axis) node.scale[axis] = glm::length(axes[axis]);
        if (glm::determinant(axes) < 0.0f) node.scale.x = -node.scale.x;
        for (int axis = 0; axis < 3; ++axis) axes[axis] /= node.scale[axis];
        node.rotation = glm::quat_cast(axes);
    }
    if (source.translation.size() == 3) node.position = glm::make_vec3(source.translation.data());
    if (source.scale.size() == 3) node.scale = glm::make_vec3(source.scale.data());
    if (source.rotation.size() == 4) {
        const Vec4 turn(glm::make_vec4(source.rotation.data()));
        node.rotation = Quat(turn.w, turn.x, turn.y, turn.z);
    }
    node.position *= kMirror;
    node.rotation = Quat(node.rotation.w, node.rotation.x, -node.rotation.y, -node.rotation.z);
}

class Reader {
public:
    explicit Reader(const tinygltf::Model& file) : file(file), nodeOf(file.nodes.size(), -1) {}

    ModelData Read() {
        for (const auto& material : file.materials) model.materials.push_back(ReadMaterial(material));
        model.materials.emplace_back(); // For primitives that name none.
        const std::vector<int>& roots = Item(file.scenes, std::max(file.defaultScene, 0)).nodes;
        // The entity has a pose of its own, so only a root without one can be the entity itself.
        const bool hasPlainRoot = roots.size() == 1 && IsUnposed(Item(file.nodes, roots[0]));
        if (!hasPlainRoot) model.nodes.emplace_back();
        for (const int root : roots) ReadNode(root, hasPlainRoot ? -1 : 0);
        for (const auto& skin : file.skins) model.skins.push_back(ReadSkin(skin));
        for (const ModelNode& node : model.nodes) CheckJoints(node);
        return std::move(model);
    }

private:
    static bool IsUnposed(const tinygltf::Node& source) {
        ModelNode node;
        ReadPose(source, node);
        return node.position == Vec3(0.0f) && node.scale == Vec3(1.0f) && node.rotation.w == 1.0f;
    }

    const uint8_t* Bytes(int viewIndex, size_t offset, size_t length) const {
        const auto& view = Item(file.bufferViews, viewIndex);
        const auto& data = Item(file.buffers, view.buffer).data;
        Require(view.byteOffset <= data.size() && offset <= data.size() - view.byteOffset &&
                    length <= data.size() - view.byteOffset - offset,
                "data lies outside its buffer");
        return data.data() + view.byteOffset + offset;
    }

    /// `width` numbers for each element; those that the file lacks are 1.
    template <typename T>
    std::vector<T> Numbers(int accessorIndex, size_t width) const {
        const auto& source = Item(file.accessors, accessorIndex);
        const int numberSize = tinygltf::GetComponentSizeInBytes(source.componentType);
        const int stored = tinygltf::GetNumComponentsInType(source.type);
        Require(numberSize > 0 && stored > 0 && source.count < (1u << 26), "an accessor is invalid");
        const size_t packed = numberSize * stored;
        std::vector<T> numbers(source.count * width, source.bufferView < 0 ? 0 : 1);
        const bool isFloat = source.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        const auto readElement = [&](const uint8_t* bytes, size_t element) {
            for (size_t i = 0; i < std::min<size_t>(width, stored); ++i) {
                const uint8_t* number = bytes + i * numberSize;
                numbers[element * width + i] = isFloat ? ReadAs<float>(number, false)
                                                       : ReadNumber(number, source.componentType, source.normalized);
            }
        };
        if (source.bufferView >= 0 && source.count > 0) {
            const size_t stride = std::max(Item(file.bufferViews, source.bufferView).byteStride, packed);
            const uint8_t* bytes = Bytes(source.bufferView, source.byteOffset, stride * (source.count - 1) + packed);
            for (size_t i = 0; i < source.count; ++i) readElement(bytes + i * stride, i);
        }
        for (int i = 0; source.sparse.isSparse && i < source.sparse.count; ++i) {
            const auto& [count, isSparse, places, values] = source.sparse;
            const size_t placeSize = tinygltf::GetComponentSizeInBytes(places.componentType);
            const double element = ReadNumber(Bytes(places.bufferView, places.byteOffset + i * placeSize, placeSize),
                                              places.componentType, false);
            Require(element >= 0 && element < source.count, "an index is out of range");
            readElement(Bytes(values.bufferView, values.byteOffset + i * packed, packed), element);
        }
        return numbers;
    }

    /// Appends one attribute of the `count` vertices that start at `first`, if the file has it.
    template <typename T, typename Convert>
    void Append(std::vector<T>& list, const std::map<std::string, int>& attributes, const char* name, size_t first,
                size_t count, const T& fallback, Convert convert) const {
        const auto found = attributes.find(name);
        if (found == attributes.end()) return;
        const std::vector<float> numbers = Numbers<float>(found->second, 4);
        Require(numbers.size() == count * 4, "vertex lists differ in length");
        list.reserve(first + count);
        list.resize(first, fallback);
        for (size_t i = 0; i < count; ++i) list.push_back(convert(glm::make_vec4(&numbers[i * 4])));
    }

    void ReadPrimitive(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        const auto& attributes = primitive.attributes;
        const size_t first = mesh.positions.size();
        const size_t count = Item(file.accessors, attributes.at("POSITION")).count;
        const auto mirrored = [](const Vec4& value) { return Vec3(value) * kMirror; };
        Append(mesh.positions, attributes, "POSITION", first, count, Vec3(0.0f), mirrored);
        Append(mesh.normals, attributes, "NORMAL", first, count, Vec3(0, 1, 0), mirrored);
        Append(mesh.uvs, attributes, "TEXCOORD_0", first, count, Vec2(0.0f),
               [](const Vec4& uv) { return Vec2(uv.x, 1.0f - uv.y); });
        Append(mesh.colors, attributes, "COLOR_0", first, count, glm::u8vec4(255), VertexColors());
        Append(mesh.joints, attributes, "JOINTS_0", first, count, glm::u8vec4(0),
               [](const Vec4& joints) { return glm::u8vec4(glm::clamp(joints, 0.0f, 255.0f)); });
        Append(mesh.weights, attributes, "WEIGHTS_0", first, count, Vec4(1, 0, 0, 0),
               [](const Vec4& weights) { return weights; });
        mesh.morphs.resize(std::max(mesh.morphs.size(), primitive.targets.size()));
        for (size_t i = 0; i < primitive.targets.size(); ++i) {
            const auto& target = primitive.targets[i];
            Append(mesh.morphs[i].positions, target, "POSITION", first, count, Vec3(0.0f), mirrored);
            Append(mesh.morphs[i].normals, target, "NORMAL", first, count, Vec3(0.0f), mirrored);
        }

        std::vector<double> corners(count);
        std::iota(corners.begin(), corners.end(), 0.0);
        if (primitive.indices >= 0) corners = Numbers<double>(primitive.indices, 1);
        mesh.indices.reserve(mesh.indices.size() + corners.size());
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            for (const double corner : {corners[i], corners[i + 2], corners[i + 1]}) {
                Require(corner >= 0 && corner < count, "a triangle uses a missing vertex");
                mesh.indices.push_back(first + static_cast<uint32_t>(corner));
            }
        }
    }

    /// `slots` gains the materials that it does not hold yet.
    MeshPtr ReadMesh(int index, std::vector<int>& slots) const {
        if (index < 0) return nullptr;
        const auto& source = Item(file.meshes, index);
        auto mesh = std::make_shared<Mesh>();
        for (const auto& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !primitive.attributes.contains("POSITION")) continue;
            const int material = primitive.material >= 0 ? primitive.material : file.materials.size();
            Item(model.materials, material);
            const auto slot = static_cast<int>(std::ranges::find(slots, material) - slots.begin());
            if (slot == std::ssize(slots)) slots.push_back(material);
            const auto firstIndex = static_cast<uint32_t>(mesh->indices.size());
            ReadPrimitive(primitive, *mesh);
            mesh->subMeshes.push_back({firstIndex, static_cast<uint32_t>(mesh->indices.size()) - firstIndex, slot});
        }
        const size_t count = mesh->positions.size();
        if (!mesh->joints.empty()) {
            mesh->joints.resize(count, glm::u8vec4(0));
            mesh->weights.resize(count, Vec4(1, 0, 0, 0));
        }
        const tinygltf::Value& names = Extra(source.extras, "targetNames");
        for (size_t i = 0; i < mesh->morphs.size(); ++i) {
            MorphTarget& morph = mesh->morphs[i];
            if (i < names.ArrayLen()) morph.name = names.Get(i).Get<std::string>();
            morph.positions.resize(count, Vec3(0.0f));
            if (!morph.normals.empty()) morph.normals.resize(count, Vec3(0.0f));
        }
        mesh->Finish();
        return mesh;
    }

    void ReadNode(int index, int parent) {
        const auto& source = Item(file.nodes, index);
        Require(nodeOf[index] < 0, "a node has two parents");
        const int self = nodeOf[index] = static_cast<int>(model.nodes.size());
        ModelNode node;
        // Nodes are found by name, so each needs one of its own.
        const bool isNameFree = !source.name.empty() && (parent < 0 || !model.FindNode(source.name));
        node.name = isNameFree ? source.name : fmt::format("{} {}", source.name.empty() ? "Node" : source.name, index);
        node.parent = parent;
        node.skin = source.skin;
        ReadPose(source, node);
        node.mesh = ReadMesh(source.mesh, node.materials);
        const tinygltf::Value& farDistance = Extra(source.extras, "farDistance");
        if (farDistance.IsNumber()) node.farDistance = farDistance.GetNumberAsDouble();
        const tinygltf::Value& roughDistance = Extra(source.extras, "roughDistance");
        if (roughDistance.IsNumber()) node.roughDistance = roughDistance.GetNumberAsDouble();
        std::vector<int> children;
        for (const int child : source.children) {
            const auto& part = Item(file.nodes, child);
            std::vector<int> unusedSlots;
            if (part.name == "Collision") {
                node.collisionMesh = ReadMesh(part.mesh, unusedSlots);
            } else if (part.name == "Far" && node.farDistance > 0.0f) {
                node.farMesh = ReadMesh(part.mesh, node.materials);
            } else if (part.name == "Rough" && node.roughDistance > 0.0f) {
                node.roughMesh = ReadMesh(part.mesh, node.materials);
            } else {
                children.push_back(child);
            }
        }
        model.nodes.push_back(std::move(node));
        for (const int child : children) ReadNode(child, self);
    }

    ModelSkin ReadSkin(const tinygltf::Skin& source) const {
        ModelSkin skin;
        for (const int joint : source.joints) {
            Require(Item(nodeOf, joint) >= 0, "a joint is not in the scene");
            skin.joints.push_back(nodeOf[joint]);
        }
        skin.inverseBindPoses.resize(skin.joints.size(), Mat4(1.0f));
        if (source.inverseBindMatrices < 0) return skin;
        const std::vector<float> numbers = Numbers<float>(source.inverseBindMatrices, 16);
        Require(numbers.size() >= skin.joints.size() * 16, "a joint has no bind pose");
        Mat4 mirror(1.0f);
        mirror[0][0] = -1.0f;
        for (size_t i = 0; i < skin.joints.size(); ++i) {
            skin.inverseBindPoses[i] = mirror * Mat4(glm::make_mat4(&numbers[i * 16])) * mirror;
        }
        return skin;
    }

    void CheckJoints(const ModelNode& node) const {
        if (node.skin < 0) return;
        const size_t count = Item(model.skins, node.skin).joints.size();
        for (const MeshPtr& mesh : {node.mesh, node.farMesh, node.roughMesh}) {
            if (!mesh) continue;
            for (const glm::u8vec4& joints : mesh->joints) {
                Require(std::max({joints.x, joints.y, joints.z, joints.w}) < count, "a vertex uses a missing joint");
            }
        }
    }

    ModelMaterial ReadMaterial(const tinygltf::Material& source) const {
        ModelMaterial material;
        material.name = source.name;
        material.color = ToDisplay(source.pbrMetallicRoughness.baseColorFactor);
        if (source.emissiveFactor.size() == 3) material.emission = ToDisplay(source.emissiveFactor);
        material.transparent = source.alphaMode == "BLEND";
        material.cutout = source.alphaMode == "MASK";
        material.unlit = source.extensions.contains("KHR_materials_unlit");
        material.doubleSided = source.doubleSided;
        material.asset = Extra(source.extras, "material").Get<std::string>();
        material.texture = Extra(source.extras, "texture").Get<std::string>();
        material.glowsAtNight = Extra(source.extras, "glow").Get<std::string>() == "night";
        material.backdrop = Extra(source.extras, "backdrop").Get<bool>();
        const int texture = source.pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0 && material.texture.empty()) {
            const auto& image = Item(file.images, Item(file.textures, texture).source);
            material.embeddedTexture = image.image;
            if (image.image.empty()) material.texture = image.name;
        }
        return material;
    }

    const tinygltf::Model& file;
    /// For each node of the file, its index in the model.
    std::vector<int> nodeOf;
    ModelData model;
};

} // namespace

ModelData ParseGlb(std::span<const uint8_t> bytes) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepEncoded, nullptr);
    // A model is one file: what it names outside itself is never opened.
    tinygltf::FsCallbacks noFiles{};
    noFiles.FileExists = [](const std::string&, void*) { return false; };
    noFiles.ExpandFilePath = [](const std::string& path, void*) { return path; };
    noFiles.ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; };
    loader.SetFsCallbacks(noFiles);
    tinygltf::Model file;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&file, &error, &warning, bytes.data(), bytes.size())) {
        throw std::runtime_error(error);
    }
    return Reader(file).Read();
}

} // namespace quellora
