/*
 * Keeps its entity across scene loads and takes other objects in as children.
 */
#include "game/core/dont_destroy.h"

namespace quellora {

REGISTER_COMPONENT(DontDestroy);

void DontDestroy::InitializeAwake() { entity->KeepAcrossScenes(); }

void DontDestroy::AttachObject(Entity* object) {
    if (object->Parent() != entity) object->SetParent(entity);
}

} // namespace quellora
