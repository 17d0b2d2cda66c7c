#pragma once

#include "engine/base/codec.h"

#include <memory>

namespace quellora {

/// What can be done with a field without knowing its type.
struct FieldType {
    void (*read)(void* field, const Data& data, ReadContext& context);
    Data (*write)(const void* field);
    void (*copy)(void* to, const void* from, const Remap& remap);
};

template <class T>
inline constexpr FieldType kFieldType{
    [](void* field, const Data& data, ReadContext& context) { Codec<T>::Read(*static_cast<T*>(field), data, context); },
    [](const void* field) -> Data { return Codec<T>::Write(*static_cast<const T*>(field)); },
    [](void* to, const void* from, const Remap& remap) {
        CopyValue(*static_cast<T*>(to), *static_cast<const T*>(from), remap);
    },
};

struct Field {
    std::string_view name;
    void* address;
    const FieldType* type;
    bool required;

    /// The field itself when it is a T, for code that writes it every frame.
    template <class T>
    T* As() const {
        return type == &kFieldType<T> ? static_cast<T*>(address) : nullptr;
    }
};

namespace detail {
/// Operations take objects as `T*`, `T&` or `Ref<T>`; all three travel as a Ref.
template <class Parameter, class Bare = std::remove_cvref_t<Parameter>>
struct Argument {
    using Stored = Bare;
    static constexpr bool isEntity = false;
    static Stored& Pass(Stored& value) { return value; }
};
template <class Parameter>
struct Argument<Parameter, std::string_view> : Argument<std::string> {};
template <class Parameter, class T>
struct Argument<Parameter, Ref<T>> {
    using Stored = Ref<T>;
    static constexpr bool isEntity = !std::is_base_of_v<Asset, T>;
    static Stored& Pass(Stored& value) { return value; }
};
template <class Parameter, class T>
struct Argument<Parameter, T*> : Argument<Ref<std::remove_const_t<T>>> {};
template <class Parameter, std::derived_from<Object> T>
struct Argument<Parameter, T> : Argument<Ref<T>> {
    static T& Pass(Ref<T>& value) { return *value; }
};
} // namespace detail

/// The list that a type's `Describe` fills in. It serves loading, copying, saving, wiring and inspection.
/// Names must be literals: they are not copied.
class Fields {
public:
    struct BoundOperation {
        std::function<void(const Data&)> call;
        bool takesEntity = false;
    };

    /// With a `wantedOperation`, only that operation is collected; otherwise only the fields are.
    explicit Fields(Object* subject = nullptr, std::string_view wantedOperation = {})
        : subject(subject), wanted(wantedOperation) {}

    template <class T>
    void Value(std::string_view name, T& field) {
        Add({name, &field, &kFieldType<T>, false});
    }
    /// A field that content must set.
    template <class T>
    void Required(std::string_view name, T& field) {
        Add({name, &field, &kFieldType<T>, true});
    }

    /// A method with no parameter or one.
    template <class Owner, class Result, class... Parameter>
    void Operation(std::string_view name, Result (Owner::*method)(Parameter...)) {
        if (name != wanted) return;
        Owner* owner = dynamic_cast<Owner*>(subject);
        Bind<Parameter...>([owner, method](Parameter... argument) { (owner->*method)(argument...); });
    }
    /// A lambda with no parameter or one, for methods with overloads or default arguments.
    template <class Lambda>
        requires std::is_class_v<Lambda>
    void Operation(std::string_view name, Lambda lambda) {
        if (name == wanted) BindLambda(std::move(lambda), &Lambda::operator());
    }

    const std::vector<Field>& All() const { return fields; }
    const Field* Find(std::string_view name) const;
    /// Its `call` is empty when the type has no such operation.
    const BoundOperation& FoundOperation() const { return operation; }

    /// Sets the fields that the map names.
    void Read(const Data& map, ReadContext& context) const;
    Data Write() const;
    void CopyFrom(const Fields& original, const Remap& remap) const;

private:
    void Add(const Field& field);

    template <class Lambda, class Result, class... Parameter>
    void BindLambda(Lambda lambda, Result (Lambda::*)(Parameter...) const) {
        Bind<Parameter...>(std::move(lambda));
    }
    template <class... Parameter, class Callable>
    void Bind(Callable callable) {
        static_assert(sizeof...(Parameter) <= 1, "an operation takes at most one argument");
        operation.takesEntity = (detail::Argument<Parameter>::isEntity || ...);
        operation.call = [callable]([[maybe_unused]] const Data& data) {
            if constexpr (sizeof...(Parameter) == 0) {
                callable();
            } else {
                using Argument = detail::Argument<Parameter...>;
                typename Argument::Stored value{};
                ReadContext context;
                if (!data.IsNull()) Codec<typename Argument::Stored>::Read(value, data, context);
                callable(Argument::Pass(value));
            }
        };
    }

    Object* subject;
    std::string_view wanted;
    std::vector<Field> fields;
    BoundOperation operation;
};

/// The object's operation of that name, if `onlyType` is empty or names its type. Else `call` is empty.
Fields::BoundOperation FindOperation(Object& object, std::string_view name, std::string_view onlyType = {});

/// Any struct with a `void Describe(Fields&)` can be a field, and is written as a map.
template <class T>
concept Record = requires(T& record, Fields& fields) { record.Describe(fields); };

template <Record T>
Fields FieldsOf(const T& record) {
    Fields fields;
    if constexpr (std::derived_from<T, Object>) const_cast<T&>(record).DescribeCommon(fields);
    const_cast<T&>(record).Describe(fields);
    return fields;
}

template <Record T>
    requires(!std::derived_from<T, Object>)
struct Codec<T> {
    static void Read(T& record, const Data& data, ReadContext& context) { FieldsOf(record).Read(data, context); }
    static Data Write(const T& record) { return FieldsOf(record).Write(); }
    static void Copy(T& to, const T& from, const Remap& remap) { FieldsOf(to).CopyFrom(FieldsOf(from), remap); }
};

template <class T>
Data ToData(const T& value) {
    return Codec<T>::Write(value);
}

/// Reads content strictly, or a stored record leniently.
template <class T>
T FromData(const Data& data, ReadContext::Mode mode = ReadContext::Mode::Strict) {
    T value{};
    ReadContext context(mode);
    Codec<T>::Read(value, data, context);
    return value;
}

} // namespace quellora
