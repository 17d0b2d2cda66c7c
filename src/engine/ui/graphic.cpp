/*
 * Exposes a graphic's colour and pointer blocking as fields, and its colour setters as operations.
 */
#include "engine/ui/graphic.h"

namespace quellora {

void Graphic::Describe(Fields& fields) {
    fields.Value("color", color);
    fields.Value("blocksPointer", blocksPointer);
    fields.Operation("SetColor", &Graphic::SetColor);
    fields.Operation("SetAlpha", &Graphic::SetAlpha);
}

} // namespace quellora
