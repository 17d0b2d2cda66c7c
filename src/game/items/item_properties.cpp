/*
 * Reads and writes a live item's property text through its IItemProperties component, if it has
 * one.
 */
#include "game/items/item_properties.h"

#include "engine/scene/component.h"

namespace quellora {

std::string ItemPropertiesOf(const Entity* item, std::string fallback) {
    IItemProperties* state = item ? item->Get<IItemProperties>() : nullptr;
    return state ? state->GetItemProperties() : fallback;
}

void ApplyItemProperties(const Entity* item, const std::string& itemProperties) {
    // A null item and one without such a component are both passed over silently.
    if (IItemProperties* state = item ? item->Get<IItemProperties>() : nullptr)
        state->SetItemProperties(itemProperties);
}

} // namespace quellora
