/*
 * Exposes the group's three settings as fields, and SetAlpha, which clamps to 0 to 1, as an
 * operation.
 */
#include "engine/ui/alpha_group.h"

namespace quellora {

REGISTER_COMPONENT(AlphaGroup);

void AlphaGroup::Describe(Fields& fields) {
    fields.Value("alpha", alpha);
    fields.Value("interactable", interactable);
    fields.Value("blocksPointer", blocksPointer);
    fields.Operation("SetAlpha", &AlphaGroup::SetAlpha);
}

} // namespace quellora
