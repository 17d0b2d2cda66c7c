/*
 * Passes presses, releases and animation events on to the tool in hand, and casts rays from the
 * camera on a tool's behalf. SetToolHeld keeps _heldInteractable in step with _heldObj; it is null
 * when the hand is empty, holds something that is no tool, or is being lowered. Interactions start
 * only while _canPickupThrowSwitch is true, so none begins in the middle of a switch or pickup.
 */
#include "engine/animation/animator.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/items/tools/held_tools.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"

namespace quellora {
namespace {

/// Null for a tool that came into the hand while the clip of another was still playing.
InteractablePickableWithAnimRaycastBaseClass* InAnimatedUse(InteractableHeldPickableBaseClass* tool) {
    return tool && tool->IsInteracting() ? dynamic_cast<InteractablePickableWithAnimRaycastBaseClass*>(tool) : nullptr;
}

} // namespace

// With true, _heldObj must already be the new object, which is why SetHeld assigns it first. The
// previous tool is always told first that it was let go, even if the same one is taken again.
void PickupPlaceScript::SetToolHeld(bool isHeld) {
    if (auto* previous = std::exchange(_heldInteractable, nullptr).Get()) previous->SetCurrentlyHeld(false);
    if (isHeld && _heldObj) _heldInteractable = _heldObj->Get<InteractableHeldPickableBaseClass>();
    if (_heldInteractable) _heldInteractable->SetCurrentlyHeld(true);
}

void PickupPlaceScript::ShowGrip() const {
    // Judged by the actual parent, so an item floating under objectParent does not close the
    // fingers.
    const bool isGripping = _heldObj && _heldObj->Parent() == objectParentOnHandModel;
    Get<PlayerScript>()->mainPlayerHandAnimator->SetBool("IsGripping", isGripping);
}

bool PickupPlaceScript::IsHeldInteractInteracting() const {
    return _heldInteractable && _heldInteractable->IsInteracting();
}

bool PickupPlaceScript::IsHeldInteractSecondaryInteracting() const {
    // The cast gives null for an empty hand and for a tool with a single use, and both answer
    // false.
    const auto* tool = dynamic_cast<MultiInteractHeldPickableBaseClass*>(_heldInteractable.Get());
    return tool && tool->IsSecondaryInteracting();
}

void PickupPlaceScript::TryInteractPickable() {
    if (_heldInteractable && _canPickupThrowSwitch && !IsHeldInteractInteracting()) _heldInteractable->Interact();
}

void PickupPlaceScript::TryReleaseInteractPickable() {
    if (_canPickupThrowSwitch && IsHeldInteractInteracting()) _heldInteractable->ReleaseInteract();
}

void PickupPlaceScript::TrySecondaryInteractPicable() {
    auto* tool = dynamic_cast<MultiInteractHeldPickableBaseClass*>(_heldInteractable.Get());
    // A secondary use does not start while the tool is already interacting.
    if (tool && _canPickupThrowSwitch && !tool->IsInteracting()) tool->SecondaryInteract();
}

void PickupPlaceScript::AnimEventStartInteractPickable() {
    if (auto* tool = InAnimatedUse(_heldInteractable)) tool->AnimEventCheckRaycastAndInteract();
}

void PickupPlaceScript::AnimEventDoneInteractPickable() {
    if (auto* tool = InAnimatedUse(_heldInteractable)) tool->AnimEventDoneInteract();
}

RaycastHit PickupPlaceScript::GetRaycastHitInteractPickable(float customRaycastDist, bool checkTrigger,
                                                            bool useCustomLayerMask) {
    // kDefaultReach is a marker and not a distance; it selects the reach that the hand itself
    // uses.
    const float reach = customRaycastDist == kDefaultReach ? raycastDist : customRaycastDist;
    const LayerMask mask =
        useCustomLayerMask ? std::exchange(customRaycastLayerMask, raycastLayerMask) : raycastLayerMask;
    // A miss comes back as an empty RaycastHit, so the caller has to check whether anything was
    // hit.
    return Raycast(LookRay(), reach, mask, checkTrigger ? Triggers::Hit : Triggers::Ignore).value_or(RaycastHit{});
}

Vec3 PickupPlaceScript::GetCenterOfScreen() const {
    // A point 1000 units along the view, whatever stands in between.
    return playerCamera->ScreenPointToRay(Vec2(Service<Screen>().Size() / 2)).At(1000);
}

} // namespace quellora
