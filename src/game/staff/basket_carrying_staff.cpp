/*
 * Puts a copy of an item into a staff member's hands and handles the walks, poses and falls that
 * go with carrying it. SpawnCopy fills heldLaundryBasket and DestroyCopy empties it; the queries,
 * the resting pose and the fall read that one reference. A walk begins with WalkEnter, after which
 * Arrive is polled until it reports the arrival. Leaving an item in the shop does not empty the
 * hands, so the caller still has to destroy the copy.
 */
#include "game/staff/basket_carrying_staff.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {
namespace {

constexpr int kCarriedLayer = 23;

} // namespace

void BasketCarryingStaff::Describe(Fields& fields) {
    LaundryStaffBaseClass::Describe(fields);
    fields.Required("laundryBasketParent", laundryBasketParent);
}

// The old copy goes before the null check, so a null item simply leaves the hands empty.
void BasketCarryingStaff::SpawnCopy(BuildItem* item, const std::string& props) {
    DestroyCopy();
    if (!item) return;
    Entity* copy = Instantiate(item->TemplateObject(), laundryBasketParent);
    copy->SetLocalPose(Vec3(0), Quat());
    copy->SetLayer(kCarriedLayer);
    // With physics still driving it, the body would fall away from the hands instead of following
    // its parent.
    if (auto* body = copy->Get<Rigidbody>()) body->SetKinematic(true);
    if (auto* pickable = copy->Get<PickablesScript>()) pickable->SetEnabled(false);
    ApplyItemProperties(copy, props);
    heldLaundryBasket = copy;
}

void BasketCarryingStaff::DestroyCopy() {
    if (heldLaundryBasket) heldLaundryBasket->Destroy();
    heldLaundryBasket = {};
}

// The properties are read from the copy in the hands, so this has to run before DestroyCopy.
void BasketCarryingStaff::SetHeldItemDown(const BuildItem& definition, Vec3 position) const {
    PlacedObjectStorage* placed = PlacedObjectStorage::Existing();
    Entity* item = Instantiate(definition.TemplateObject(), placed ? placed->GetEntity() : nullptr);
    item->SetPosition(position);
    ApplyItemProperties(item, ItemPropertiesOf(heldLaundryBasket));
}

void BasketCarryingStaff::LeaveHeldItem(const BuildItem& definition) {
    if (!heldLaundryBasket) return;
    GeneralStorageRackManager* racks = GeneralStorageRackManager::Existing();
    if (GeneralStorageRackScript* rack = racks ? racks->GetEmptyRack(false) : nullptr) {
        rack->SetReservedStaff(nullptr);
        rack->StaffDonePutItem(heldLaundryBasket);
        return;
    }
    // Raised by 0.3 above the staff's own position: standing at y = 0, the item appears at y =
    // 0.3.
    SetHeldItemDown(definition, Position() + Vec3(0, 0.3f, 0));
}

const LaundryBasketPickableScript* BasketCarryingStaff::HeldBasket() const {
    return heldLaundryBasket ? heldLaundryBasket->Get<LaundryBasketPickableScript>() : nullptr;
}

// A held item without the basket component gives false, just as empty hands do.
bool BasketCarryingStaff::IsHolding(LaundryBasketStateEnum state) const {
    const LaundryBasketPickableScript* basket = HeldBasket();
    return basket && basket->state == state;
}

void BasketCarryingStaff::WalkEnter(const Entity* place, Gait gait) {
    // Arrive returns false while this is set, so a flag left from the last walk would hide the
    // next arrival.
    isOnSpot = false;
    if (place) SetDestinationToTarget(place->Position(), gait);
}

bool BasketCarryingStaff::Arrive(const Entity* place) {
    if (isOnSpot || !place || !HasArrived()) return false;
    isOnSpot = true;
    SnapTo(*place);
    return true;
}

void BasketCarryingStaff::InteractingOn(int variant) { anim->SetInteracting(true, false, variant); }

void BasketCarryingStaff::InteractingOff() {
    if (anim) anim->SetInteracting(false);
}

void BasketCarryingStaff::PlaceAt(bool isDemo) {
    if (isDemo) {
        anim->PlayIdleStanding(false, 3);
        TeleportToPos(*demoPos);
        return;
    }
    RestPose();
    TeleportToPos(*idlePos);
}

// The last argument picks the pose: 4 is seated, 1 has the arms around a basket and 0 is
// empty-handed, the same 1 and 0 that CarryingGait uses.
void BasketCarryingStaff::RestPose() {
    if (isResting) {
        StopMoving(true, false, 4);
    } else {
        StopMoving(false, false, heldLaundryBasket ? 1 : 0);
    }
}

void BasketCarryingStaff::Fall() {
    StopMoving(true, true);
    // Hidden rather than destroyed, so StandUp can show the same copy again with its properties
    // intact.
    if (heldLaundryBasket) heldLaundryBasket->SetActive(false);
    slipped = true;
    anim->PlayFallAnim(true);
    PlayAudio("Kepleset");
}

void BasketCarryingStaff::StandUp() {
    anim->PlayFallAnim(false);
    if (heldLaundryBasket) heldLaundryBasket->SetActive(true);
}

void BasketCarryingStaff::ListenForStandUp() {
    AnimEventData* standUp = _animEvent ? _animEvent->GetAnimEventData("on-stand-up") : nullptr;
    if (!standUp) return;
    // Removing first keeps a single subscription when Init runs again; otherwise one clip would
    // call the handler twice.
    standUp->callback.Remove(this);
    standUp->callback.Add(this, &BasketCarryingStaff::OnStandUpAnimDone);
}

bool BasketCarryingStaff::IsShopOpenNow() { return LaundryManager::IsShopOpen(); }

} // namespace quellora
