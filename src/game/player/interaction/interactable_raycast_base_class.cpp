/*
 * Describes a name and a kind of interaction, and maps the kind to a text colour.
 */
#include "game/player/interaction/interactable_raycast_base_class.h"

#include <array>

namespace quellora {

REGISTER_COMPONENT(InteractableRaycastBaseClass);

void InteractableRaycastBaseClass::Describe(Fields& fields) {
    fields.Value("interactionNameEn", interactionNameEn);
    fields.Value("interactionNameId", interactionNameId);
    fields.Value("typeInteraction", typeInteraction);
}

// The enum's value is the index, so both must keep the same order: Purchase is 1 and gives
// #94FF86.
Color InteractableRaycastBaseClass::ItemNameTextColor() const {
    constexpr std::array kColors{"#AAFFF3", "#94FF86", "#FFA5C7"};
    return ParseHexColor(kColors.at(static_cast<std::size_t>(typeInteraction))).value();
}

} // namespace quellora
