#pragma once

#include "engine/base/object.h"

#include <memory>
#include <typeinfo>

namespace quellora {

/// A type that content can name.
struct TypeInfo {
    std::string_view name;
    const std::type_info* type;
    std::unique_ptr<Object> (*create)();
    /// Set for managers, which are the types with a static `Instance()`.
    Object* (*instance)();
};

const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(const Object& object);
bool AddType(const TypeInfo& info);

template <class T>
bool RegisterType(std::string_view name) {
    TypeInfo info{name, &typeid(T), []() -> std::unique_ptr<Object> { return std::make_unique<T>(); }, nullptr};
    if constexpr (requires { T::Instance(); }) {
        info.instance = []() -> Object* { return T::Instance(); };
    }
    return AddType(info);
}

} // namespace quellora

/// Lets content name the type. Goes in the type's own .cpp file.
#define REGISTER_TYPE(Type) [[maybe_unused]] static const bool registered##Type = ::quellora::RegisterType<Type>(#Type)
