/*
 * Puts paint on surfaces, from a can or from a save, and gathers the applied ids for saving. Both
 * ways end in the ApplyPaint that takes an id, which alone sets appliedPaintID.
 */
#include "game/items/paint/paintable_surface.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/items/paint/paint_can_script.h"
#include "game/items/paint/paint_color_manager.h"
#include "game/save/records/world_records.h"

namespace quellora {

REGISTER_COMPONENT(PaintableSurfaceScript);
REGISTER_COMPONENT(PaintableSurfaceManager);

void PaintableSurfaceScript::Describe(Fields& fields) {
    fields.Required("surfaceID", surfaceID);
    fields.Value("appliedPaintID", appliedPaintID);
    fields.Value("mesh", mesh);
    fields.Value("matIdx", matIdx);
    fields.Value("defaultPaintID", defaultPaintID);
    fields.Operation("ApplyPaint", [this](Entity& paintCan) { ApplyPaint(paintCan); });
}

void PaintableSurfaceScript::ApplyPaint(std::string paintID) {
    if (paintID.empty()) paintID = defaultPaintID;
    // With neither an id nor a default, or without a mesh, the surface keeps the id it had.
    if (paintID.empty() || !mesh) return;
    appliedPaintID = std::move(paintID);
    PaintColorManager::Paint(mesh, matIdx, appliedPaintID);
}

void PaintableSurfaceScript::ApplyPaint(const Entity& paintCan) {
    PaintCanScript* can = paintCan.Get<PaintCanScript>();
    if (!can) return;
    AudioManager::Instance()->PlaySFX("Paint");
    ApplyPaint(can->PaintID());
    // This comes last because the final charge takes the can out of the hand and destroys it, and
    // its colour is read before that.
    can->PaintUsed();
}

void PaintableSurfaceManager::Describe(Fields& fields) { fields.Value("paintableSurfacesList", paintableSurfacesList); }

std::vector<PaintableSurfaceSaveData> PaintableSurfaceManager::Save() const {
    std::vector<PaintableSurfaceSaveData> records;
    for (const Ref<PaintableSurfaceScript>& surface : paintableSurfacesList)
        records.push_back({surface->surfaceID, surface->appliedPaintID});
    return records;
}

void PaintableSurfaceManager::Load(const std::vector<PaintableSurfaceSaveData>& records) {
    // Going by surfaces and not by records gives a surface that the save does not know its default
    // paint, and passes over records whose surface is not in the list.
    for (const Ref<PaintableSurfaceScript>& surface : paintableSurfacesList) {
        const auto* record = FindBy(records, &PaintableSurfaceSaveData::surfaceID, surface->surfaceID);
        surface->ApplyPaint(record ? record->appliedPaintID : "");
    }
}

} // namespace quellora
