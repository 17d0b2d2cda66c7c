/*
 * Registers the mask component and describes its corner radius as a field.
 */
#include "engine/ui/mask.h"

namespace quellora {

REGISTER_COMPONENT(Mask);

void Mask::Describe(Fields& fields) { fields.Value("radius", radius); }

} // namespace quellora
