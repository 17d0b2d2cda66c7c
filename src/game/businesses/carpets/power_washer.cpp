/*
 * Handles the power washer both as a tool in the hand and as the fixture it is taken from. In the
 * hand, a press turns the jet on, and OnUpdate then casts a ray at a fixed interval and stamps the
 * prepared brush into the carpet it hits. The fixture swaps the washer between its place and the
 * player's hand, keeps isPickedUp and the visible objects in step, and ties the hose to whichever
 * end is in use. Carpet staff take a separate route through both classes, which shows the jet
 * without turning on the stamping.
 */
#include "game/businesses/carpets/power_washer.h"

#include "engine/animation/shake.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/rope.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/quest_tutorial_carpet_cleaning_scene_instance.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/staff/carpet_staff.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

// A side of 32 with multiplier 1 becomes 96. Halves go to the even neighbour, so 4.5 becomes 4 and
// 7.5 becomes 8.
int ScaledSide(int side, float multiplier) {
    return static_cast<int>(RoundToEven(PowerWasherPickableScript::kBrushScale * multiplier * float(side)));
}

} // namespace

REGISTER_COMPONENT(PowerWasherPickableScript);
REGISTER_COMPONENT(PowerWasherInteractableScript);

void PowerWasherPickableScript::Describe(Fields& fields) {
    InteractablePickableWithRaycastBaseClass::Describe(fields);
    fields.Required("brushTex", brushTex);
    fields.Value("brushSizeMultiplier", brushSizeMultiplier);
    fields.Value("objectsWhenSpraying", objectsWhenSpraying);
    fields.Required("ropeEndPoint", ropeEndPoint);
    fields.Value("shake", shake);
    fields.Value("splashParticle", splashParticle);
}

void PowerWasherPickableScript::OnStart() {
    const Bitmap& brush = brushTex->Pixels();
    // Resized once here, so that the repeated stamps need no scaling of their own.
    resizedBrush =
        brush.Resampled(ScaledSide(brush.width, brushSizeMultiplier), ScaledSide(brush.height, brushSizeMultiplier));
    objectsWhenSpraying.ActivateDeactivateObjects(false);
    if (splashParticle) {
        for (ParticleSystem* particles : splashParticle->GetAllInChildren<ParticleSystem>(true))
            particleList.push_back(particles);
    }
}

void PowerWasherPickableScript::SetJet(bool isSpraying) {
    objectsWhenSpraying.ActivateDeactivateObjects(isSpraying);
    for (const Ref<ParticleSystem>& particles : particleList) {
        if (!particles) continue;
        if (isSpraying)
            particles->Play();
        else
            particles->Stop();
    }
}

void PowerWasherPickableScript::Interact() {
    // When the aim demands a target, a press without one is ignored entirely, even while the jet
    // is on.
    if (aim.canOnlyStartInteractWhenLookingAtTarget && !CanInteract()) return;
    // Held until let go, so that the hand hears of the release.
    isInteracting = true;
    if (isOn) {
        // Marks this press as not timed, so that its release cannot pass for the end of a hold.
        heldSeconds = -1;
        return SwitchOff();
    }
    isOn = true;
    heldSeconds = 0;
    // The first stamp comes one full interval after the press, not at once.
    timer = kStampSeconds;
    SetJet(true);
    if (shake) shake->StartShake();
}

// Let go after 0.1 seconds, the press was a tap and the jet keeps running; after 0.5 it was a hold
// and the jet stops. Exactly 0.3 counts as a hold.
void PowerWasherPickableScript::ReleaseInteract() {
    isInteracting = false;
    const bool wasHeld = heldSeconds >= kTapSeconds;
    heldSeconds = -1;
    if (isOn && wasHeld) SwitchOff();
}

void PowerWasherPickableScript::SwitchOff() {
    isOn = false;
    SetJet(false);
    if (shake) shake->StopShake();
}

void PowerWasherPickableScript::OnUpdate() {
    InteractablePickableWithRaycastBaseClass::OnUpdate();
    // The hold is measured in real time and the stamps below in game time, so a changed game speed
    // alters the stamping but not what counts as a tap.
    if (heldSeconds >= 0) heldSeconds += Time().RealDelta();
    if (!isOn) return;
    timer -= Time().Delta();
    if (timer > 0) return;
    // Starts over instead of carrying the overshoot, so a frame gives at most one stamp: a frame
    // of 0.25 seconds stamps once, not twice.
    timer = kStampSeconds;
    CheckRaycastAndInteract();
}

void PowerWasherPickableScript::CheckRaycastAndInteract() {
    if (!PickupPlaceScript::Existing()) return;
    const RaycastHit hit = CastToolRay();
    TargetInteractablePickableBaseClass* target = aim.TargetOf(hit);
    // The cast gives null for a null target as well, so one check covers both a miss and a target
    // that is no carpet. The sound then plays only with a real stamp.
    auto* carpet = dynamic_cast<CarpetCleaningCarpetScript*>(target);
    if (!carpet) return;
    carpet->Interacted(hit, resizedBrush);
    PlayUseSound();
}

