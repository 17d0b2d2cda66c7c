/*
 * Carries out a component's own requests, and keeps the table of which physics hooks each type
 * overrides. Enabling and destruction are handed to the Lifecycle service, and routines to the
 * routine system with this component as their owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"

#include <typeindex>
#include <unordered_map>

namespace quellora {
namespace {

std::unordered_map<std::type_index, std::uint8_t>& HooksByType() {
    // Built on first use, so that static initialisers in other source files can register in any
    // order.
    static std::unordered_map<std::type_index, std::uint8_t> hooks;
    return hooks;
}

} // namespace

bool RegisterPhysicsHooks(const std::type_info& type, std::uint8_t hooks) {
    // The result lets the call initialise a static constant, as REGISTER_COMPONENT does.
    HooksByType()[type] = hooks;
    return true;
}

std::uint8_t PhysicsHooksOf(const Component& component) {
    // By the type's address first, which is quicker than hashing its name.
    thread_local std::unordered_map<const std::type_info*, std::uint8_t> seen;
    const std::type_info& type = typeid(component);
    if (const auto known = seen.find(&type); known != seen.end()) return known->second;
    const auto found = HooksByType().find(type);
    // An unregistered type is taken to override every hook, so that no event passes it by.
    const std::uint8_t hooks = found != HooksByType().end() ? found->second : kEveryPhysicsHook;
    seen.emplace(&type, hooks);
    return hooks;
}

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value) Service<Lifecycle>().Refresh(*this);
}

void Component::DestroyComponent() {
    // However often it is called, the component is queued only once.
    if (!std::exchange(destroyed, true)) Service<Lifecycle>().QueueDestruction(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!entity->IsActive()) return {};
    hasRoutines = true;
    // Unqualified, the name would find this member and call it again without end.
    return quellora::StartRoutine(this, std::move(routine));
}

RoutineId Component::StartRoutine(std::function<Routine()> lambda) {
    if (!entity->IsActive()) return {};
    hasRoutines = true;
    return quellora::StartRoutine(this, std::move(lambda));
}

void Component::DescribeCommon(Fields& fields) {
    fields.Value("enabled", enabled);
    fields.Operation("SetEnabled", &Component::SetEnabled);
}

std::string Component::DebugName() const {
    return fmt::format("{} on \"{}\"", TypeName(), entity ? entity->Path() : "");
}

} // namespace quellora
