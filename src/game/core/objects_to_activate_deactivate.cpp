#include "game/core/objects_to_activate_deactivate.h"

#include "engine/base/fields.h"

namespace quellora {
namespace {

void Switch(const std::vector<Ref<Entity>>& objects, bool active) {
    for (const Ref<Entity>& object : objects) {
        if (object) object->SetActive(active);
    }
}

} // namespace

void ObjectsToActivateDeactivate::Describe(Fields& fields) {
    fields.Value("objectsToActivate", objectsToActivate);
    fields.Value("objectsToDeactivate", objectsToDeactivate);
}

void ObjectsToActivateDeactivate::ActivateDeactivateObjects(bool state) const {
    Switch(objectsToActivate, state);
    Switch(objectsToDeactivate, !state);
}

void ObjectsToActivateDeactivate::DeactivateAllObjects() const {
    Switch(objectsToActivate, false);
    Switch(objectsToDeactivate, false);
}

} // namespace quellora
