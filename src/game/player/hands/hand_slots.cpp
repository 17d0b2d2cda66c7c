/*
 * Keeps one object per slot of the Hand list in handItems and animates the change from one slot to
 * another. TrySwitchItem checks whether a switch is allowed, SelectSlot lowers the hands,
 * SwitchItem exchanges the objects while they are down, and Raise brings them up again. Until then
 * _currSelectedItemIdx already names the new slot while _heldObj is still the old object.
 * Inventory events rebuild or swap the objects, then replay the selection through RefreshHeldItem
 * if the selected slot was touched. _canPickupThrowSwitch stays false from SelectSlot until
 * FinishRaising.
 */
#include "engine/scene/templates.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/player_interact_script.h"

namespace quellora {
namespace {

PickablesScript* PickableOf(const Entity* object) { return object ? object->Get<PickablesScript>() : nullptr; }

// An empty hand forbids nothing. An object in a slot must carry a PickablesScript, as it is read
// without a check.
bool ForbidsSwitching(const Entity* object) {
    return object && PickableOf(object)->itemToPlace->cantSwapToOtherHotbarSlot;
}

bool IsGripped(const Entity* object) { return object && PickableOf(object)->isHeldOnHandModel; }

} // namespace

// Puts one copy into each empty Hand slot other than the selected one, then offers the rest to
// AddItem, whose result HandGift counts as not given. With amount 3, slots 0 and 2 empty and slot
// 0 selected, slot 2 takes one and AddItem gets 2.
int PickupPlaceScript::StowBesideInUse(BuildItem* item, int amount) {
    InventoryManager& inventory = *InventoryManager::Instance();
    const PickupPlaceScript* hand = Existing();
    // Without a hand, -1 matches no slot, so none is skipped.
    const int inUse = hand ? hand->CurrSelectedItemIdx() : -1;
    for (std::optional<int> slot = inventory.CheckAnyInventorySlotEmpty(InventoryTypeEnum::Hand); slot && amount > 0;
         slot = inventory.CheckAnyInventorySlotEmpty(InventoryTypeEnum::Hand, *slot + 1)) {
        // The search goes on from the slot after this one; starting over would find the skipped
        // slot again without end.
        if (*slot == inUse) continue;
        inventory.AddItemToSlot(item, *slot, "", InventoryTypeEnum::Hand);
        --amount;
    }
    return amount > 0 ? inventory.AddItem(item, {.amount = amount}) : 0;
}

void PickupPlaceScript::HotbarSubscribe() {
    InventoryManager* inventory = InventoryManager::Existing();
    // The flag is set only once an inventory exists, so an early call can be repeated later.
    // Further calls return here and add no second set of handlers.
    if (!inventory || std::exchange(isSubscribed, true)) return;
    InventoryManager::ListEvents& hand = inventory->EventsOf(InventoryTypeEnum::Hand);
    hand.onItemAdded.Add(this, &PickupPlaceScript::OnRefreshHotbarItemSlot);
    hand.onItemDestroyed.Add(this, &PickupPlaceScript::OnRefreshHotbarItemSlot);
    inventory->onRuntimeItemMoved.Add(this, &PickupPlaceScript::OnMovedItemSlot);
}

void PickupPlaceScript::PutInHand(BuildItem* item, std::string itemProperties) {
    InventoryManager::Instance()->AddItemToSlot(item, _currSelectedItemIdx, std::move(itemProperties),
                                                InventoryTypeEnum::Hand);
}

// With maxHandItems at 5, slot 4 wraps to 0, and so does a tool slot such as 7.
void PickupPlaceScript::NextItem() {
    TrySwitchItem(_currSelectedItemIdx + 1 < maxHandItems ? _currSelectedItemIdx + 1 : 0);
}

// With maxHandItems at 5, slot 3 goes to 2, slot 0 wraps to 4, and tool slot 7 is first cut down
// to 5 and so lands on 4.
void PickupPlaceScript::PrevItem() {
    // From a tool, whose slot lies beyond the hotbar, it goes to the hotbar's end.
    TrySwitchItem(_currSelectedItemIdx > 0 ? std::min(_currSelectedItemIdx, maxHandItems) - 1 : maxHandItems - 1);
}

// Blocks TrySwitchItem and AnimHandDown. RefreshHeldItem still works, since SelectSlot does not
// ask this flag.
void PickupPlaceScript::SetEnableSwitchItem(bool isEnabled) {
    SetActiveHotbar(isEnabled);
    _canSwitch = isEnabled;
}

void PickupPlaceScript::TrySwitchItem(int idx, bool bypassHotbarInactive, bool playHandAnimIfEmptyToEmpty) {
    // A slot beyond the Hand list would have no record, and what was picked up into it would never be saved.
    if (!IsSlot(idx) || !InventoryManager::Instance()->GetItemRuntime(idx, InventoryTypeEnum::Hand)) return;
    // Refused while another movement is running, while the pickup button is held, and for the slot
    // already selected. The bypass below skips only the HUD's say, none of these.
    if (!_canPickupThrowSwitch || !_canSwitch || idx == _currSelectedItemIdx || isHoldingPickupBtn) return;
    if (!bypassHotbarInactive && !IsHotbarUsable()) return;
    if (ForbidsSwitching(_heldObj)) return;
    SelectSlot(idx, playHandAnimIfEmptyToEmpty);
}

// Replays the selection of the current slot after its contents have changed.
void PickupPlaceScript::RefreshHeldItem() {
    LetGoPickupBtn();
    // The glide has to stop before Mount, or it would go on moving the object away from its hold
    // pose.
    Cancel(glide);
    if (PickablesScript* pickable = PickableOf(_heldObj)) Mount(*pickable);
    SelectSlot(_currSelectedItemIdx, true);
}

// Makes none of the checks of TrySwitchItem; callers must pass a valid slot.
void PickupPlaceScript::SelectSlot(int idx, bool playHandAnimIfEmptyToEmpty) {
    HideToolHUDs();
    _canPickupThrowSwitch = false;
    _currSelectedItemIdx = idx;
    StopPlacing();
    // The old tool is let go before the hands move, so it cannot be used on the way down.
    SetToolHeld(false);

    const Entity* next = handItems[idx];
    const bool isEmptyToEmpty = !next && !_heldObj;
    // With nothing to lower or show, the switch is done at once unless the caller wants the
    // movement.
    if (isEmptyToEmpty && !playHandAnimIfEmptyToEmpty) {
        SwitchItem(false);
    } else {
        // Tells AnimHandUp to keep away: cancelling this lowering would also lose the SwitchItem
        // that follows it.
        isLoweringForSwitch = true;
        MoveHeldItem(false);
        MoveHands(false).OnComplete([this] { SwitchItem(true); });
    }

    // The HUD already shows the next item while the old one is still being lowered.
    ShowHeldItemUI(PickableOf(next));
    SetHotbarBG();
    if (ForbidsSwitching(next)) LockHotbar(true);
    if (isEmptyToEmpty) LockHotbar(false);
}

void PickupPlaceScript::SwitchItem(bool wereHandsLowered) {
    isLoweringForSwitch = false;
    Entity* next = GetCurrHeldItem();
    // On a refresh both may be the same object, which then must not be hidden.
    if (_heldObj && _heldObj != next) _heldObj->SetActive(false);

    if (next) {
        next->SetActive(true);
        ApplyHeldItemEffects(*PickableOf(next));
    } else {
        ClearHeldItemEffects();
    }
    SetHeld(next);
    // Either way ends in FinishRaising, which allows actions again; if the hands never went down,
    // that happens at once.
    wereHandsLowered ? Raise() : FinishRaising();
    OnPickupBuildItem.Invoke(GetCurrHeldItemData());
    PlayerInteractScript::Existing()->ClearGiveItemInteraction();
}

void PickupPlaceScript::Raise() {
    // The hands stay down while an item floats in front of the camera.
    if (!_heldObj || IsGripped(_heldObj)) MoveHands(true);
    // The end is tied to the item's movement because that one runs in both cases, while the hands
    // may stay down.
    MoveHeldItem(true).OnComplete([this] { FinishRaising(); });
}

// Lowers the hands without changing the slot. Once they are down, actions are allowed again, and
// the hands stay there until something raises them.
void PickupPlaceScript::AnimHandDown() {
    if (!_canPickupThrowSwitch || !_canSwitch || isHoldingPickupBtn) return;
    _canPickupThrowSwitch = false;
    MoveHeldItem(false);
    MoveHands(false).OnComplete([this] { _canPickupThrowSwitch = true; });
}

void PickupPlaceScript::AnimHandUp() {
    // A switch raises the hands itself, and would be lost if its lowering were cut short.
    if (isLoweringForSwitch) return;
    _canPickupThrowSwitch = false;
    Raise();
}

Tween PickupPlaceScript::MoveHands(bool up) {
    return MoveToHeight(handObject, up ? _initialHandsYPosition : handDownY);
}

Tween PickupPlaceScript::MoveHeldItem(bool up) { return MoveToHeight(objectParent, up ? 0 : heldItemMoveY); }

Tween PickupPlaceScript::MoveToHeight(Entity* part, float height) {
    // Two movements of the same part would pull against each other. The new one starts from the
    // height where the old one stopped.
    CancelTweens(part);
    const Vec3 from = part->LocalPosition();
    return TweenValue(part, from, {from.x, height, from.z}, handMoveDur,
                      [part](Vec3 at) { part->SetLocalPosition(at); })
        .RealTime();
}

Entity* PickupPlaceScript::ParentFor(const PickablesScript& pickable) const {
    return pickable.isHeldOnHandModel ? objectParentOnHandModel : objectParent;
}

PickupPlaceScript::HoldPose PickupPlaceScript::HoldPoseOf(const PickablesScript& pickable) const {
    const Quat rotation = FromEuler(pickable.rotationOnCam);
    // A pose given by content is used as it is. An object in the hand model's grip takes this path
    // even without a position and then sits at the grip's origin.
    if (pickable.positionOnCam || pickable.isHeldOnHandModel) {
        const Vec3 parentScale = pickable.isHeldOnHandModel ? objectParentOnHandModel->WorldScale() : Vec3(1);
        // Dividing by the parent's scale gives the object its intended size in the world: under a
        // hand of scale 2, globalScaleOnCam 1 becomes a local scale of 0.5.
        return {pickable.positionOnCam.value_or(Vec3()), rotation, pickable.globalScaleOnCam / parentScale};
    }
    const Bounds bounds = pickable.LocalBounds();
    // Fits the diagonal of the bounds into fittedHoldSize. If that is 0.5, a diagonal of 2 gives
    // scale 0.25, while a diagonal of 0.4 would give 1.25 and is capped at 1, so small objects are
    // not enlarged.
    const float scale = std::min(1.0f, fittedHoldSize / glm::length(bounds.Size()));
    // Subtracting the turned and scaled centre puts the middle of the object, not its pivot, at
    // fittedHoldCenter.
    return {fittedHoldCenter - rotation * bounds.Center() * scale, rotation, Vec3(scale)};
}

void PickupPlaceScript::Mount(PickablesScript& pickable) {
    Entity* object = pickable.GetEntity();
    const HoldPose pose = HoldPoseOf(pickable);
    // The parent comes first because pose and scale are local to it.
    object->SetParent(ParentFor(pickable));
    object->SetLocalPose(pose.position, pose.rotation);
    object->SetLocalScale(pose.scale);
}

void PickupPlaceScript::RebuildHandObject(int slot) {
    if (Entity* previous = std::exchange(handItems[slot], nullptr)) {
        // The hand and its tool let go before the object is destroyed, so neither goes on using
        // it.
        if (_heldObj == previous) {
            SetToolHeld(false);
            _heldObj = nullptr;
        }
        previous->Destroy();
    }

    InventoryManager& inventory = *InventoryManager::Instance();
    const ItemDataRuntime* entry = inventory.GetItemRuntime(slot, InventoryTypeEnum::Hand);
    if (const Entity* original = entry && entry->ItemData ? entry->ItemData->TemplateObject() : nullptr) {
        // Copied here, and the record fetched again further down, because hooks that run during
        // creation might change the inventory that entry points into.
        const std::string properties = entry->ItemProperties;
        // Outside the hand, which may be hidden, so that its create hooks come before its properties.
        Entity* object = Instantiate(original);
        Guarded(object->GetHandle(), [&] { ApplyItemProperties(object, properties); });
        inventory.GetItemRuntime(slot, InventoryTypeEnum::Hand)->ItemGO = handItems[slot] = object;

        PickablesScript& pickable = *PickableOf(object);
        pickable.SetIsPlaced(false);
        SetPickedUpObjectProperties(pickable);
        Mount(pickable);
        // Only the object of the selected slot may be visible; the others wait inactive in their
        // slots.
        object->SetActive(slot == _currSelectedItemIdx);
        pickable.OnLoadedAsHandItem.Invoke();
    }
    RefreshHotbarButton(slot);
}

void PickupPlaceScript::LoadObjectsInHand() {
    if (std::exchange(hasLoadedHandObj, true)) return;
    // The save may be handed over before this component has started.
    HotbarSubscribe();
    // Every object waits hidden, and the first slot's comes out when the hands are down.
    _currSelectedItemIdx = -1;
    for (int slot = 0; IsSlot(slot); ++slot) RebuildHandObject(slot);
    LetGoPickupBtn();
    // Goes around the checks of TrySwitchItem, so the first slot comes out even while the hotbar
    // is unusable.
    SelectSlot(0, true);
}

void PickupPlaceScript::OnRefreshHotbarItemSlot(int index, ItemSourceChangeEnum sourceChange) {
    // Pickables marks a change made by the hand itself, in Pickup or RemoveCurrentlyHeldItem.
    // handItems is already right then, and a rebuild would destroy the very object just picked up.
    if (sourceChange == ItemSourceChangeEnum::Pickables || !IsSlot(index)) return;
    RebuildHandObject(index);
    if (index == _currSelectedItemIdx) RefreshHeldItem();
}

void PickupPlaceScript::OnMovedItemSlot(InventoryTypeEnum typeFrom, int slotFrom, InventoryTypeEnum typeTo,
                                        int slotTo) {
    const bool isFromHand = typeFrom == InventoryTypeEnum::Hand;
    const bool isToHand = typeTo == InventoryTypeEnum::Hand;
    // A move between hand and bag concerns a single hand slot: from Hand 2 to bag 7, only slot 2
    // is rebuilt.
    if (isFromHand != isToHand)
        return OnRefreshHotbarItemSlot(isFromHand ? slotFrom : slotTo, ItemSourceChangeEnum::Inventory);
    if (!isFromHand || !IsSlot(slotFrom) || !IsSlot(slotTo)) return;

    // Within the hand the objects themselves change places, so nothing is created anew.
    std::swap(handItems[slotFrom], handItems[slotTo]);
    for (const int slot : {slotFrom, slotTo}) {
        RefreshHotbarButton(slot);
        // Hides an object that has just left the selected slot. The one that came in is shown by
        // SwitchItem, by way of RefreshHeldItem.
        if (handItems[slot] && slot != _currSelectedItemIdx) handItems[slot]->SetActive(false);
    }
    if (slotFrom == _currSelectedItemIdx || slotTo == _currSelectedItemIdx) RefreshHeldItem();
}

} // namespace quellora
