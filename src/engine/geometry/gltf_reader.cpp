/*
 * Turns the bytes of a binary glTF file into a ModelData, and throws std::runtime_error at damage
 * it meets, so the caller gets a finished model or none. Open splits the file into JSON text and
 * buffer, and Describe copies the JSON into plain structs. Reader then builds materials, nodes
 * with their meshes, and skins, in that order, because meshes look up materials and skins look up
 * nodes. Geometry goes from an accessor through Numbers and Append into a Mesh. Positions,
 * normals, poses and bind matrices are mirrored in x on the way.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "engine/base/json.h"
#include "engine/geometry/model_data.h"

namespace quellora {
namespace {

/// glTF is right-handed.
const Vec3 kMirror(-1.0f, 1.0f, 1.0f);

/// The kinds of number that an accessor holds.
constexpr int kByte = 5120;
constexpr int kUnsignedByte = 5121;
constexpr int kShort = 5122;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;
constexpr int kTriangles = 4;

void Require(bool condition, const char* problem) {
    if (!condition) throw std::runtime_error(problem);
}

// Looks up an item with a bounds check. An index that the file left out arrives here as -1, so it
// fails just like one past the end.
template <typename T>
const T& Item(const std::vector<T>& list, int index) {
    Require(index >= 0 && static_cast<size_t>(index) < list.size(), "an index is out of range");
    return list[index];
}

/// An index or a count that the file may leave out; a fractional or vast one is damage.
int Whole(const Data& value, int fallback = -1) {
    if (value.IsNull()) return fallback;
    // The default of 0.5 is not whole either, so falling back to it ends in the error below rather
    // than in a made-up index.
    const double number = value.AsDouble(0.5);
    // NaN fails the first comparison, and the limit of 2^30 keeps the cast in range. Negative
    // numbers such as -3 pass, so callers that need a count or an offset check the sign
    // themselves.
    Require(number == std::floor(number) && std::abs(number) < (1u << 30), "a number is not a whole one");
    return static_cast<int>(number);
}

/// The items of a list, none for anything else.
const std::vector<Data>& ItemsOf(const Data& value) {
    static const std::vector<Data> none;
    return value.IsList() ? value.Items() : none;
}

/// Each named index of a map, such as a primitive's attributes.
std::map<std::string, int, std::less<>> IndicesOf(const Data& value) {
    std::map<std::string, int, std::less<>> indices;
    if (value.IsMap()) {
        for (const Data& item : value.Items()) indices[item.Key()] = Whole(item);
    }
    return indices;
}

// A missing list gives the fallback. The length is left to the callers: ReadPose, for one, ignores
// a translation that has not exactly three numbers.
std::vector<double> NumbersOf(const Data& value, std::vector<double> fallback = {}) {
    if (!value.IsList()) return fallback;
    std::vector<double> numbers;
    numbers.reserve(value.Size());
    for (const Data& item : value.Items()) {
        Require(item.IsNumber(), "a list of numbers holds something else");
        numbers.push_back(item.AsDouble());
    }
    return numbers;
}

// Bytes per number. An unknown type gives 0 rather than an error, so a strange accessor fails only
// when Numbers comes to read it.
int NumberSize(int type) {
    switch (type) {
    case kByte:
    case kUnsignedByte: return 1;
    case kShort:
    case kUnsignedShort: return 2;
    case kUnsignedInt:
    case kFloat: return 4;
    default: return 0;
    }
}

int NumbersInElement(std::string_view type) {
    static constexpr std::pair<std::string_view, int> kTypes[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                                  {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    const auto found = std::ranges::find(kTypes, type, &std::pair<std::string_view, int>::first);
    return found == std::end(kTypes) ? 0 : found->second;
}

/// What the reader needs of the file's description, checked as it is read.
struct FileNode {
    std::string name;
    int mesh = -1;
    int skin = -1;
    std::vector<int> children;
    std::vector<double> matrix, translation, rotation, scale;
    // Points into File::description, so it is valid only as long as that stays alive and
    // unchanged.
    const Data* extras = nullptr;
};

struct FilePrimitive {
    std::map<std::string, int, std::less<>> attributes;
    std::vector<std::map<std::string, int, std::less<>>> targets;
    int indices = -1;
    int material = -1;
    int mode = kTriangles;
};

struct FileMesh {
    std::vector<FilePrimitive> primitives;
    const Data* extras = nullptr;
};

struct FileAccessor {
    int bufferView = -1;
    size_t byteOffset = 0;
    int componentType = 0;
    bool normalized = false;
    size_t count = 0;
    int numbers = 0;
    // New values for some of the elements: `count` element numbers in one view, and as many values
    // in another.
    struct Sparse {
        int count = 0;
        int placesView = -1;
        size_t placesOffset = 0;
        int placesType = 0;
        int valuesView = -1;
        size_t valuesOffset = 0;
    };
    std::optional<Sparse> sparse;
};

struct FileView {
    int buffer = 0;
    size_t byteOffset = 0;
    size_t byteLength = 0;
    size_t byteStride = 0;
};

struct FileMaterial {
    std::string name;
    std::vector<double> baseColor{1, 1, 1, 1};
    std::vector<double> emission{0, 0, 0};
    std::string alphaMode = "OPAQUE";
    bool doubleSided = false;
    bool unlit = false;
    int texture = -1;
    const Data* extras = nullptr;
};

struct FileImage {
    std::string name;
    int bufferView = -1;
};

struct FileSkin {
    std::vector<int> joints;
    int inverseBindMatrices = -1;
};

/// A file's description and its one buffer, which the file holds after its description.
struct File {
    Data description;
    std::vector<std::span<const uint8_t>> buffers;
    std::vector<FileNode> nodes;
    std::vector<FileMesh> meshes;
    std::vector<FileAccessor> accessors;
    std::vector<FileView> bufferViews;
    std::vector<FileMaterial> materials;
    std::vector<int> textures;
    std::vector<FileImage> images;
    std::vector<FileSkin> skins;
    std::vector<std::vector<int>> scenes;
    int defaultScene = -1;
};

std::vector<int> WholesOf(const Data& value) {
    std::vector<int> wholes;
    for (const Data& item : ItemsOf(value)) wholes.push_back(Whole(item));
    return wholes;
}

const Data* ExtrasOf(const Data& value) {
    const Data* extras = value.Find("extras");
    return extras && extras->IsMap() ? extras : nullptr;
}

// Needs the description to be in place already, because the extras pointers refer into it. Whether
// an index points at something is mostly checked where it is used, so a bad one in an unused item
// goes unnoticed.
void Describe(File& file, std::span<const uint8_t> stored) {
    const Data& description = file.description;
    Require(description.IsMap(), "the description is not a map");
    for (const Data& buffer : ItemsOf(description["buffers"])) {
        // A model is one file: what it names outside itself is never opened.
        Require(!buffer.Has("uri") && file.buffers.empty(), "a buffer lies outside the file");
        // A missing length comes back as -1 and is refused. The stored bytes may run on past the
        // buffer, as padding does, so only the stated length is kept.
        const int length = Whole(buffer["byteLength"]);
        Require(length >= 0 && static_cast<size_t>(length) <= stored.size(), "a buffer is longer than the file's");
        file.buffers.push_back(stored.first(static_cast<size_t>(length)));
    }
    for (const Data& view : ItemsOf(description["bufferViews"])) {
        const int offset = Whole(view["byteOffset"], 0);
        const int length = Whole(view["byteLength"], 0);
        // 0 stands for tightly packed; Numbers replaces it with the size of an element.
        const int stride = Whole(view["byteStride"], 0);
        Require(offset >= 0 && length >= 0 && stride >= 0, "a buffer view is invalid");
        file.bufferViews.push_back({Whole(view["buffer"]), static_cast<size_t>(offset), static_cast<size_t>(length),
                                    static_cast<size_t>(stride)});
    }
    for (const Data& source : ItemsOf(description["accessors"])) {
        FileAccessor& accessor = file.accessors.emplace_back();
        accessor.bufferView = Whole(source["bufferView"]);
        const int offset = Whole(source["byteOffset"], 0);
        const int count = Whole(source["count"]);
        Require(offset >= 0 && count >= 0, "an accessor is invalid");
        accessor.byteOffset = static_cast<size_t>(offset);
        accessor.count = static_cast<size_t>(count);
        accessor.componentType = Whole(source["componentType"]);
        accessor.normalized = source["normalized"].AsBool();
        accessor.numbers = NumbersInElement(source["type"].Text());
        if (const Data* sparse = source.Find("sparse")) {
            const Data& places = (*sparse)["indices"];
            const Data& values = (*sparse)["values"];
            const int placesOffset = Whole(places["byteOffset"], 0);
            const int valuesOffset = Whole(values["byteOffset"], 0);
            Require(placesOffset >= 0 && valuesOffset >= 0, "an accessor is invalid");
            accessor.sparse = FileAccessor::Sparse{.count = Whole((*sparse)["count"], 0),
                                                   .placesView = Whole(places["bufferView"]),
                                                   .placesOffset = static_cast<size_t>(placesOffset),
                                                   .placesType = Whole(places["componentType"]),
                                                   .valuesView = Whole(values["bufferView"]),
                                                   .valuesOffset = static_cast<size_t>(valuesOffset)};
        }
    }
    for (const Data& source : ItemsOf(description["nodes"])) {
        FileNode& node = file.nodes.emplace_back();
        node.name = source["name"].Text();
        node.mesh = Whole(source["mesh"]);
        node.skin = Whole(source["skin"]);
        node.children = WholesOf(source["children"]);
        node.matrix = NumbersOf(source["matrix"]);
        node.translation = NumbersOf(source["translation"]);
        node.rotation = NumbersOf(source["rotation"]);
        node.scale = NumbersOf(source["scale"]);
        node.extras = ExtrasOf(source);
    }
    for (const Data& source : ItemsOf(description["meshes"])) {
        FileMesh& mesh = file.meshes.emplace_back();
        for (const Data& part : ItemsOf(source["primitives"])) {
            FilePrimitive& primitive = mesh.primitives.emplace_back();
            primitive.attributes = IndicesOf(part["attributes"]);
            for (const Data& target : ItemsOf(part["targets"])) primitive.targets.push_back(IndicesOf(target));
            primitive.indices = Whole(part["indices"]);
            primitive.material = Whole(part["material"]);
            primitive.mode = Whole(part["mode"], kTriangles);
        }
        mesh.extras = ExtrasOf(source);
    }
    for (const Data& source : ItemsOf(description["materials"])) {
        FileMaterial& material = file.materials.emplace_back();
        material.name = source["name"].Text();
        const Data& surface = source["pbrMetallicRoughness"];
        material.baseColor = NumbersOf(surface["baseColorFactor"], material.baseColor);
        material.texture = Whole(surface["baseColorTexture"]["index"]);
        material.emission = NumbersOf(source["emissiveFactor"], material.emission);
        if (source["alphaMode"].IsString()) material.alphaMode = source["alphaMode"].Text();
        material.doubleSided = source["doubleSided"].AsBool();
        material.unlit = source["extensions"].Has("KHR_materials_unlit");
        material.extras = ExtrasOf(source);
    }
    for (const Data& texture : ItemsOf(description["textures"])) file.textures.push_back(Whole(texture["source"]));
    for (const Data& image : ItemsOf(description["images"])) {
        file.images.push_back({image["name"].Text(), Whole(image["bufferView"])});
    }
    for (const Data& skin : ItemsOf(description["skins"])) {
        file.skins.push_back({WholesOf(skin["joints"]), Whole(skin["inverseBindMatrices"])});
    }
    for (const Data& scene : ItemsOf(description["scenes"])) file.scenes.push_back(WholesOf(scene["nodes"]));
    file.defaultScene = Whole(description["scene"]);
}

/// The description and the buffer of a binary glTF file.
File Open(std::span<const uint8_t> bytes) {
    // Reads a word in the machine's own byte order, which is taken to be little-endian like the
    // file's.
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        Require(at + 4 <= bytes.size(), "the file is cut short");
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    constexpr uint32_t kMagic = 0x46546C67, kJson = 0x4E4F534A, kBinary = 0x004E4942;
    Require(word(0) == kMagic && word(4) == 2, "the file is no binary glTF of version 2");
    const size_t length = std::min<size_t>(word(8), bytes.size());
    const size_t jsonLength = word(12);
    // The test for 20 comes before the subtraction, which would otherwise wrap around to a huge
    // size. The 20 bytes are the file's header of 12 and the first chunk's header of 8.
    Require(word(16) == kJson && length >= 20 && jsonLength <= length - 20, "the file's description is missing");
    File file;
    const auto* text = reinterpret_cast<const char*>(bytes.data() + 20);
    std::optional<Data> description = ParseJson(std::string_view(text, jsonLength));
    Require(description.has_value(), "the file's description is malformed");
    file.description = std::move(*description);
    std::span<const uint8_t> stored;
    // Chunks start at multiples of 4, so the JSON length is rounded up: 1001 bytes count as 1004,
    // and the next chunk's header starts at 1024.
    const size_t binaryAt = 20 + (jsonLength + 3) / 4 * 4;
    if (binaryAt + 8 <= length && word(binaryAt + 4) == kBinary) {
        const size_t binaryLength = word(binaryAt);
        Require(binaryLength <= length - binaryAt - 8, "the file's buffer is cut short");
        stored = bytes.subspan(binaryAt + 8, binaryLength);
    }
    Describe(file, stored);
    return file;
}

float ToDisplay(double linear) {
    const auto value = static_cast<float>(std::clamp(linear, 0.0, 1.0));
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

// Throws on fewer than three numbers. Alpha is passed on unconverted, and is 1 when there is no
// fourth number.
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
    // The starting pair has to agree with the conversion, since a first vertex of this colour
    // takes the shortcut. It does: four zeros convert to four zeros.
    Vec4 linear{0.0f};
    glm::u8vec4 display{0};
};

// Copies the bytes out, since they may not be aligned for `Stored`. Normalized integers are
// divided by the type's largest value, so an unsigned byte of 255 becomes 1 and one of 51 becomes
// 0.2.
template <typename Stored>
double ReadAs(const uint8_t* bytes, bool normalized) {
    Stored value;
    std::memcpy(&value, bytes, sizeof value);
    return normalized ? static_cast<double>(value) / std::numeric_limits<Stored>::max() : value;
}

// A double holds the raw values of these types exactly, 32-bit indices included. Floats and 32-bit
// integers ignore `normalized`.
double ReadNumber(const uint8_t* bytes, int type, bool normalized) {
    switch (type) {
    case kFloat: return ReadAs<float>(bytes, false);
    case kUnsignedInt: return ReadAs<uint32_t>(bytes, false);
    case kUnsignedShort: return ReadAs<uint16_t>(bytes, normalized);
    case kUnsignedByte: return ReadAs<uint8_t>(bytes, normalized);
    case kShort: return ReadAs<int16_t>(bytes, normalized);
    case kByte: return ReadAs<int8_t>(bytes, normalized);
    default: throw std::runtime_error("a number type is unknown");
    }
}

const Data& Extra(const Data* extras, std::string_view key) {
    static const Data none{};
    const Data* found = extras ? extras->Find(key) : nullptr;
    return found ? *found : none;
}

// Takes the pose from a matrix, from separate parts or from both, in which case the parts win
// because they come second. What the file leaves out keeps ModelNode's defaults.
void ReadPose(const FileNode& source, ModelNode& node) {
    if (source.matrix.size() == 16) {
        const Mat4 matrix(glm::make_mat4(source.matrix.data()));
        node.position = matrix[3];
        glm::mat3 axes(matrix);
        for (int axis = 0; axis < 3; ++axis) node.scale[axis] = glm::length(axes[axis]);
        // The lengths of the columns give the scale but are never negative, so a mirroring matrix
        // would lose its flip. Putting the flip on x before the division below leaves a pure
        // rotation, which quat_cast needs.
        if (glm::determinant(axes) < 0.0f) node.scale.x = -node.scale.x;
        for (int axis = 0; axis < 3; ++axis) axes[axis] /= node.scale[axis];
        node.rotation = glm::quat_cast(axes);
    }
    if (source.translation.size() == 3) node.position = glm::make_vec3(source.translation.data());
    if (source.scale.size() == 3) node.scale = glm::make_vec3(source.scale.data());
    if (source.rotation.size() == 4) {
        // The file stores x, y, z, w, while the constructor of Quat takes w first.
        const Vec4 turn(glm::make_vec4(source.rotation.data()));
        node.rotation = Quat(turn.w, turn.x, turn.y, turn.z);
    }
    // Mirroring moves a position of (2, 1, 0) to (-2, 1, 0), and reverses turns about y and z but
    // not those about x. Scale runs along the axes, so it stays as it is.
    node.position *= kMirror;
    node.rotation = Quat(node.rotation.w, node.rotation.x, -node.rotation.y, -node.rotation.z);
}

class Reader {
public:
    explicit Reader(const File& file) : file(file), nodeOf(file.nodes.size(), -1) {}

    // Can be called once, as it moves the model out. ReadSkin needs the nodeOf that ReadNode
    // fills, and CheckJoints needs both nodes and skins, so it comes last.
    ModelData Read() {
        for (const FileMaterial& material : file.materials) model.materials.push_back(ReadMaterial(material));
        model.materials.emplace_back(); // For primitives that name none.
        // A file that names no default scene gets its first; one without scenes is refused.
        const std::vector<int>& roots = Item(file.scenes, std::max(file.defaultScene, 0));
        // The entity has a pose of its own, so only a root without one can be the entity itself.
        const bool hasPlainRoot = roots.size() == 1 && IsUnposed(Item(file.nodes, roots[0]));
        // Otherwise an empty node 0 takes the entity's place and becomes the parent of the roots.
        if (!hasPlainRoot) model.nodes.emplace_back();
        for (const int root : roots) ReadNode(root, hasPlainRoot ? -1 : 0);
        for (const FileSkin& skin : file.skins) model.skins.push_back(ReadSkin(skin));
        for (const ModelNode& node : model.nodes) CheckJoints(node);
        return std::move(model);
    }

private:
    using Attributes = std::map<std::string, int, std::less<>>;

    // Reads the pose into a scratch node, so that a matrix and separate parts are judged alike.
    // For a unit quaternion, w = 1 means no turn.
    static bool IsUnposed(const FileNode& source) {
        ModelNode node;
        ReadPose(source, node);
        return node.position == Vec3(0.0f) && node.scale == Vec3(1.0f) && node.rotation.w == 1.0f;
    }

    // The checks run from left to right so that neither subtraction can fall below zero. With a
    // buffer of 100 bytes, a view at 40 and an offset of 20, up to 40 bytes may be read.
    const uint8_t* Bytes(int viewIndex, size_t offset, size_t length) const {
        const FileView& view = Item(file.bufferViews, viewIndex);
        const std::span<const uint8_t> data = Item(file.buffers, view.buffer);
        Require(view.byteOffset <= data.size() && offset <= data.size() - view.byteOffset &&
                    length <= data.size() - view.byteOffset - offset,
                "data lies outside its buffer");
        return data.data() + view.byteOffset + offset;
    }

    /// `width` numbers for each element; those that the file lacks are 1.
    template <typename T>
    std::vector<T> Numbers(int accessorIndex, size_t width) const {
        const FileAccessor& source = Item(file.accessors, accessorIndex);
        const int numberSize = NumberSize(source.componentType);
        const int stored = source.numbers;
        // Unknown types have become 0 by now. The cap on the count also bounds an accessor without
        // a view, whose size no bytes in the file vouch for.
        Require(numberSize > 0 && stored > 0 && source.count < (1u << 26), "an accessor is invalid");
        const size_t packed = numberSize * stored;
        // A VEC3 read at width 4 fills three numbers and keeps the 1 as its fourth; a VEC4 read at
        // width 1 gives just its first.
        const size_t taken = std::min<size_t>(width, stored);
        // Its bytes are found first, so that a damaged count cannot ask for more memory than the file could fill.
        const uint8_t* bytes = nullptr;
        size_t stride = packed;
        if (source.bufferView >= 0 && source.count > 0) {
            stride = std::max(Item(file.bufferViews, source.bufferView).byteStride, packed);
            // The last element needs no padding after it: three elements of 12 bytes with a stride
            // of 32 take 32 * 2 + 12 = 76 bytes. An empty accessor must not get here, as `count -
            // 1` would wrap.
            bytes = Bytes(source.bufferView, source.byteOffset, stride * (source.count - 1) + packed);
        }
        // Without a view the elements start as zeros, which the sparse values then replace in
        // part.
        std::vector<T> numbers(source.count * width, source.bufferView < 0 ? 0 : 1);
        const auto readElement = [&](const uint8_t* bytes, size_t element) {
            T* into = numbers.data() + element * width;
            if (source.componentType == kFloat) {
                for (size_t i = 0; i < taken; ++i) into[i] = static_cast<T>(ReadAs<float>(bytes + i * 4, false));
            } else {
                for (size_t i = 0; i < taken; ++i) {
                    into[i] =
                        static_cast<T>(ReadNumber(bytes + i * numberSize, source.componentType, source.normalized));
                }
            }
        };
        if (bytes) {
            for (size_t i = 0; i < source.count; ++i) readElement(bytes + i * stride, i);
        }
        if (!source.sparse) return numbers;
        const FileAccessor::Sparse& sparse = *source.sparse;
        const size_t placeSize = NumberSize(sparse.placesType);
        Require(placeSize > 0 && sparse.placesType != kFloat && sparse.count >= 0, "an accessor is invalid");
        // Each place is the number of an element to overwrite, and may have a signed type, so a
        // negative one has to be caught too. The new values are tightly packed, whatever the
        // stride of the main view, and share the accessor's own number type.
        for (int i = 0; i < sparse.count; ++i) {
            const double element = ReadNumber(Bytes(sparse.placesView, sparse.placesOffset + i * placeSize, placeSize),
                                              sparse.placesType, false);
            Require(element >= 0 && element < source.count, "an index is out of range");
            readElement(Bytes(sparse.valuesView, sparse.valuesOffset + i * packed, packed),
                        static_cast<size_t>(element));
        }
        return numbers;
    }

    /// Appends one attribute of the `count` vertices that start at `first`, if the file has it.
    template <typename T, typename Convert>
    void Append(std::vector<T>& list, const Attributes& attributes, const char* name, size_t first, size_t count,
                const T& fallback, Convert convert) const {
        // An attribute that this primitive lacks leaves the list short. The gap is filled below
        // when a later primitive has it, or else at the end by ReadMesh or Mesh::Finish.
        const auto found = attributes.find(name);
        if (found == attributes.end()) return;
        const std::vector<float> numbers = Numbers<float>(found->second, 4);
        Require(numbers.size() == count * 4, "vertex lists differ in length");
        list.reserve(first + count);
        // Earlier primitives may have lacked the attribute: if they made 100 vertices without
        // colours, 100 white ones go in before this primitive's own. The list is never longer than
        // `first`, so nothing is cut off.
        list.resize(first, fallback);
        for (size_t i = 0; i < count; ++i) list.push_back(convert(glm::make_vec4(&numbers[i * 4])));
    }

    // Adds one primitive to a mesh that may already hold others. ReadMesh has made sure that
    // POSITION exists, which the lookup below relies on.
    void ReadPrimitive(const FilePrimitive& primitive, Mesh& mesh) const {
        const Attributes& attributes = primitive.attributes;
        // Has to be taken before the positions grow, since the other lists and the indices are
        // lined up by it.
        const size_t first = mesh.positions.size();
        const size_t count = Item(file.accessors, attributes.find("POSITION")->second).count;
        const auto mirrored = [](const Vec4& value) { return Vec3(value) * kMirror; };
        Append(mesh.positions, attributes, "POSITION", first, count, Vec3(0.0f), mirrored);
        Append(mesh.normals, attributes, "NORMAL", first, count, Vec3(0, 1, 0), mirrored);
        // glTF counts v downwards from the top of the picture. This turns it over, so 0.25 becomes
        // 0.75.
        Append(mesh.uvs, attributes, "TEXCOORD_0", first, count, Vec2(0.0f),
               [](const Vec4& uv) { return Vec2(uv.x, 1.0f - uv.y); });
        Append(mesh.colors, attributes, "COLOR_0", first, count, glm::u8vec4(255), VertexColors());
        // Joints may be stored as 16-bit numbers, and converting one above 255 to a byte without
        // the clamp is undefined.
        Append(mesh.joints, attributes, "JOINTS_0", first, count, glm::u8vec4(0),
               [](const Vec4& joints) { return glm::u8vec4(glm::clamp(joints, 0.0f, 255.0f)); });
        Append(mesh.weights, attributes, "WEIGHTS_0", first, count, Vec4(1, 0, 0, 0),
               [](const Vec4& weights) { return weights; });
        // Only ever grows, as an earlier primitive may have more targets. The fallbacks below are
        // zero because targets hold offsets, and zero leaves a vertex where it is.
        mesh.morphs.resize(std::max(mesh.morphs.size(), primitive.targets.size()));
        for (size_t i = 0; i < primitive.targets.size(); ++i) {
            const Attributes& target = primitive.targets[i];
            Append(mesh.morphs[i].positions, target, "POSITION", first, count, Vec3(0.0f), mirrored);
            Append(mesh.morphs[i].normals, target, "NORMAL", first, count, Vec3(0.0f), mirrored);
        }

        // Doubles, because a float holds every whole number only up to 2^24 and indices may have
        // 32 bits.
        std::vector<double> corners;
        if (primitive.indices >= 0) {
            corners = Numbers<double>(primitive.indices, 1);
        } else {
            corners.resize(count);
            std::iota(corners.begin(), corners.end(), 0.0);
        }
        mesh.indices.reserve(mesh.indices.size() + corners.size());
        // Corners left over after the last full triangle are dropped: 8 corners give 2 triangles.
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            // Mirroring turns triangles inside out, so the last two corners trade places. Corners
            // count from the primitive's own first vertex: with `first` at 100, corners 0, 1, 2
            // become 100, 102, 101.
            for (const double corner : {corners[i], corners[i + 2], corners[i + 1]}) {
                Require(corner >= 0 && corner < count, "a triangle uses a missing vertex");
                mesh.indices.push_back(first + static_cast<uint32_t>(corner));
            }
        }
    }

    /// `slots` gains the materials that it does not hold yet.
    MeshPtr ReadMesh(int index, std::vector<int>& slots) const {
        if (index < 0) return nullptr;
        const FileMesh& source = Item(file.meshes, index);
        auto mesh = std::make_shared<Mesh>();
        for (const FilePrimitive& primitive : source.primitives) {
            if (primitive.mode != kTriangles || !primitive.attributes.contains("POSITION")) continue;
            // One past the file's own materials is the default one that Read appended.
            const int material = primitive.material >= 0 ? primitive.material : file.materials.size();
            Item(model.materials, material);
            // Submeshes refer to a slot, not to a material. With slots {5, 2}, material 2 gets
            // slot 1, while material 7 is appended and gets slot 2.
            const auto slot = static_cast<int>(std::ranges::find(slots, material) - slots.begin());
            if (slot == std::ssize(slots)) slots.push_back(material);
            const auto firstIndex = static_cast<uint32_t>(mesh->indices.size());
            ReadPrimitive(primitive, *mesh);
            mesh->subMeshes.push_back({firstIndex, static_cast<uint32_t>(mesh->indices.size()) - firstIndex, slot});
        }
        const size_t count = mesh->positions.size();
        // The last primitives may have lacked these attributes, and Finish does not even out these
        // two lists.
        if (!mesh->joints.empty()) {
            mesh->joints.resize(count, glm::u8vec4(0));
            mesh->weights.resize(count, Vec4(1, 0, 0, 0));
        }
        const std::vector<Data>& names = ItemsOf(Extra(source.extras, "targetNames"));
        for (size_t i = 0; i < mesh->morphs.size(); ++i) {
            MorphTarget& morph = mesh->morphs[i];
            if (i < names.size()) morph.name = names[i].Text();
            morph.positions.resize(count, Vec3(0.0f));
            if (!morph.normals.empty()) morph.normals.resize(count, Vec3(0.0f));
        }
        mesh->Finish();
        return mesh;
    }

    void ReadNode(int index, int parent) {
        const FileNode& source = Item(file.nodes, index);
        // This also stops a cycle, which would come back to a node already read, so the recursion
        // ends.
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
        // Has to be known before the loop over the children, as it decides whether a child named
        // Far becomes the far mesh or an ordinary node.
        const Data& farDistance = Extra(source.extras, "farDistance");
        if (farDistance.IsNumber()) node.farDistance = farDistance.AsFloat();
        const Data& roughDistance = Extra(source.extras, "roughDistance");
        if (roughDistance.IsNumber()) node.roughDistance = roughDistance.AsFloat();
        std::vector<int> children;
        for (const int child : source.children) {
            const FileNode& part = Item(file.nodes, child);
            std::vector<int> unusedSlots;
            // The children picked out here give only their mesh. Their pose and their own children
            // are not read, and nodeOf stays -1 for them, so a skin cannot use them as joints.
            // Collision gets a throwaway slot list, which keeps its materials out of the node's.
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
        // Must come before the children are read: `self` is the index that this push fills, and
        // the children take the ones after it.
        model.nodes.push_back(std::move(node));
        for (const int child : children) ReadNode(child, self);
    }

    // Keeps the order of the joints, since vertices refer to them by their place in this list, but
    // turns each index in the file into one in the model.
    ModelSkin ReadSkin(const FileSkin& source) const {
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
            // Mirroring on both sides restates the matrix in mirrored space, in step with
            // ReadPose: a translation of (2, 1, 0) becomes (-2, 1, 0).
            skin.inverseBindPoses[i] = mirror * Mat4(glm::make_mat4(&numbers[i * 16])) * mirror;
        }
        return skin;
    }

    // The joint numbers belong to the mesh and their limit to the node's skin, so they can be
    // compared only once both are read. With 20 joints the highest number allowed is 19.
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

    ModelMaterial ReadMaterial(const FileMaterial& source) const {
        ModelMaterial material;
        material.name = source.name;
        material.color = ToDisplay(source.baseColor);
        if (source.emission.size() == 3) material.emission = ToDisplay(source.emission);
        material.transparent = source.alphaMode == "BLEND";
        material.cutout = source.alphaMode == "MASK";
        material.unlit = source.unlit;
        material.doubleSided = source.doubleSided;
        const auto text = [&](std::string_view key) {
            const Data& value = Extra(source.extras, key);
            return value.IsString() ? value.Text() : std::string();
        };
        material.asset = text("material");
        material.texture = text("texture");
        material.glowsAtNight = text("glow") == "night";
        material.additive = material.transparent && text("blend") == "additive";
        material.backdrop = Extra(source.extras, "backdrop").AsBool();
        // A texture named in the extras takes precedence, and the indices of the file's own
        // picture are then not even checked.
        if (source.texture >= 0 && material.texture.empty()) {
            const FileImage& image = Item(file.images, Item(file.textures, source.texture));
            // Pictures stay encoded until something draws them.
            if (image.bufferView >= 0) {
                const size_t length = Item(file.bufferViews, image.bufferView).byteLength;
                const uint8_t* bytes = Bytes(image.bufferView, 0, length);
                material.embeddedTexture.assign(bytes, bytes + length);
            }
            // With no bytes inside the file, the picture's name becomes the texture's name.
            if (material.embeddedTexture.empty()) material.texture = image.name;
        }
        return material;
    }

    const File& file;
    /// For each node of the file, its index in the model.
    std::vector<int> nodeOf;
    ModelData model;
};

} // namespace

// `file` has to outlive the Reader, which refers to it, and `bytes` has to stay in place until
// this returns, as the buffer spans point into it.
ModelData ParseGlb(std::span<const uint8_t> bytes) {
    const File file = Open(bytes);
    return Reader(file).Read();
}

} // namespace quellora
