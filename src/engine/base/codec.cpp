#include "engine/base/codec.h"

#include "engine/base/asset.h"
#include "engine/base/strings.h"

#include <limits>

namespace quellora {
namespace {

// Each reader leaves the value alone and answers false when the data is of another kind.

bool ReadPlain(bool& value, const Data& data) {
    value = data.AsBool(value);
    return data.IsBool();
}

bool ReadPlain(int& value, const Data& data) {
    value = data.AsInt(value);
    return data.IsNumber() && value == data.AsDouble();
}

bool ReadPlain(std::int64_t& value, const Data& data) {
    value = data.AsInt64(value);
    return data.GetKind() == Data::Kind::Int;
}

bool ReadPlain(float& value, const Data& data) {
    value = data.AsFloat(value);
    return data.IsNumber();
}

bool ReadPlain(double& value, const Data& data) {
    value = data.AsDouble(value);
    return data.IsNumber();
}

bool ReadPlain(std::string& value, const Data& data) {
    const bool isText = data.IsString() || data.IsNull() || !data.Text().empty();
    if (isText) value = data.Text();
    return isText;
}

bool ReadPlain(Data& value, const Data& data) {
    value = data;
    return true;
}

constexpr std::string_view kAxes[] = {"x", "y", "z", "w"};

template <int Size>
bool ReadPlain(glm::vec<Size, float>& value, const Data& data) {
    if (data.IsList() && data.Size() != Size) return false;
    bool complete = true;
    for (int axis = 0; axis < Size; ++axis) {
        const Data& number = data.IsList() ? data.At(axis) : data.IsMap() ? data[kAxes[axis]] : data;
        complete = ReadPlain(value[axis], number) && complete;
    }
    return complete;
}

bool ReadPlain(Quat& value, const Data& data) {
    Vec4 parts;
    Vec3 degrees;
    if (data.Has("w") && ReadPlain(parts, data)) {
        value = glm::normalize(Quat(parts.w, parts.x, parts.y, parts.z));
    } else if (!data.IsNumber() && ReadPlain(degrees, data)) {
        value = FromEuler(degrees);
    } else {
        return false;
    }
    return true;
}

bool ReadPlain(Color& value, const Data& data) {
    if (data.IsString()) {
        const std::optional<Color> named = ParseColor(data.Text());
        value = named.value_or(value);
        return named.has_value();
    }
    if (data.IsMap()) {
        value = {data["r"].AsFloat(), data["g"].AsFloat(), data["b"].AsFloat(), data["a"].AsFloat(1)};
    } else if (data.Size() == 3 || data.Size() == 4) {
        value = {data.At(0).AsFloat(), data.At(1).AsFloat(), data.At(2).AsFloat(), data.At(3).AsFloat(1)};
    } else {
        return false;
    }
    return true;
}

bool ReadPlain(LayerMask& value, const Data& data) {
    LayerMask mask;
    if (data.Text() == "all") {
        mask = LayerMask::All();
    } else if (data.Has("except")) {
        if (!ReadPlain(mask, data["except"])) return false;
        mask = ~mask;
    } else {
        for (const Data& layer : data.IsList() ? data : Data::List({data})) {
            if (layer.AsInt(-1) < 0 || layer.AsInt() > 31) return false;
            mask = mask | LayerMask::Of(layer.AsInt());
        }
    }
    value = mask;
    return true;
}

template <OneOf<Curve, Gradient> Keyed>
bool ReadPlain(Keyed& value, const Data& data) {
    Keyed read;
    // A single value stands for a constant.
    if (!data.IsList() && !ReadPlain(read.keys.emplace_back().second, data)) return false;
    for (const Data& item : data) {
        auto& [time, keyValue] = read.keys.emplace_back();
        if (item.Size() != 2 || !ReadPlain(time, item.At(0)) || !ReadPlain(keyValue, item.At(1))) return false;
    }
    value = std::move(read);
    return true;
}

template <class T>
Data WritePlain(const T& value) {
    return value;
}

template <int Size>
Data WritePlain(const glm::vec<Size, float>& value) {
    Data map;
    for (int axis = 0; axis < Size; ++axis) map.Append(kAxes[axis], value[axis]);
    return map;
}

Data WritePlain(const Quat& value) { return WritePlain(Vec4(value.x, value.y, value.z, value.w)); }

Data WritePlain(const Color& value) {
    Data map;
    for (int channel = 0; channel < 4; ++channel) map.Append(std::string(1, "rgba"[channel]), value.Rgba()[channel]);
    return map;
}

Data WritePlain(const LayerMask& value) {
    Data layers = Data::List();
    for (int layer = 0; layer < 32; ++layer) {
        if (value.Has(layer)) layers.Append(layer);
    }
    return layers;
}

template <class Keys>
Data WriteKeys(const Keys& keys) {
    Data list = Data::List();
    for (const auto& [time, value] : keys) list.Append(Data::List({time, WritePlain(value)}));
    return list;
}

Data WritePlain(const Curve& value) { return WriteKeys(value.keys); }
Data WritePlain(const Gradient& value) { return WriteKeys(value.keys); }

/// A value in the spelling of another kind that means the same, as in a record that some other program wrote: "2.5" for
/// 2.5 in a number or a vector, and 1, 0, "true" or "false" for a bool. Anything else stays as it is.
Data Respelled(const Data& data, bool isForBool) {
    if (data.IsMap()) {
        Data copy = Data::Map();
        for (const Data& item : data) copy.Append(item.Key(), Respelled(item, isForBool));
        return copy;
    }
    if (data.IsList()) {
        Data copy = Data::List();
        for (const Data& item : data) copy.Append(Respelled(item, isForBool));
        return copy;
    }
    if (isForBool && data.IsNumber() && (data.AsDouble() == 0 || data.AsDouble() == 1)) return data.AsDouble() == 1;
    if (isForBool && data.IsString() && (data.Text() == "true" || data.Text() == "false")) return data.Text() == "true";
    if (!isForBool && data.IsString()) {
        if (const std::optional<double> number = ParseDouble(Trim(data.Text())); number && std::isfinite(*number))
            return *number;
    }
    return data;
}

} // namespace

template <class T>
void PlainCodec<T>::Read(T& value, const Data& data, ReadContext& context) {
    // A stored record never writes null: it stands where a value was lost. Nor does it give a vector as one number,
    // which content may.
    constexpr bool isVector = OneOf<T, Vec2, Vec3, Vec4, Quat>;
    const bool isLost = !context.IsStrict() && !std::is_same_v<T, Data> &&
                        (data.IsNull() || (isVector && !data.IsMap() && !data.IsList()));
    if (!isLost && ReadPlain(value, data)) return;
    if (!isLost && !context.IsStrict() && ReadPlain(value, Respelled(data, std::is_same_v<T, bool>))) return;
    context.Unreadable(data, fmt::format("\"{}\" cannot be \"{}\"", data.Key(), data.Text()));
}

template <class T>
Data PlainCodec<T>::Write(const T& value) {
    return WritePlain(value);
}

template struct PlainCodec<bool>;
template struct PlainCodec<int>;
template struct PlainCodec<std::int64_t>;
template struct PlainCodec<float>;
template struct PlainCodec<double>;
template struct PlainCodec<std::string>;
template struct PlainCodec<Vec2>;
template struct PlainCodec<Vec3>;
template struct PlainCodec<Vec4>;
template struct PlainCodec<Quat>;
template struct PlainCodec<Color>;
template struct PlainCodec<LayerMask>;
template struct PlainCodec<Curve>;
template struct PlainCodec<Gradient>;
template struct PlainCodec<Data>;

void ReadContext::Unreadable(const Data& where, std::string_view message) {
    if (!IsStrict()) ++unreadable;
    Problem(where, message);
}

void ReadContext::Problem(const Data& where, std::string_view message) const {
    if (!IsStrict()) return;
    const std::string place = where.Where();
    place.empty() ? LogError("{}", message) : LogError("{}: {}", place, message);
}

Object* ReadContext::FindEntity(const Data& path) {
    Problem(path, fmt::format("\"{}\" names an entity, but here only \"@template\" can be named", path.Text()));
    return nullptr;
}

void detail::ReadEnum(int& value, const std::vector<EnumEntry>& entries, const Data& data, ReadContext& context) {
    std::string names;
    for (const EnumEntry& entry : entries) {
        if (data.IsNumber() ? entry.value == data.AsInt() : entry.name == data.Text()) {
            value = entry.value;
            return;
        }
        names += fmt::format(" {}", entry.name);
    }
    context.Unreadable(data, fmt::format("\"{}\" is not one of{}", data.Text(), names));
}

Object* detail::ReadReference(const Data& data, ReadContext& context, bool isAsset, Object::Test test) {
    if (data.GetKind() == Data::Kind::Object) return data.AsObject() ? data.AsObject()->FindFacet(test) : nullptr;
    // A stored record never names content.
    if (data.IsNull() || !context.IsStrict()) return nullptr;

    const std::string& name = data.Text();
    Object* named = nullptr;
    if (isAsset || name.starts_with('@')) {
        named = isAsset ? FindAsset(name) : FindTemplateObject(name.substr(1));
        if (!named) context.Problem(data, fmt::format("no {} \"{}\"", isAsset ? "asset" : "template", name));
    } else {
        named = context.FindEntity(data);
    }
    Object* fitting = named ? named->FindFacet(test) : nullptr;
    if (named && !fitting) {
        // An item of a list has no key of its own.
        const std::string wanted = data.Key().empty() ? "here" : fmt::format("by \"{}\"", data.Key());
        context.Problem(data, fmt::format("\"{}\" has nothing of the type needed {}", name, wanted));
    }
    return fitting;
}

std::vector<const Data*> detail::ListItems(const Data& data, ReadContext& context) {
    std::vector<const Data*> items;
    if (data.IsList()) {
        for (const Data& item : data) items.push_back(&item);
    } else if (context.IsStrict()) {
        if (!data.IsNull()) items.push_back(&data);
    } else {
        context.Unreadable(data, fmt::format("\"{}\" must be a list", data.Key()));
    }
    return items;
}

bool detail::IsOfKind(const Data& value, const Data& model) {
    return value.IsNumber() ? model.IsNumber() : value.GetKind() == model.GetKind();
}

} // namespace quellora
