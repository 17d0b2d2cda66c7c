/*
 * Binds the stored keys of the records about the world's state to their members, for reading and
 * writing alike. The id keys matter beyond the text, since the slot's lists of floats, surfaces,
 * demolished objects and throwable targets are searched by them.
 */
#include "game/save/records/world_records.h"

#include "engine/base/fields.h"

namespace quellora {

void CooldownSaveData::Describe(Fields& fields) {
    fields.Value("cooldownID", cooldownID);
    fields.Value("timer", timer);
}

void GenericFloatWithIdSaveData::Describe(Fields& fields) {
    fields.Value("floatId", floatId);
    fields.Value("floatValue", floatValue);
}

void PaintableSurfaceSaveData::Describe(Fields& fields) {
    fields.Value("surfaceID", surfaceID);
    fields.Value("appliedPaintID", appliedPaintID);
}

void DemolishObjectSaveData::Describe(Fields& fields) {
    fields.Value("objectID", objectID);
    fields.Value("currHit", currHit);
}

void GenericThrowableSystemSaveData::Describe(Fields& fields) {
    fields.Value("throwableSystemID", throwableSystemID);
    // The counts are stored without item ids, so reordering the items a target asks for would
    // shift old counts onto other items.
    fields.Value("requiredItemsThrownAmount", requiredItemsThrownAmount);
}

void StainSaveData::Describe(Fields& fields) { fields.Value("activeStainIdx", activeStainIdx); }

void LandSaveData::Describe(Fields& fields) {
    fields.Value("landID", landID);
    fields.Value("currentDuration", currentDuration);
    fields.Value("currentHumidity", currentHumidity);
    fields.Value("seedItemID", seedItemID);
    fields.Value("plantKind", plantKind);
}

} // namespace quellora
