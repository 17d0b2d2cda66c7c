/*
 * Carries out the use of a held item: Interact either acts at once or starts a clip, whose events
 * later call back, by the names given in Describe, to act and to end the use. Tools that need a
 * target cast the ray of their ToolAim and call Interacted on a target with the same tag.
 * isInteracting is set when a clip starts and cleared by its last event, so CanInteract refuses a
 * new use until that event comes or the item is enabled again.
 */
#include "game/items/tools/held_tools.h"

#include "engine/animation/animator.h"
#include "game/core/audio/audio_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

// The two bases that are not registered have pure virtual methods, so no component of those types
// can exist.
REGISTER_COMPONENT(InteractablePickableWithAnimBaseClass);
REGISTER_COMPONENT(InteractablePickableWithRaycastBaseClass);
REGISTER_COMPONENT(InteractablePickableWithAnimRaycastBaseClass);
REGISTER_COMPONENT(MultiInteractablePickableWithRaycastBaseClass);
REGISTER_COMPONENT(MultiInteractablePickableWithAnimRaycastBaseClass);

void InteractableHeldPickableBaseClass::Describe(Fields& fields) {
    fields.Value("interactionBtnSprite", interactionBtnSprite);
    fields.Value("interactionPCHintStringID", interactionPCHintStringID);
}

void InteractableHeldPickableBaseClass::CheckContent() {
    LanguageLibraryManager::CheckId(interactionPCHintStringID, *this);
}

