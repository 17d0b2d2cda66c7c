/*
 * Turns a manager's C++ type into a readable class name, which serves to find its template and to
 * name an entity made without one.
 */
#include "game/core/manager_registry.h"

#include "game/core/dont_destroy.h"

#include <cxxabi.h>

#include <cstdlib>

namespace quellora::detail {
namespace {

std::string FullClassName(const std::type_info& type) {
    // The demangled buffer comes from malloc, hence free as the deleter; on failure it is null and
    // the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

} // namespace

Entity* FindManagerTemplate(const std::type_info& type) {
    const std::string name = FullClassName(type);
    // "quellora::GameManager" gives "Managers/GameManager". Without a colon, npos + 1 wraps to 0
    // and the whole name is kept.
    return FindTemplate("Managers/" + name.substr(name.rfind(':') + 1));
}

Entity* CreateManagerEntity(const std::type_info& type, std::string_view kind) {
    return Entity::Create(fmt::format("{} ({})", FullClassName(type), kind));
}

void AttachToPersistentRoot(Entity* manager) {
    if (manager->Get<DontDestroy>()) return;
    if (DontDestroy* root = DontDestroy::Instance()) root->AttachObject(manager);
}

} // namespace quellora::detail
