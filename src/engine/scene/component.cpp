#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"

namespace quellora {

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value) Service<Lifecycle>().Refresh(*this);
}

void Component::DestroyComponent() {
    if (!std::exchange(destroyed, true)) Service<Lifecycle>().QueueDestruction(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!entity->IsActive()) return {};
    hasRoutines = true;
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