void InteractableHeldPickableBaseClass::Consume() {
    // Destroys whatever the hand holds now, not this component's own item, so callers must check
    // currentlyHeld first. Without a player it does nothing.
    if (auto* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
}

void InteractablePickableWithAnimBaseClass::Describe(Fields& fields) {
    InteractableHeldPickableBaseClass::Describe(fields);
    fields.Required("anim", anim);
    fields.Value("destroyAfterInteract", destroyAfterInteract);
    fields.Operation("AnimEventDoneInteract", &InteractablePickableWithAnimBaseClass::AnimEventDoneInteract);
}

void InteractablePickableWithAnimBaseClass::Interact() {
    isInteracting = true;
    anim->SetTrigger("interact");
}

void InteractablePickableWithAnimBaseClass::AnimEventDoneInteract() {
    isInteracting = false;
    // The clip can end after the item has left the hand; without the currentlyHeld check, whatever
    // the player holds by then would be destroyed instead.
    if (destroyAfterInteract && currentlyHeld) Consume();
}

void InteractablePickableWithRaycastBaseClass::Describe(Fields& fields) {
    InteractableHeldPickableBaseClass::Describe(fields);
    aim.Describe(fields);
    fields.Value("useCustomRaycastLayerMask", useCustomRaycastLayerMask);
    fields.Value("customRaycastLayerMask", customRaycastLayerMask);
    fields.Value("audioID", audioID);
}

void InteractablePickableWithRaycastBaseClass::Interact() {
    // MayStart asks CanInteract only when the tool must have a target in view; for other tools it
    // passes without a check.
    if (MayStart()) CheckRaycastAndInteract();
}

// Gives nullopt on a miss or on a target with another tag, and then no sound plays. The scissors,
// for example, pass their damage of 1 as the value.
std::optional<Vec3> InteractablePickableWithRaycastBaseClass::ActOnTarget(std::optional<int> value) {
    const RaycastHit hit = CastToolRay();
    TargetInteractablePickableBaseClass* target = aim.TargetOf(hit);
    if (!target) return std::nullopt;
    target->Interacted(value);
    PlayUseSound();
    // The hit is a local copy, so the point stays valid even when Interacted has just hidden the
    // target, as a stain does to itself.
    return hit.point;
}

RaycastHit InteractablePickableWithRaycastBaseClass::CastToolRay() const {
    return useCustomRaycastLayerMask ? aim.Cast(customRaycastLayerMask) : aim.Cast();
}

void InteractablePickableWithRaycastBaseClass::PlayUseSound() const {
    if (!audioID.empty()) AudioManager::Instance()->PlaySFX(audioID);
}

void InteractablePickableWithAnimRaycastBaseClass::Describe(Fields& fields) {
    using Self = InteractablePickableWithAnimRaycastBaseClass;
    InteractablePickableWithRaycastBaseClass::Describe(fields);
    fields.Value("useHandAnim", useHandAnim);
    fields.Value("handAnimTriggerName", handAnimTriggerName);
    fields.Value("handAnimSpeedModifierName", handAnimSpeedModifierName);
    // Not required, unlike in the other animated classes: with useHandAnim the player's hand plays
    // the clip and this class leaves anim alone.
    fields.Value("anim", anim);
    fields.Value("animSpeedModifier", animSpeedModifier);
    fields.Value("destroyAfterInteract", destroyAfterInteract);
    fields.Operation("AnimEventCheckRaycastAndInteract", &Self::AnimEventCheckRaycastAndInteract);
    fields.Operation("AnimEventDoneInteract", &Self::AnimEventDoneInteract);
}

// Only starts the clip. The ray is cast later, when the clip raises
// AnimEventCheckRaycastAndInteract, so the target is the one in front of the player at that
// moment.
void InteractablePickableWithAnimRaycastBaseClass::Interact() {
    if (!MayStart()) return;
    isInteracting = true;
    // At a speed of 0 the use would never end.
    const float speed = animSpeedModifier > 0 ? animSpeedModifier : 1;
    if (useHandAnim)
        return PlayerScript::Instance()->StartHandInteractPickableAnim(handAnimTriggerName, handAnimSpeedModifierName,
                                                                       speed);
    anim->SetTrigger("interact");
    // The speed is that of the whole animator, not of this one clip, which is why
    // AnimEventDoneInteract sets it back to 1. A modifier of 1.5 plays the use at 1.5; 0 or -2
    // plays it at 1.
    anim->speed = speed;
}

void InteractablePickableWithAnimRaycastBaseClass::AnimEventDoneInteract() {
    isInteracting = false;
    if (destroyAfterInteract && currentlyHeld) Consume();
    if (!useHandAnim) anim->speed = 1;
}

void MultiInteractHeldPickableBaseClass::Describe(Fields& fields) {
    InteractableHeldPickableBaseClass::Describe(fields);
    fields.Value("secondaryInteractionBtnSprite", secondaryInteractionBtnSprite);
    fields.Value("secondaryInteractPCHintStringID", secondaryInteractPCHintStringID);
}

void MultiInteractHeldPickableBaseClass::CheckContent() {
    InteractableHeldPickableBaseClass::CheckContent();
    LanguageLibraryManager::CheckId(secondaryInteractPCHintStringID, *this);
}

void MultiInteractablePickableWithRaycastBaseClass::Describe(Fields& fields) {
    MultiInteractHeldPickableBaseClass::Describe(fields);
    aim.Describe(fields);
}

void MultiInteractablePickableWithRaycastBaseClass::Interact() {
    if (MayStart()) CheckRaycastAndInteract();
}

void MultiInteractablePickableWithRaycastBaseClass::CheckRaycastAndInteract() {
    // The empty value reaches targets that pass on a number as 0.
    if (auto* target = aim.TargetOf(aim.Cast())) target->Interacted({});
}

void MultiInteractablePickableWithAnimRaycastBaseClass::Describe(Fields& fields) {
    using Self = MultiInteractablePickableWithAnimRaycastBaseClass;
    MultiInteractablePickableWithRaycastBaseClass::Describe(fields);
    fields.Required("anim", anim);
    fields.Value("destroyAfterInteract", destroyAfterInteract);
    fields.Operation("AnimEventDoneInteract", &Self::AnimEventDoneInteract);
    fields.Operation("AnimEventDoneSecondaryInteract", &Self::AnimEventDoneSecondaryInteract);
}

// The flag comes in by reference, so both uses share this code while each keeps its own state:
// isInteracting for the first, _isSecondaryInteracting for the second.
void MultiInteractablePickableWithAnimRaycastBaseClass::Begin(bool& use, std::string_view trigger) {
    if (!MayStart()) return;
    use = true;
    anim->SetTrigger(trigger);
}

void MultiInteractablePickableWithAnimRaycastBaseClass::Finish(bool& use) {
    // Acts before the item may be consumed. The ray is cast anew here, so a target that the player
    // has turned away from during the clip is not hit.
    CheckRaycastAndInteract();
    use = false;
    if (destroyAfterInteract && currentlyHeld) Consume();
}

} // namespace quellora
