/*
 * Looks up a paint colour by its id in the scene's table and puts its material into one slot of a
 * renderer. Paint is static and finds the table itself, so callers need only the id.
 */
#include "game/items/paint/paint_color_manager.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/collections.h"

namespace quellora {

REGISTER_COMPONENT(PaintColorManager);
REGISTER_COMPONENT(PaintApplyMaterialModel);

void PaintTextureColor::Describe(Fields& fields) {
    fields.Required("paintID", paintID);
    fields.Required("mat", mat);
}

void PaintColorManager::Describe(Fields& fields) { fields.Value("paintColors", paintColors); }

const PaintTextureColor* PaintColorManager::GetPaint(std::string_view id) const {
    return FindBy(paintColors, &PaintTextureColor::paintID, id);
}

bool PaintColorManager::Paint(MeshRenderer* mesh, int matIdx, std::string_view paintID) {
    const PaintTextureColor* paint = Instance()->GetPaint(paintID);
    // The mesh is tested before it is asked for its slots. With 2 slots, index 2 is refused.
    if (!mesh || !paint || matIdx >= mesh->MaterialCount()) return false;
    mesh->SetMaterial(paint->mat, matIdx);
    return true;
}

void PaintApplyMaterialModel::Describe(Fields& fields) {
    fields.Value("paintID", paintID);
    fields.Value("mesh", mesh);
    fields.Value("matIdx", matIdx);
}

// An id that is not in the table leaves the model's own material.
void PaintApplyMaterialModel::OnStart() { PaintColorManager::Paint(mesh, matIdx, paintID); }

} // namespace quellora
