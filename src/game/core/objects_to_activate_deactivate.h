#pragma once

#include "engine/scene/entity.h"

namespace quellora {

/// Skips the entries that are unset or gone.
void SetAllActive(const std::vector<Ref<Entity>>& objects, bool active);

/// Two lists of entities that are switched in opposite ways by one state.
struct ObjectsToActivateDeactivate {
    void Describe(Fields& fields);

    /// The first list takes the state and the second its opposite.
    void ActivateDeactivateObjects(bool state) const;
    void DeactivateAllObjects() const;

    std::vector<Ref<Entity>> objectsToActivate;
    std::vector<Ref<Entity>> objectsToDeactivate;
};

} // namespace quellora
