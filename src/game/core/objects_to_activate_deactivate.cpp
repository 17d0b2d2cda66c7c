/*
 * Switches two lists of entities in opposite directions, or both off, skipping empty references.
 */
#include "game/core/objects_to_activate_deactivate.h"

#include "engine/base/fields.h"

namespace quellora {

void SetAllActive(const std::vector<Ref<Entity>>& objects, bool active) {
    for (const Ref<Entity>& object : objects) {
        if (object) object->SetActive(active);
    }
}

void ObjectsToActivateDeactivate::Describe(Fields& fields) {
    fields.Value("objectsToActivate", objectsToActivate);
    fields.Value("objectsToDeactivate", objectsToDeactivate);
}

// With true the first list goes on and the second off; false swaps them. The second list is
// applied last, so an entity in both follows that one.
void ObjectsToActivateDeactivate::ActivateDeactivateObjects(bool state) const {
    SetAllActive(objectsToActivate, state);
    SetAllActive(objectsToDeactivate, !state);
}

void ObjectsToActivateDeactivate::DeactivateAllObjects() const {
    SetAllActive(objectsToActivate, false);
    SetAllActive(objectsToDeactivate, false);
}

} // namespace quellora
