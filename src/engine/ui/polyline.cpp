/*
 * Hands the element's stored points to the painter as a line and ignores the rectangle it is
 * given.
 */
#include "engine/ui/polyline.h"

#include "engine/ui/painter.h"

namespace quellora {

REGISTER_COMPONENT(Polyline);

void Polyline::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("points", points);
    fields.Value("width", width);
}

void Polyline::Paint(Painter& painter, const Rect&) { painter.Line(points, width, GetColor()); }

} // namespace quellora
