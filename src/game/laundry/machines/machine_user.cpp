/*
 * Turns the player away with a notice while the hand is full and passes items over; with no pickup
 * script, the check passes and the handover does nothing.
 */
#include "game/laundry/machines/machine_user.h"

#include "game/player/hands/pickup_place_script.h"
#include "game/ui/notices/notices.h"

namespace quellora::machine_user {

bool RequireEmptyHand() {
    const auto* hand = PickupPlaceScript::Existing();
    if (!hand || !hand->GetCurrHeldItem()) return true;
    ShowRefusal("popup-need-empty-hand");
    return false;
}

void PutInHand(BuildItem* item, std::string itemProperties) {
    if (auto* hand = PickupPlaceScript::Existing()) hand->PutInHand(item, std::move(itemProperties));
}

} // namespace quellora::machine_user
