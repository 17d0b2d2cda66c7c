/*
 * Shows one pile of clothes in the look that belongs to the basket's state, by switching every
 * look off and then the matching one on.
 */
#include "game/laundry/baskets/laundry_basket_pile_variant_script.h"

namespace quellora {

REGISTER_COMPONENT(LaundryBasketPileVariantScript);

void LaundryBasketPileVariantContainer::Describe(Fields& fields) {
    fields.Required("state", state);
    fields.Value("objectsActivateDeactivate", objectsActivateDeactivate);
    fields.Value("OnEnterState", OnEnterState);
}

void LaundryBasketPileVariantScript::Describe(Fields& fields) {
    fields.Value("pileVariantID", pileVariantID);
    fields.Value("laundryStates", laundryStates);
}

void LaundryBasketPileVariantScript::SetState(LaundryBasketStateEnum state) {
    const LaundryBasketPileVariantContainer* look = nullptr;
    for (const auto& container : laundryStates) {
        container.objectsActivateDeactivate.ActivateDeactivateObjects(false);
        // If two entries name the same state, the later one wins.
        if (container.state == state) look = &container;
    }
    // A state without a look leaves everything off and fires no event.
    if (!look) return;
    look->objectsActivateDeactivate.ActivateDeactivateObjects(true);
    look->OnEnterState.Invoke();
}

} // namespace quellora
