/*
 * Carries an object from being looked at, through pickup and holding, to being placed, thrown or
 * destroyed. While the hand is empty, OnUpdate casts a ray each frame and remembers the target in
 * previouslyLookedAtObject; TryPickupOrPlace then takes it, starts a hold, or places what is
 * already held. Pickup enters the object in _heldObj, handItems and the inventory's Hand list, and
 * RemoveCurrentlyHeldItem takes it out again, so the three stay in step. _canPickupThrowSwitch
 * closes when a pickup or throw begins and opens when its movement has ended.
 */
#include "game/player/hands/pickup_place_script.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/entity_tweens.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/placement/object_placer.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/player_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

// Adding and removing must use the same id, or the speed of an item would outlast it in the hand.
constexpr std::string_view kSpeedModifierId = "hand-item";

} // namespace

REGISTER_COMPONENT(PickupPlaceScript);

// Null while there is no player, or while the player has no pickup script.
PickupPlaceScript* PickupPlaceScript::Existing() {
    const PlayerScript* player = PlayerScript::Existing();
    return player ? player->pickupScript.Get() : nullptr;
}

void PickupPlaceScript::Describe(Fields& fields) {
    fields.Required("playerCamera", playerCamera);
    fields.Required("raycastLayerMask", raycastLayerMask);
    fields.Required("pickupLayers", pickupLayers);
    fields.Value("raycastDist", raycastDist);
    fields.Value("objPlacerScript", objPlacerScript);
    fields.Required("objectParent", objectParent);
    fields.Required("objectParentOnHandModel", objectParentOnHandModel);
    fields.Value("maxHandItems", maxHandItems);
    fields.Value("detectThrowLayers", detectThrowLayers);
    fields.Value("throwForce", throwForce);
    fields.Value("disableThrowRaycastDist", disableThrowRaycastDist);
    fields.Value("disableThrowMaxXLookAngle", disableThrowMaxXLookAngle);
    fields.Value("pickupHint", pickupHint);
    fields.Value("holdToPickupHint", holdToPickupHint);
    fields.Required("handObject", handObject);
    fields.Value("handMoveDur", handMoveDur);
    fields.Value("handDownY", handDownY);
    fields.Value("heldItemMoveY", heldItemMoveY);
    fields.Value("pickupObjAnimDur", pickupObjAnimDur);
    fields.Value("_initialHandsYPosition", _initialHandsYPosition);
    fields.Value("fittedHoldCenter", fittedHoldCenter);
    fields.Value("fittedHoldSize", fittedHoldSize);
    fields.Value("OnPickupBuildItem", OnPickupBuildItem);
    fields.Operation("ReleaseHeldObj", &PickupPlaceScript::ReleaseHeldObj);
    fields.Operation("DestroyCurrHeldItem", &PickupPlaceScript::DestroyCurrHeldItem);
    fields.Operation("SetEnableSwitchItem", &PickupPlaceScript::SetEnableSwitchItem);
}

void PickupPlaceScript::OnCreate() {
    // Must come before ShowHeldItemUI, which reads the placer through SetCanPlaceUI.
    if (!objPlacerScript) objPlacerScript = Get<ObjectPlacer>();
    customRaycastLayerMask = raycastLayerMask;
    ShowHeldItemUI(nullptr);
    SetCanPickupUI(false);
    SetIsHoldingPickupBtn(false);
}

// Reads the selected slot, which is not always what is seen: during a switch from slot 1 to 2 this
// already gives the object of slot 2, while _heldObj is still that of slot 1.
Entity* PickupPlaceScript::GetCurrHeldItem() const {
    return IsSlot(_currSelectedItemIdx) ? handItems[_currSelectedItemIdx].Get() : nullptr;
}

BuildItem* PickupPlaceScript::GetCurrHeldItemData() const {
    const Entity* item = GetCurrHeldItem();
    return item ? item->Get<PickablesScript>()->itemToPlace.Get() : nullptr;
}

