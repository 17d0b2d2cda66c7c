/*
 * Keeps a paint can's colour and charges, shows the charges on its label and turns both into
 * property text and back.
 */
#include "game/items/paint/paint_can_script.h"

#include "engine/base/strings.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "game/items/paint/paint_color_manager.h"
#include "game/player/hands/pickup_place_script.h"

namespace quellora {

REGISTER_COMPONENT(PaintCanScript);

void PaintCanScript::Describe(Fields& fields) {
    fields.Required("paintID", paintID);
    fields.Value("mesh", mesh);
    fields.Value("matIdx", matIdx);
    fields.Value("chargeCounterText", chargeCounterText);
    fields.Value("currCharge", currCharge);
}

std::string PaintCanScript::GetItemProperties() { return fmt::format("{}|{}", paintID, currCharge); }

void PaintCanScript::SetItemProperties(const std::string& itemProperties) {
    const std::vector<std::string> parts = Split(itemProperties, "|");
    // Painting comes first because it also tests the id: when it fails, the old colour and charge
    // both stay.
    if (!PaintColorManager::Paint(mesh, matIdx, parts[0])) return;
    paintID = parts[0];
    // "red" alone gives 20 charges, "red|17" gives 17, and "red|-3" gives 0.
    currCharge = parts.size() < 2 ? DEFAULT_CHARGE : std::max(ParseInt(parts[1]).value_or(0), 0);
    UpdateText();
}

void PaintCanScript::PaintUsed() {
    --currCharge;
    UpdateText();
    // The use that brings the charge from 1 to 0 empties the hand.
    if (auto* hand = PickupPlaceScript::Existing(); hand && currCharge < 1) hand->DestroyCurrHeldItem();
}

void PaintCanScript::UpdateText() {
    if (chargeCounterText) chargeCounterText->SetText(fmt::format("x{}", currCharge));
}

} // namespace quellora
