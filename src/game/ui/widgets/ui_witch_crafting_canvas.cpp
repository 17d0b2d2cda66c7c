/*
 * Shows ingredients in a fixed row of slots. Adding and removing are the same search in Replace:
 * adding looks for a slot that holds null, removing for one that holds the item.
 */
#include "game/ui/widgets/ui_witch_crafting_canvas.h"

#include "engine/ui/image.h"
#include "game/items/item_data.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(UIWitchCraftingSlot);
REGISTER_COMPONENT(UIWitchCraftingCanvas);

void UIWitchCraftingSlot::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Value("usedColor", usedColor);
    fields.Value("emptyColor", emptyColor);
}

BuildItem* UIWitchCraftingSlot::Item() const { return item; }

void UIWitchCraftingSlot::SetItem(BuildItem* value) {
    item = value;
    icon->SetSprite(value ? value->ItemSprite() : Sprite());
    icon->SetColor(value ? usedColor : emptyColor);
}

void UIWitchCraftingCanvas::Describe(Fields& fields) {
    fields.Required("slots", slots);
    fields.Required("anim", anim);
}

void UIWitchCraftingCanvas::Replace(const BuildItem* old, BuildItem* item) {
    for (UIWitchCraftingSlot* slot : slots) {
        // Only the first match changes, so with the same item in two slots one removal leaves the
        // other. Later slots do not move up; the gap is the next to be filled.
        if (slot->Item() == old) return slot->SetItem(item);
    }
}

} // namespace quellora
