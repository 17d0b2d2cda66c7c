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
    const auto found = Types().byType.find(typeid(object));
    return found != Types().byType.end() ? found->second : nullptr;
}

bool AddType(const TypeInfo& info) {
    const auto [entry, isNew] = Types().byName.emplace(info.name, info);
    if (!isNew) throw std::logic_error("two types are registered as " + std::string(info.name));
    Types().byType.emplace(*info.type, &entry->second);
    return true;
}

} // namespace quellora
