/*
 * Passes the item in the player's hand to whatever listens. CheckItem decides whether it is
 * wanted, both for the offer and again on use, since the hand may have changed between the two.
 * The events come first and the removal from the hand last.
 */
#include "game/player/interaction/on_trigger_give_item.h"

#include "game/core/collections.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(OnTriggerGiveItem);

void OnTriggerGiveItem::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("requiredItems", requiredItems);
    fields.Value("requiredItemProperties", requiredItemProperties);
    fields.Value("OnItemGiven", OnItemGiven);
    fields.Value("OnObjectGiven", OnObjectGiven);
    fields.Value("OnNotEnoughItems", OnNotEnoughItems);
    fields.Value("notTheRequiredItemStringID", notTheRequiredItemStringID);
    fields.Value("immediateDestroyGivenItem", immediateDestroyGivenItem);
}

void OnTriggerGiveItem::CheckContent() {
    TriggerEventBaseClass::CheckContent();
    LanguageLibraryManager::CheckId(notTheRequiredItemStringID, *this);
}

bool OnTriggerGiveItem::CheckItem() const {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    const BuildItem* held = hand ? hand->GetCurrHeldItemData() : nullptr;
    // Compares IDs, not pointers, and skips empty entries.
    const auto isHeld = [&](const BuildItem* item) { return item && item->ItemID() == held->ItemID(); };
    // The held item must be tested first, as isHeld dereferences it. An empty list of required
    // items wants nothing.
    if (!held || std::none_of(requiredItems.begin(), requiredItems.end(), isHeld)) return false;
    if (requiredItemProperties.empty()) return true;
    // Once properties are listed, an item that has none is refused.
    IItemProperties* state = hand->GetCurrHeldItemProperty();
    return state && Contains(requiredItemProperties, state->GetItemProperties());
}

void OnTriggerGiveItem::CheckAndGiveItem() {
    if (!CheckItem()) {
        OnNotEnoughItems.Invoke();
        if (!notTheRequiredItemStringID.empty()) ShowNotice(notTheRequiredItemStringID);
        return;
    }
    // CheckItem fails without a hand, so there is one here.
    PickupPlaceScript& hand = *PickupPlaceScript::Existing();
    // Kept from before the events, to compare with the hand after them.
    Entity* given = hand.GetCurrHeldItem();
    // Both events run before the item is destroyed, so listeners can still use it.
    OnItemGiven.Invoke(hand.GetCurrHeldItemData());
    OnObjectGiven.Invoke(given);
    // A listener may have put something else into the hand in exchange.
    if (immediateDestroyGivenItem && hand.GetCurrHeldItem() == given) hand.DestroyCurrHeldItem();
}

} // namespace quellora
