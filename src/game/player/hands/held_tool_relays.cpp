#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/player/hands/pickup_place_script.h"

namespace quellora {

void PickupPlaceScript::SetToolHeld([[maybe_unused]] bool isHeld) {
    // TODO(InteractableHeldPickableBaseClass): keep _heldObj's as _heldInteractable, or forget it;
    // SetCurrentlyHeld(isHeld).
}

bool PickupPlaceScript::IsHeldInteractInteracting() const {
    // TODO(InteractableHeldPickableBaseClass): whether the held tool is in its primary use.
    return false;
}

bool PickupPlaceScript::IsHeldInteractSecondaryInteracting() const {
    // TODO(MultiInteractHeldPickableBaseClass): whether the held tool is one, and in its secondary use.
    return false;
}

void PickupPlaceScript::TryInteractPickable() {
    if (!_canPickupThrowSwitch || IsHeldInteractInteracting()) return;
    // TODO(InteractableHeldPickableBaseClass): the held tool's Interact.
}

void PickupPlaceScript::TryReleaseInteractPickable() {
    if (!_canPickupThrowSwitch || !IsHeldInteractInteracting()) return;
    // TODO(InteractableHeldPickableBaseClass): the held tool's ReleaseInteract.
}

void PickupPlaceScript::TrySecondaryInteractPicable() {
    if (!_canPickupThrowSwitch || IsHeldInteractInteracting()) return;
    // TODO(MultiInteractHeldPickableBaseClass): the held tool's SecondaryInteract, if it is one.
}

void PickupPlaceScript::AnimEventStartInteractPickable() {
    // TODO(InteractablePickableWithAnimRaycastBaseClass): the held tool's AnimEventCheckRaycastAndInteract, if it is
    // one.
}

void PickupPlaceScript::AnimEventDoneInteractPickable() {
    // TODO(InteractablePickableWithAnimRaycastBaseClass): the held tool's AnimEventDoneInteract, if it is one.
}

RaycastHit PickupPlaceScript::GetRaycastHitInteractPickable(float customRaycastDist, bool checkTrigger,
                                                            bool useCustomLayerMask) {
    const float reach = customRaycastDist == kDefaultReach ? raycastDist : customRaycastDist;
    const LayerMask mask =
        useCustomLayerMask ? std::exchange(customRaycastLayerMask, raycastLayerMask) : raycastLayerMask;
    return Raycast(LookRay(), reach, mask, checkTrigger ? Triggers::Hit : Triggers::Ignore).value_or(RaycastHit{});
}

Vec3 PickupPlaceScript::GetCenterOfScreen() const {
    return playerCamera->ScreenPointToRay(Vec2(Service<Screen>().Size() / 2)).At(1000);
}

} // namespace quellora
