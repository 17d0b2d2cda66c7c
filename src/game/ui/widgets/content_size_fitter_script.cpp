/*
 * Lays a rectangle out again on request, either its own entity's or one passed in.
 */
#include "game/ui/widgets/content_size_fitter_script.h"

#include "engine/ui/rectangle.h"

namespace quellora {

REGISTER_COMPONENT(ContentSizeFitterScript);

void ContentSizeFitterScript::Describe(Fields& fields) {
    fields.Operation("RefreshContentFitters", &ContentSizeFitterScript::RefreshContentFitters);
}

void ContentSizeFitterScript::RefreshContentFitters() { RefreshContentFitter(Get<Rectangle>()); }

void ContentSizeFitterScript::RefreshContentFitter(Rectangle* rect) {
    // A null rectangle or one on an inactive entity is skipped, so callers need not check.
    if (rect && rect->GetEntity()->IsActive()) rect->Relayout();
}

} // namespace quellora
