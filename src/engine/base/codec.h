#pragma once

#include "engine/base/curve.h"
#include "engine/base/data.h"
#include "engine/base/enum_names.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quellora {

class Asset;

/// What reading a value needs to know about its surroundings.
class ReadContext {
public:
    /// Content is read strictly. A stored record is not: what is unknown or wrongly typed is passed over.
    enum class Mode { Strict, Lenient };

    explicit ReadContext(Mode mode = Mode::Strict) : mode(mode) {}
    virtual ~ReadContext() = default;

    /// Logs an error with the value's file and line, when strict.
    void Problem(const Data& where, std::string_view message) const;
    /// A value that cannot be read as its field's kind, which keeps the value it had: a problem when strict, and
    /// counted when not, so that whoever reads a stored record knows what it did not take.
    void Unreadable(const Data& where, std::string_view message);
    /// The values passed over so far.
    int UnreadableCount() const { return unreadable; }
    bool IsStrict() const { return mode == Mode::Strict; }
    /// The entity that a path names; null, with a problem reported, when there is none.
    virtual Object* FindEntity(const Data& path);

private:
    Mode mode;
    int unreadable = 0;
};

/// Gives the counterpart of an object in a copy, or the object itself when it was not copied.
using Remap = std::function<Object*(Object*)>;

/// How a field's type is read and written. Specialise it for a type with a notation of its own:
///   static void Read(T&, const Data&, ReadContext&);
///   static Data Write(const T&);
///   static void Copy(T& to, const T& from, const Remap&);   // only if T holds references
template <class T>
struct Codec;

template <class T>
void CopyValue(T& to, const T& from, const Remap& remap) {
    if constexpr (requires { Codec<T>::Copy(to, from, remap); }) {
        Codec<T>::Copy(to, from, remap);
    } else {
        to = from;
    }
}

template <class T, class... Choices>
concept OneOf = (std::same_as<T, Choices> || ...);

template <class T>
concept PlainValue = OneOf<T, bool, int, std::int64_t, float, double, std::string, Vec2, Vec3, Vec4, Quat, Color,
                           LayerMask, Curve, Gradient, Data>;

template <class T>
struct PlainCodec {
    static void Read(T& value, const Data& data, ReadContext& context);
    static Data Write(const T& value);
};

template <PlainValue T>
struct Codec<T> : PlainCodec<T> {};

namespace detail {
void ReadEnum(int& value, const std::vector<EnumEntry>& entries, const Data& data, ReadContext& context);
Object* ReadReference(const Data& data, ReadContext& context, bool isAsset, Object::Test test);
/// The items of a list; in content a bare value counts as a list of one.
std::vector<const Data*> ListItems(const Data& data, ReadContext& context);
bool IsOfKind(const Data& value, const Data& model);
/// Whether the value is of the kind that T is written as (any number for a number).
template <class T>
bool IsOfKind(const Data& value) {
    static const Data model = Codec<T>::Write(T{});
    return IsOfKind(value, model);
}
} // namespace detail

/// Read from a name or a number, written as a number.
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static void Read(E& value, const Data& data, ReadContext& context) {
        int number = static_cast<int>(value);
        detail::ReadEnum(number, EnumEntries<E>(), data, context);
        value = static_cast<E>(number);
    }
    static Data Write(const E& value) { return static_cast<int>(value); }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const Data& data, ReadContext& context) {
        const Object::Test fits = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
        value = dynamic_cast<T*>(detail::ReadReference(data, context, std::is_base_of_v<Asset, T>, fits));
    }
    static Data Write(const Ref<T>& value) { return value.GetHandle().Get(); }
    static void Copy(Ref<T>& to, const Ref<T>& from, const Remap& remap) {
        Object* original = from.GetHandle().Get();
        Object* counterpart = remap(original);
        to = counterpart == original ? from : Ref<T>(dynamic_cast<T*>(counterpart));
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Data& data, ReadContext& context) {
        list.clear();
        for (const Data* item : detail::ListItems(data, context)) {
            T value{};
            const int unreadable = context.UnreadableCount();
            Codec<T>::Read(value, *item, context);
            // A stored entry that is not even of its kind holds nothing to keep.
            if (context.UnreadableCount() > unreadable && !context.IsStrict() && !detail::IsOfKind<T>(*item)) continue;
            list.push_back(std::move(value));
        }
    }
    static Data Write(const std::vector<T>& list) {
        Data data = Data::List();
        for (const T& value : list) data.Append(Codec<T>::Write(value));
        return data;
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const Remap& remap) {
        to.clear();
        for (const T& original : from) {
            T value{};
            CopyValue(value, original, remap);
            to.push_back(std::move(value));
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Data& data, ReadContext& context) {
        value.reset();
        if (!data.IsNull()) Codec<T>::Read(value.emplace(), data, context);
    }
    static Data Write(const std::optional<T>& value) { return value ? Codec<T>::Write(*value) : Data(); }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, const Remap& remap) {
        to.reset();
        if (from) CopyValue(to.emplace(), *from, remap);
    }
};

/// Keys are texts, whole numbers or enumerators.
template <class K, class T, class Less>
struct Codec<std::map<K, T, Less>> {
    using Table = std::map<K, T, Less>;

    static void Read(Table& table, const Data& data, ReadContext& context) {
        table.clear();
        if (!data.IsMap()) return context.Unreadable(data, "expected a map");
        for (const Data& item : data) {
            Data word = Data::FromWord(item.Key());
            word.CopyOrigin(item);
            K key{};
            Codec<K>::Read(key, word, context);
            Codec<T>::Read(table[key], item, context);
        }
    }
    static Data Write(const Table& table) {
        Data data = Data::Map();
        for (const auto& [key, value] : table) {
            const Data word = Codec<K>::Write(key);
            data.Append(word.IsString() ? word.Text() : std::to_string(word.AsInt64()), Codec<T>::Write(value));
        }
        return data;
    }
    static void Copy(Table& to, const Table& from, const Remap& remap) {
        to.clear();
        for (const auto& [key, value] : from) CopyValue(to[key], value, remap);
    }
};

} // namespace quellora
