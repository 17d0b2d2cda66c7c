#pragma once

#include "engine/scene/component.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/laundry/baskets/basket_properties.h"

namespace quellora {

struct LaundryBasketPileVariantContainer {
    void Describe(Fields& fields);

    LaundryBasketStateEnum state{};
    ObjectsToActivateDeactivate objectsActivateDeactivate;
    Event<> OnEnterState;
};

/// One pile of clothes, with a look for each state of its basket.
class LaundryBasketPileVariantScript final : public Component {
public:
    void Describe(Fields& fields) override;
    /// A state without a look shows nothing.
    void SetState(LaundryBasketStateEnum state);

    std::string pileVariantID;

private:
    std::vector<LaundryBasketPileVariantContainer> laundryStates;
};

} // namespace quellora
