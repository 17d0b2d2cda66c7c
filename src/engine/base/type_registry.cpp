#include "engine/base/type_registry.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace quellora {
namespace {

struct Registry {
    std::map<std::string_view, TypeInfo> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

const TypeInfo* FindType(std::string_view name) {
    const auto found = Types().byName.find(name);
    return found != Types().byName.end() ? &found->second : nullptr;
}

const TypeInfo* FindType(const Object& object) {
    // Asked for every component that is copied. Hashing a type means hashing its name, so each thread remembers what
    // it has found by the type's address, which is one and the same for all objects of a type.
    thread_local std::unordered_map<const std::type_info*, const TypeInfo*> seen;
    const std::type_info& type = typeid(object);
    if (const auto known = seen.find(&type); known != seen.end()) return known->second;
    const auto found = Types().byType.find(type);
    const TypeInfo* info = found != Types().byType.end() ? found->second : nullptr;
    if (info) seen.emplace(&type, info);
    return info;
}

bool AddType(const TypeInfo& info) {
    const auto [entry, isNew] = Types().byName.emplace(info.name, info);
    if (!isNew) throw std::logic_error("two types are registered as " + std::string(info.name));
    Types().byType.emplace(*info.type, &entry->second);
    return true;
}

} // namespace quellora