IItemProperties* PickupPlaceScript::GetCurrHeldItemProperty() const {
    const Entity* item = GetCurrHeldItem();
    return item ? item->Get<IItemProperties>() : nullptr;
}

Ray PickupPlaceScript::LookRay() const { return {playerCamera->Position(), playerCamera->GetEntity()->Forward()}; }

void PickupPlaceScript::OnUpdate() {
    ShowGrip();
    // A full hand looks at nothing, so any hint, name or hold left from before is cleared here.
    if (_heldObj) {
        StopLooking();
        SetCanPlaceUI();
        return;
    }
    if (isHoldingPickupBtn) {
        pickupHoldTimer += Time().Delta();
        ShowHoldProgress();
        if (pickupHoldTimer >= PICKUP_HOLD_DUR) {
            // Ends the hold before the pickup, so the timer and the shaking are reset even if
            // Pickup then refuses.
            LetGoPickupBtn();
            // The target may have gone during the hold. After a pickup the frame ends here, since
            // the ray below is meant for an empty hand.
            if (previouslyLookedAtObject) return Pickup(*previouslyLookedAtObject);
        }
    }

    // The body's entity, so that a table is also found by its top.
    const auto hit = Raycast(LookRay(), raycastDist, raycastLayerMask);
    const Entity* object = hit ? hit->BodyEntity() : nullptr;
    // The ray stops at whatever raycastLayerMask contains, and only then is the layer compared
    // with pickupLayers. An object in front thus hides a pickable behind it.
    PickablesScript* pickable = object && pickupLayers.Has(object->Layer()) ? object->Get<PickablesScript>() : nullptr;
    pickable && pickable->itemToPlace ? LookAt(*pickable) : StopLooking();
}

void PickupPlaceScript::LookAt(PickablesScript& pickable) {
    // The same target again changes nothing. Without this, a hold would be let go on every frame
    // and could never finish.
    if (previouslyLookedAtObject == &pickable) return;
    if (IsLockedByOpenShop(pickable)) {
        // A locked object gets no name, hint or hover, as if nothing were there.
        StopLooking();
    } else {
        LetGoPickupBtn();
        if (previouslyLookedAtObject) previouslyLookedAtObject->Unhovered();
        ShowItemName(pickable);
        isItemNameShown = true;
        SetCanPickupUI(true);
        pickable.Hovered();
    }
    // A locked object is remembered too, so the next frame returns early. That is harmless to the
    // lock, since MayBeTaken refuses it on a press.
    previouslyLookedAtObject = &pickable;
}

void PickupPlaceScript::StopLooking() {
    // Must run before ClearItemName, which forgets the object whose shaking has to stop.
    LetGoPickupBtn();
    SetCanPickupUI(false);
    ClearItemName();
}

void PickupPlaceScript::ClearItemName() {
    if (PickablesScript* previous = std::exchange(previouslyLookedAtObject, nullptr)) previous->Unhovered();
    // StopLooking runs on every frame without a target; the flag lets the name be closed only
    // once.
    if (std::exchange(isItemNameShown, false)) HideItemName();
}

void PickupPlaceScript::LetGoPickupBtn() {
    if (!isHoldingPickupBtn) return;
    SetIsHoldingPickupBtn(false);
    if (previouslyLookedAtObject) previouslyLookedAtObject->SetShake(false);
}

// Forgets a target whose lock depends on the shop, so that the next frame judges it anew. LookAt
// would otherwise return early and keep showing the state from before the change.
void PickupPlaceScript::LaundryOpenCloseListener() {
    const PickablesScript* pickable = previouslyLookedAtObject;
    if (pickable && pickable->IsPlaced() && pickable->itemToPlace->onlyPickupPlaceWhenLaundryClosed) StopLooking();
}

// Applies only to placed objects; one lying loose can be taken while the shop is open.
bool PickupPlaceScript::IsLockedByOpenShop(const PickablesScript& pickable) {
    return pickable.IsPlaced() && pickable.itemToPlace->onlyPickupPlaceWhenLaundryClosed &&
           LaundryManager::IsShopOpen();
}

