/*
 * Looks up the flags stored on an entity and compares them with those asked for.
 */
#include "game/core/entity_enum_flag.h"

namespace quellora {

REGISTER_COMPONENT(EntityEnumFlag);

void EntityEnumFlag::Describe(Fields& fields) { fields.Value("_entityEnum", _entityEnum); }

bool EntityEnumFlag::Has(const Entity* subject, EntityEnum flag) {
    const auto* mark = subject ? subject->Get<EntityEnumFlag>() : nullptr;
    // Several flags may be combined; all must be set.
    return mark && HasFlags(mark->_entityEnum, flag);
}

} // namespace quellora