void PowerWasherPickableScript::StaffStartUsing() { StartRoutine(StartStaffJet()); }

// Leaves isOn false, which is why OnUpdate returns before it stamps anything for staff.
Routine PowerWasherPickableScript::StartStaffJet() {
    co_await PhysicsStep();
    co_await PhysicsStep();
    for (const Ref<ParticleSystem>& particles : particleList) {
        if (particles) particles->Play();
    }
    objectsWhenSpraying.ActivateDeactivateObjects(true);
}

void PowerWasherInteractableScript::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Required("powerWasherBuildItem", powerWasherBuildItem);
    fields.Required("ropeEndPoint", ropeEndPoint);
    fields.Required("ropeScript", ropeScript);
    fields.Value("objectsWhenPowerWasherIsPlaced", objectsWhenPowerWasherIsPlaced);
    fields.Value("objectsWhenPowerWasherIsPlacedByPlayer", objectsWhenPowerWasherIsPlacedByPlayer);
    fields.Value("coll", coll);
}

void PowerWasherInteractableScript::OnStart() {
    TriggerEventBaseClass::OnStart();
    // The field is optional and falls back to the collider on this entity. Even that may be
    // missing, hence the null checks wherever coll is used.
    if (!coll) coll = Get<Collider>();
    objectsWhenPowerWasherIsPlaced.ActivateDeactivateObjects(!isPickedUp);
    objectsWhenPowerWasherIsPlacedByPlayer.ActivateDeactivateObjects(!isPickedUp);
    interactionNameStringID = "take-laundry";
}

Entity* PowerWasherInteractableScript::HoseEnd() const { return ropeScript ? ropeScript->End() : nullptr; }

void PowerWasherInteractableScript::AttachHoseTo(Entity* point) {
    if (ropeScript) ropeScript->SetEnd(point);
}

void PowerWasherInteractableScript::PauseCollider() {
    if (!coll) return;
    coll->SetEnabled(false);
    // Tested again inside the callback, because the collider may be gone when the pause ends.
    After(kColliderPauseSeconds, [this] {
        if (coll) coll->SetEnabled(true);
    });
}

// isPickedUp decides between taking and returning. Each way waits for its own tutorial quest: the
// third before the washer can be taken, the fifth before it can be put back.
void PowerWasherInteractableScript::Execute() {
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return;
    if (!isPickedUp) {
        if (hand->GetCurrHeldItem()) return ShowNotice(needEmptyHandPopUpStringID);
        if (!QuestManager::IsClaimed("tutorial-carpet-3")) return ShowNotice("finish-tutorial-first");
        hand->PutInHand(powerWasherBuildItem);
        // Read anew after PutInHand, since the hose must be tied to the washer now in the hand.
        if (Entity* held = hand->GetCurrHeldItem()) {
            if (auto* washer = held->Get<PowerWasherPickableScript>()) AttachHoseTo(washer->RopeEndPoint());
        }
        isPickedUp = true;
        objectsWhenPowerWasherIsPlaced.ActivateDeactivateObjects(false);
        objectsWhenPowerWasherIsPlacedByPlayer.ActivateDeactivateObjects(false);
        AudioManager::Instance()->PlaySFX("Pickup");
        interactionNameStringID = "put-laundry";
        PauseCollider();
        if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(4)) lesson->TakePowerWasherQ4();
        return;
    }
    if (!QuestManager::IsClaimed("tutorial-carpet-5")) return ShowNotice("finish-tutorial-first");
    AttachHoseTo(ropeEndPoint);
    // DestroyCurrHeldItem removes whatever is held, so the item must first prove to be the washer.
    if (hand->GetCurrHeldItemData() != powerWasherBuildItem.Get()) return;
    hand->DestroyCurrHeldItem();
    isPickedUp = false;
    objectsWhenPowerWasherIsPlaced.ActivateDeactivateObjects(true);
    objectsWhenPowerWasherIsPlacedByPlayer.ActivateDeactivateObjects(true);
    AudioManager::Instance()->PlaySFX("Place");
    interactionNameStringID = "take-laundry";
    PauseCollider();
    if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(6)) lesson->ReturnPowerWasherQ6();
}

// The collider stays off until StaffPlace, unlike the short pause after the player's use, so the
// two calls belong together.
void PowerWasherInteractableScript::StaffPickup(CarpetStaff& staff) {
    staff.SpawnHeldItem(powerWasherBuildItem, "");
    isPickedUp = true;
    objectsWhenPowerWasherIsPlaced.ActivateDeactivateObjects(false);
    AudioManager::Instance()->PlaySFXAtPoint("Pickup", Position());
    if (coll) coll->SetEnabled(false);
}

void PowerWasherInteractableScript::StaffPlace() {
    AttachHoseTo(ropeEndPoint);
    isPickedUp = false;
    objectsWhenPowerWasherIsPlaced.ActivateDeactivateObjects(true);
    AudioManager::Instance()->PlaySFXAtPoint("Place", Position());
    interactionNameStringID = "take-laundry";
    if (coll) coll->SetEnabled(true);
}

} // namespace quellora
