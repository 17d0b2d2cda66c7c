#pragma once

#include "engine/scene/component.h"
#include "game/core/objects_to_activate_deactivate.h"

namespace quellora {

class BuildItem;

enum class PlaceableItemTypeEnum { Ground, Wall, Ceiling, Table };

/// Switches objects while the player holds a kind of item. Beside a PickablesScript it works only while that is placed.
class PickupListener final : public Component {
public:
    void Describe(Fields& fields) override;
    void ExecuteOnPickup(BuildItem* held);
    void Disable();

    Event<bool> onPickup;

private:
    void OnEnable() override;
    bool ReactsTo(const BuildItem& held) const;
    void Show(bool active);

    bool activateOnlyOnHoldingPlaceableItem = true;
    bool activateOnlyOnHoldingThrowableItem = false;
    bool activateForAllPlaceableTypes = true;
    PlaceableItemTypeEnum activateForPlaceableType = PlaceableItemTypeEnum::Ground;
    ObjectsToActivateDeactivate objectsActiveWhenHoldingItem;
};

/// Switches objects while the player holds one of the listed items.
class SpecificItemPickupListener final : public Component {
public:
    void Describe(Fields& fields) override;
    void PickupListener(BuildItem* held);

    /// Item ids.
    std::vector<std::string> itemsList;
    Event<> OnHoldingSpecifiedItem;
    Event<> OnNotHoldingSpecifiedItem;

private:
    void OnEnable() override;
    void OnDisable() override;

    ObjectsToActivateDeactivate objectsActiveWhenHoldingItem;
};

} // namespace quellora