// One button for both: with a full hand it places, with an empty one it picks up. For an object
// that needs a hold, this only starts it, and OnUpdate does the pickup once PICKUP_HOLD_DUR has
// passed.
void PickupPlaceScript::TryPickupOrPlace() {
    if (PlayerScript::Instance()->IsPhoneOpen()) return;
    if (_heldObj) return objPlacerScript->PlaceGhostObject();

    PickablesScript* pickable = previouslyLookedAtObject;
    if (!pickable || !MayBeTaken(*pickable)) return;
    if (!NeedsHold(*pickable)) return Pickup(*pickable);
    if (QuestTutorialSceneInstance::KeepsInPlace(*pickable->GetEntity())) return ShowNotice("finish-tutorial-first");
    SetIsHoldingPickupBtn(true);
    pickable->SetShake(true);
}

// Only a placed object needs the hold. Once it lies loose, a single press is enough.
bool PickupPlaceScript::NeedsHold(const PickablesScript& pickable) {
    return pickable.IsPlaced() && pickable.itemToPlace->needHoldToPickup;
}

bool PickupPlaceScript::MayBeTaken(const PickablesScript& pickable) {
    if (pickable.IsDestroyed() || IsLockedByOpenShop(pickable)) return false;
    auto* guard = pickable.Get<ICanPickablePickedUp>();
    // The guard is asked only about a placed object, and one without a guard may be taken.
    return !pickable.IsPlaced() || !guard || guard->CanPickUp();
}

void PickupPlaceScript::Pickup(PickablesScript& pickable) {
    // Asked again, since a machine can be started by someone else while the button is held.
    if (!_canPickupThrowSwitch || !IsSlot(_currSelectedItemIdx) || !MayBeTaken(pickable)) return;
    // Stays closed until FinishRaising, after the glide or, for a gripped object, at the end of
    // this call.
    _canPickupThrowSwitch = false;
    Entity* object = pickable.GetEntity();
    SetHeld(object);

    pickable.OnItemPickedUp();
    pickable.SetShake(false);
    SetPickedUpObjectProperties(pickable);
    object->SetParent(ParentFor(pickable));
    ApplyHeldItemEffects(pickable);

    handItems[_currSelectedItemIdx] = object;
    // The object is passed along with the source Pickables, so the slot handler keeps this object
    // and does not build another.
    InventoryManager::Instance()->AddItemToSlot(pickable.itemToPlace, object, _currSelectedItemIdx,
                                                InventoryTypeEnum::Hand, ItemSourceChangeEnum::Pickables);
    RefreshHotbarButton(_currSelectedItemIdx);
    ShowHeldItemUI(&pickable);
    AudioManager::Instance()->PlaySFX("Pickup");
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-3")) tutorial->PointAtWhatIsLeftToCarry();

    // What the hand model grips jumps straight to its pose; anything else glides there and
    // finishes the pickup on arrival.
    if (!pickable.isHeldOnHandModel) return GlideToHoldPose(pickable);
    Mount(pickable);
    FinishPickup();
}

void PickupPlaceScript::GlideToHoldPose(PickablesScript& pickable) {
    Entity* object = pickable.GetEntity();
    // Read after Pickup has set the new parent, so both poses are measured in the same space.
    const HoldPose from{object->LocalPosition(), object->LocalRotation(), object->LocalScale()};
    const HoldPose to = HoldPoseOf(pickable);
    glide =
        StartTween(object, pickupObjAnimDur,
                   [=](float t) {
                       object->SetLocalPose(Lerp(from.position, to.position, t), Lerp(from.rotation, to.rotation, t));
                       object->SetLocalScale(Lerp(from.scale, to.scale, t));
                   })
            .BoundTo(this)
            .OnComplete([this] { FinishPickup(); });
    // The item floats in front of the camera, so the empty hands move out of view.
    MoveHands(false);
}

void PickupPlaceScript::FinishPickup() {
    FinishRaising();
    OnPickupBuildItem.Invoke(GetCurrHeldItemData());
}

