/*
 * Two components that switch scene objects according to what the player's hand holds. Both start
 * in OnEnable through FollowHand, which waits for the game to initialize, subscribes a handler to
 * the hand and calls it once with the current item. After that the hand's pickup event drives the
 * handler, which judges the item, switches the objects and fires events.
 * SpecificItemPickupListener unsubscribes when disabled, while PickupListener stays subscribed and
 * ignores calls until it is enabled again or Disable ends it.
 */
#include "game/items/world/pickup_listeners.h"

#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"

namespace quellora {
namespace {

void StopFollowingHand(const Component* listener) {
    if (auto* hand = PickupPlaceScript::Existing()) hand->OnPickupBuildItem.Remove(listener);
}

/// Once the game has loaded, tells the listener what is held, and from then on of every change.
template <class Listener>
void FollowHand(Listener* listener, void (Listener::*onHeld)(BuildItem*)) {
    if (!GameManager::HasInstance()) return;
    GameManager::WaitUntilInitialize(listener, [=] {
        PickupPlaceScript* hand = PickupPlaceScript::Existing();
        // The wait can end long after OnEnable, when the hand is gone or the listener is off.
        // Enabling it again starts a new wait.
        if (!hand || !listener->IsActiveAndEnabled()) return;
        // OnEnable can run many times, so the old subscription goes first. Otherwise one pickup
        // could run the handler twice.
        StopFollowingHand(listener);
        hand->OnPickupBuildItem.Add(listener, onHeld);
        (listener->*onHeld)(hand->GetCurrHeldItemData());
    });
}

} // namespace

REGISTER_COMPONENT(PickupListener);
REGISTER_COMPONENT(SpecificItemPickupListener);

void PickupListener::Describe(Fields& fields) {
    fields.Value("activateOnlyOnHoldingPlaceableItem", activateOnlyOnHoldingPlaceableItem);
    fields.Value("activateOnlyOnHoldingThrowableItem", activateOnlyOnHoldingThrowableItem);
    fields.Value("activateForAllPlaceableTypes", activateForAllPlaceableTypes);
    fields.Value("activateForPlaceableType", activateForPlaceableType);
    fields.Value("objectsActiveWhenHoldingItem", objectsActiveWhenHoldingItem);
    fields.Value("onPickup", onPickup);
}

void PickupListener::OnEnable() { FollowHand(this, &PickupListener::ExecuteOnPickup); }

// A null item means an empty hand and switches the objects off.
void PickupListener::ExecuteOnPickup(BuildItem* held) {
    if (IsEnabled()) Show(held && ReactsTo(*held));
}

bool PickupListener::ReactsTo(const BuildItem& held) const {
    // The placeable flag wins: while it is set, the throwable flag is not looked at.
    if (activateOnlyOnHoldingPlaceableItem ? held.cantBePlaced
                                           : activateOnlyOnHoldingThrowableItem && held.cantBeThrown)
        return false;
    if (activateForAllPlaceableTypes) return true;
    switch (activateForPlaceableType) {
    // Ground has no flag of its own; it is whatever hangs on neither wall nor ceiling.
    case PlaceableItemTypeEnum::Ground: return !held.isWallObject && !held.isCeilingObject;
    case PlaceableItemTypeEnum::Wall: return held.isWallObject;
    case PlaceableItemTypeEnum::Ceiling: return held.isCeilingObject;
    case PlaceableItemTypeEnum::Table: return !held.notPlaceableOnTable;
    }
    return false;
}

void PickupListener::Disable() {
    StopFollowingHand(this);
    Show(false);
}

void PickupListener::Show(bool active) {
    objectsActiveWhenHoldingItem.ActivateDeactivateObjects(active);
    onPickup.Invoke(active);
}

void SpecificItemPickupListener::Describe(Fields& fields) {
    fields.Value("itemsList", itemsList);
    fields.Value("objectsActiveWhenHoldingItem", objectsActiveWhenHoldingItem);
    fields.Value("OnHoldingSpecifiedItem", OnHoldingSpecifiedItem);
    fields.Value("OnNotHoldingSpecifiedItem", OnNotHoldingSpecifiedItem);
}

void SpecificItemPickupListener::OnEnable() { FollowHand(this, &SpecificItemPickupListener::PickupListener); }

void SpecificItemPickupListener::OnDisable() { StopFollowingHand(this); }

// An empty hand counts as not listed. The event fires on every call, even if the answer is the
// same as last time, and before the objects switch.
void SpecificItemPickupListener::PickupListener(BuildItem* held) {
    const bool isListed = held && Contains(itemsList, held->ItemID());
    (isListed ? OnHoldingSpecifiedItem : OnNotHoldingSpecifiedItem).Invoke();
    objectsActiveWhenHoldingItem.ActivateDeactivateObjects(isListed);
}

} // namespace quellora
