/*
 * Casts a held tool's ray through the player's hand, narrows the hit to a target with the tool's
 * tag and remembers the one looked at. AllowsStart reads that stored target instead of casting
 * again, so it is only as fresh as the last Track.
 */
#include "game/items/tools/tool_aim.h"

#include "game/player/hands/pickup_place_script.h"

namespace quellora {

void ToolAim::Describe(Fields& fields) {
    fields.Value("canOnlyStartInteractWhenLookingAtTarget", canOnlyStartInteractWhenLookingAtTarget);
    fields.Value("highlightTargetWhenLookedAt", highlightTargetWhenLookedAt);
    fields.Required("typeEnum", typeEnum);
    fields.Value("overrideDefaultRaycastDist", overrideDefaultRaycastDist);
    fields.Value("customRaycastDist", customRaycastDist);
}

RaycastHit ToolAim::Cast(std::optional<LayerMask> customMask) const {
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return {};
    if (customMask) hand->SetCustomLayerMask(*customMask);
    const float reach = overrideDefaultRaycastDist ? customRaycastDist : PickupPlaceScript::kDefaultReach;
    return hand->GetRaycastHitInteractPickable(reach, true, customMask.has_value());
}

TargetInteractablePickableBaseClass* ToolAim::TargetOf(const RaycastHit& hit) const {
    if (!hit.collider) return nullptr;
    auto* target = hit.GetEntity()->Get<TargetInteractablePickableBaseClass>();
    // A body that is made of several colliders carries its target itself.
    if (!target) target = hit.BodyEntity()->Get<TargetInteractablePickableBaseClass>();
    // The body is tried only when the collider has no target at all; a target with the wrong tag
    // ends the search.
    return target && target->typeEnum == typeEnum ? target : nullptr;
}

void ToolAim::Track(bool isHeld) {
    TargetInteractablePickableBaseClass* target = isHeld ? TargetOf(Cast()) : nullptr;
    // Stored before the early return, because AllowsStart needs it even when highlighting is off.
    TargetInteractablePickableBaseClass* previous = std::exchange(_prevLookedAtTarget, target);
    // Hovered and Unhovered run only on a change, not on each frame of a steady look.
    if (target == previous || !highlightTargetWhenLookedAt) return;
    if (previous) previous->Unhovered();
    if (target) target->Hovered();
}

} // namespace quellora