// The common end of pickup and switch: actions are allowed again, and the ghost appears if the
// item can be placed.
void PickupPlaceScript::FinishRaising() {
    _canPickupThrowSwitch = true;
    const BuildItem* item = GetCurrHeldItemData();
    if (item && !item->cantBePlaced) objPlacerScript->Toggle(true);
}

void PickupPlaceScript::SetHeld(Entity* object) {
    // Must be set before SetToolHeld, which looks for the tool on it.
    _heldObj = object;
    SetToolHeld(true);
}

void PickupPlaceScript::ApplyHeldItemEffects(PickablesScript& pickable) {
    BuildItem& item = *pickable.itemToPlace;
    // Only prepares the placer; the ghost is switched on by FinishRaising, after the movement.
    if (!item.cantBePlaced) {
        objPlacerScript->SetObjectToPlace(&item, pickable.GetEntity());
        objPlacerScript->SetEnabled(true);
    }
    // For a basket, the upgrade that belongs to its size decides the speed; any other item uses
    // its own modifier.
    float speed = item.movementSpeedModifier;
    if (const auto* basket = pickable.Get<LaundryBasketPickableScript>())
        speed = LaundryUpgradeManager::CurrValue(BasketFeature(static_cast<int>(basket->basketSize)), speed);
    PlayerScript::Instance()->AddMoveSpeedModifierPercentage(speed, kSpeedModifierId);
}

void PickupPlaceScript::ClearHeldItemEffects() {
    PlayerScript::Instance()->RemoveMoveSpeedModifierPercentage(kSpeedModifierId);
}

void PickupPlaceScript::SetPickedUpObjectProperties(PickablesScript& pickable) {
    // The layers must be noted before the next line overwrites them, or there would be nothing to
    // restore after placing or throwing.
    pickable.SetListLayers();
    pickable.GetEntity()->SetLayerRecursively(PickablesScript::kHeldLayer);
    // A kinematic body follows the hand and is not pulled away by gravity or collisions.
    if (auto* body = pickable.Get<Rigidbody>()) body->SetKinematic(true);
}

// The object stays on the held layer until the next physics step. It may be destroyed during the
// wait, so the reference is tested again afterwards.
Routine PickupPlaceScript::RestoreObjectPropertiesAndLayers(Ref<PickablesScript> pickable) {
    co_await PhysicsStep();
    if (pickable) pickable->RestoreListLayers();
}

void PickupPlaceScript::StopPlacing() {
    objPlacerScript->Toggle(false);
    objPlacerScript->SetEnabled(false);
}

void PickupPlaceScript::PlaceObject(Entity& placedObj, bool isKinematicAfterPlace) {
    PickablesScript* pickable = placedObj.Get<PickablesScript>();
    if (auto* body = placedObj.Get<Rigidbody>()) body->SetKinematic(isKinematicAfterPlace);
    StartRoutine(RestoreObjectPropertiesAndLayers(pickable));

    // Listeners run before the object counts as placed, so IsPlaced does not yet reflect this
    // placement when they ask.
    pickable->OnPlaced.Invoke();
    pickable->SetIsPlaced(true);
    pickable->DetectSurroundings();
    pickable->AddRatingIncrease();

    MoveHands(true);
    // Empties the slot and the hand; the object itself stays in the world.
    FinishLettingGo("Place");
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-3")) tutorial->ItemPlaced(placedObj);
}

bool PickupPlaceScript::HasRoomToThrow() const {
    const float pitch = playerCamera->GetEntity()->Euler().x;
    // Pitch runs from 0 to 360, and looking up wraps around to values above 270. With a limit of
    // 50, a pitch of 60 is too far down, while 330, which is 30 degrees up, is allowed.
    const bool looksTooFarDown = pitch > disableThrowMaxXLookAngle && pitch <= 270;
    return !looksTooFarDown && !Raycast(LookRay(), disableThrowRaycastDist, detectThrowLayers);
}

