/*
 * Holds what customers of different businesses share: carrying a basket, walking with it, falling
 * and leaving. Subclasses combine these steps, and leaving always ends in the spawner, which keeps
 * the counts.
 */
#include "game/laundry/customers/laundry_customer.h"

#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"

namespace quellora {

void LaundryCustomer::Describe(Fields& fields) {
    WalkingCharacter::Describe(fields);
    fields.Required("canvas", canvas);
    fields.Value("laundryBasketParent", laundryBasketParent);
    fields.Operation("Slipped", [this] { Slipped(); });
}

// Rerouting stops before the spawner uncounts the customer and destroys its entity, so this should
// be a caller's last step.
void LaundryCustomer::Despawn() {
    StopRerouting();
    CustomerSpawnerScript::Instance()->DespawnCustomer(*this);
}

LaundryBasketPickableScript& LaundryCustomer::SpawnHeldLaundryBasket(const BuildItem& basketToSpawn,
                                                                     const BasketProperties& properties) {
    heldLaundryBasket = Instantiate(basketToSpawn.TemplateObject(), laundryBasketParent);
    heldLaundryBasket->SetLocalPose(Vec3(0), FromEuler(Vec3(0)));
    heldLaundryBasket->SetLayer(LayerNamed("Carried"));
    // Body and pickable are optional. Where present, they are switched off so that the basket
    // follows the hand and cannot be picked up from it.
    if (auto* body = heldLaundryBasket->Get<Rigidbody>()) body->SetKinematic(true);
    if (auto* pickable = heldLaundryBasket->Get<PickablesScript>()) pickable->SetEnabled(false);
    const Ref<LaundryBasketPickableScript> basket = heldLaundryBasket->Get<LaundryBasketPickableScript>();
    basket->SetProperties(properties);
    return *basket;
}

void LaundryCustomer::CarryTo(const Entity& place) {
    SetDestinationToTarget(place.Position() + 0.25f * kUp, kCarryingGait);
}

void LaundryCustomer::HeadForExit() { SetDestinationToTarget(despawnPoint->Position(), exitGait); }

// Does nothing until the exit is reached, so it can be called again and again during the walk.
void LaundryCustomer::DespawnAtExit() {
    if (CheckArrival(Measure::OnGround)) Despawn();
}

void LaundryCustomer::Stumble(std::string_view sound) {
    StopMoving(/*isSitting=*/true);
    // Hidden and not destroyed, so the same basket can be shown again later.
    ShowHeldBasket(false);
    AudioManager::Instance()->PlaySFXAtPoint(sound, Position());
}

void LaundryCustomer::ShowHeldBasket(bool isShown) {
    if (heldLaundryBasket) heldLaundryBasket->SetActive(isShown);
}

void LaundryCustomer::SetFalling(bool isFalling) {
    // Once set, this stays set: true followed by false ends the fall animation but leaves
    // `isSlipped` true.
    isSlipped |= isFalling;
    anim->PlayFallAnim(isFalling);
}

void LaundryCustomer::ListenForStandingUp() {
    auto* animEvent = Get<NPCAnimationEvent>();
    // Without the component or the event nothing is registered, and this raises no error.
    if (AnimEventData* standUp = animEvent ? animEvent->GetAnimEventData("on-stand-up") : nullptr) {
        standUp->callback.Add(this, &LaundryCustomer::OnStandUpAnimDone);
    }
}

} // namespace quellora