void PickupPlaceScript::ThrowHeldObj() {
    if (!_heldObj) return;
    if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
    Entity& object = *_heldObj;
    PickablesScript* pickable = object.Get<PickablesScript>();
    if (pickable->itemToPlace->cantBeThrown || !_canPickupThrowSwitch || !HasRoomToThrow()) return;
    _canPickupThrowSwitch = false;

    const Ray look = LookRay();
    const PlacedObjectStorage* storage = PlacedObjectStorage::Existing();
    object.SetParent(storage ? storage->objectParent.Get() : nullptr);
    // The hold pose may have shrunk the object to fit the view, so it gets its full scale back.
    object.SetLocalScale(Vec3(1));
    object.SetPosition(look.At(1));
    // Turns the object to face the player: with the camera at yaw 90 it gets -90. A wall object
    // keeps its rotation.
    if (!pickable->itemToPlace->isWallObject) object.SetEuler({0, playerCamera->GetEntity()->Euler().y - 180, 0});
    if (auto* body = object.Get<Rigidbody>()) {
        // Must come before the impulse, since a kinematic body does not react to forces.
        body->SetKinematic(false);
        body->SetFreezePosition(false);
        body->SetFreezeRotation(false);
        // Whatever speed it gathered in the hand is forgotten.
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->AddForce(look.direction * throwForce, ForceMode::Impulse);
    }
    StartRoutine(RestoreObjectPropertiesAndLayers(pickable));

    // No new pickup, throw or switch until the hands are back up.
    MoveHands(true).OnComplete([this] { _canPickupThrowSwitch = true; });
    // The slot is emptied first, so Thrown already runs with an empty hand.
    FinishLettingGo("Throw");
    pickable->Thrown();
    PlayerInteractScript::Existing()->ClearGiveItemInteraction();
}

// Uses the item up: the object is destroyed and not put into the world. An empty hand does
// nothing, and an empty sound id plays "Place".
void PickupPlaceScript::ReleaseHeldObj(std::string_view sfxIDToPlay) {
    Entity* object = GetCurrHeldItem();
    if (!object) return;
    object->Destroy();
    ClearItemName();
    FinishLettingGo(sfxIDToPlay.empty() ? "Place" : sfxIDToPlay);
    RefreshHeldItem();
}

void PickupPlaceScript::FinishLettingGo(std::string_view sound) {
    // Comes first, so listeners that hear of the null item already find the slot empty.
    RemoveCurrentlyHeldItem();
    OnPickupBuildItem.Invoke(nullptr);
    AudioManager::Instance()->PlaySFX(sound);
    if (auto* store = OfflineDataManager::Existing()) store->MarkSaveIsRequired();
}

void PickupPlaceScript::DestroyCurrHeldItem() {
    Entity* object = GetCurrHeldItem();
    // An item marked as not destroyable stays in the hand.
    if (!object || object->Get<PickablesScript>()->isNotDestroyable) return;
    object->Destroy();
    RemoveCurrentlyHeldItem();
    RefreshHeldItem();
}

void PickupPlaceScript::RemoveCurrentlyHeldItem() {
    if (!IsSlot(_currSelectedItemIdx)) return;
    StopPlacing();
    SetToolHeld(false);
    // During a switch _heldObj can still be the object of the previous slot; it is then kept, so
    // that SwitchItem can hide it. The comparison reads the slot, so it must come before the slot
    // is cleared.
    if (_heldObj == GetCurrHeldItem()) _heldObj = nullptr;
    handItems[_currSelectedItemIdx] = nullptr;
    // Takes the item out of the inventory. Callers that want the object itself gone destroy it
    // themselves, as a placed or thrown one lives on.
    InventoryManager::Instance()->DestroyItem(_currSelectedItemIdx, InventoryTypeEnum::Hand,
                                              ItemSourceChangeEnum::Pickables);
    RefreshHotbarButton(_currSelectedItemIdx);
    ClearHeldItemEffects();
    ShowHeldItemUI(nullptr);
}

} // namespace quellora
