#pragma once

#include "engine/physics/queries.h"
#include "game/items/inventory/item_data_runtime.h"

namespace quellora {

class Camera;
class IItemProperties;
class InteractableHeldPickableBaseClass;
class ObjectPlacer;
class PickablesScript;

/// The player's hand: it picks items up, carries, places and throws them, and switches between the hotbar's slots.
///
/// The inventory's Hand list owns each slot's record and this component its live object. To put something into the
/// hand, add it to that list. The work is spread over the source files of this folder.
class PickupPlaceScript final : public Component {
public:
    static constexpr float PICKUP_HOLD_DUR = 0.5f;
    /// As the length of a tool's ray: that of the look ray.
    static constexpr float kDefaultReach = -1;

    /// The player's, or null in a scene without one.
    static PickupPlaceScript* Existing();

    void Describe(Fields& fields) override;

    /// The object in the selected slot, its definition and its state; each null for an empty hand.
    Entity* GetCurrHeldItem() const;
    BuildItem* GetCurrHeldItemData() const;
    IItemProperties* GetCurrHeldItemProperty() const;
    /// Replaces whatever the selected slot holds with a new item.
    void PutInHand(BuildItem* item, std::string itemProperties = {});
    /// Puts copies of an item where a number key takes one up: into the hand's free slots beside the one in use, so
    /// that what the player holds, or the bare fist, stays as it is, and what finds no room there into the bag. Answers
    /// how many found no room at all.
    static int StowBesideInUse(BuildItem* item, int amount);
    /// How a machine or a person takes the held item. One that is not destroyable stays.
    void DestroyCurrHeldItem();
    /// Empties the selected slot and leaves its object to the caller.
    void RemoveCurrentlyHeldItem();
    /// Destroys the held object with that sound, or else the sound of placing.
    void ReleaseHeldObj(std::string_view sfxIDToPlay = {});

    bool IsHoldingObject() const { return _heldObj; }
    bool IsHeldInteractInteracting() const;
    bool IsHeldInteractSecondaryInteracting() const;
    bool IsHoldingPickupBtn() const { return isHoldingPickupBtn; }
    /// False while the hands are moving.
    bool CanPickupThrowSwitch() const { return _canPickupThrowSwitch; }
    int CurrSelectedItemIdx() const { return _currSelectedItemIdx; }

    void TryPickupOrPlace();
    void LetGoPickupBtn();
    /// Finishes a placement, once the placer has moved the object.
    void PlaceObject(Entity& placedObj, bool isKinematicAfterPlace);
    void ThrowHeldObj();
    void LaundryOpenCloseListener();

    void TryInteractPickable();
    void TryReleaseInteractPickable();
    void TrySecondaryInteractPicable();
    void AnimEventStartInteractPickable();
    void AnimEventDoneInteractPickable();
    /// A tool's ray; empty on a miss. A custom mask serves one ray.
    RaycastHit GetRaycastHitInteractPickable(float customRaycastDist = kDefaultReach, bool checkTrigger = false,
                                             bool useCustomLayerMask = false);
    void SetCustomLayerMask(LayerMask mask) { customRaycastLayerMask = mask; }
    Vec3 GetCenterOfScreen() const;

    void LoadObjectsInHand();
    void TrySwitchItem(int idx, bool bypassHotbarInactive = false, bool playHandAnimIfEmptyToEmpty = false);
    /// Selects the selected slot again, whatever the hands are doing.
    void RefreshHeldItem();
    void NextItem();
    void PrevItem();
    void SetEnableSwitchItem(bool isEnabled);
    void SetActiveHotbar(bool isActive);
    void SetHotbarBG();
    /// For as long as the phone or a screen is up.
    void AnimHandDown();
    void AnimHandUp();

    LayerMask raycastLayerMask;
    LayerMask pickupLayers;
    Ref<ObjectPlacer> objPlacerScript;
    /// Carries what floats in front of the camera.
    Ref<Entity> objectParent;
    /// Carries what the hand model grips.
    Ref<Entity> objectParentOnHandModel;
    int maxHandItems = 8;
    /// The live object of each slot.
    std::array<Ref<Entity>, 30> handItems;
    /// With the definition of what became held, or null when the hand empties.
    Event<BuildItem*> OnPickupBuildItem;

private:
    struct HoldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    void OnCreate() override;
    void OnStart() override { HotbarSubscribe(); }
    void OnUpdate() override;

    // pickup_place_script.cpp
    Ray LookRay() const;
    void LookAt(PickablesScript& pickable);
    void StopLooking();
    void ClearItemName();
    static bool IsLockedByOpenShop(const PickablesScript& pickable);
    static bool MayBeTaken(const PickablesScript& pickable);
    static bool NeedsHold(const PickablesScript& pickable);
    void Pickup(PickablesScript& pickable);
    void GlideToHoldPose(PickablesScript& pickable);
    void FinishPickup();
    void FinishRaising();
    void SetHeld(Entity* object);
    void ApplyHeldItemEffects(PickablesScript& pickable);
    static void ClearHeldItemEffects();
    bool HasRoomToThrow() const;
    void StopPlacing();
    void FinishLettingGo(std::string_view sound);
    Routine RestoreObjectPropertiesAndLayers(Ref<PickablesScript> pickable);
    static void SetPickedUpObjectProperties(PickablesScript& pickable);

    // held_tool_relays.cpp
    /// Tells the tool that `_heldObj` is, if it is one.
    void SetToolHeld(bool isHeld);
    /// Closes the right hand round what it carries.
    void ShowGrip() const;

    // hand_slots.cpp
    void HotbarSubscribe();
    void SelectSlot(int idx, bool playHandAnimIfEmptyToEmpty);
    void SwitchItem(bool wereHandsLowered);
    void Raise();
    /// Replaces the slot's live object with one made from its record.
    void RebuildHandObject(int slot);
    HoldPose HoldPoseOf(const PickablesScript& pickable) const;
    void Mount(PickablesScript& pickable);
    void OnRefreshHotbarItemSlot(int index, ItemSourceChangeEnum sourceChange);
    void OnMovedItemSlot(InventoryTypeEnum typeFrom, int slotFrom, InventoryTypeEnum typeTo, int slotTo);
    bool IsSlot(int index) const { return index >= 0 && index < std::ssize(handItems); }
    Entity* ParentFor(const PickablesScript& pickable) const;
    /// Each replaces the tween that its object has.
    Tween MoveHands(bool up);
    Tween MoveHeldItem(bool up);
    Tween MoveToHeight(Entity* part, float height);

    // hand_hud.cpp
    void SetIsHoldingPickupBtn(bool value);
    void ShowHoldProgress();
    void ShowItemName(const PickablesScript& pickable);
    void HideItemName();
    void SetCanPickupUI(bool state);
    void ShowPickupHint(const PickablesScript* pickable);
    void SetCanPlaceUI();
    /// Null for an empty hand.
    void ShowHeldItemUI(PickablesScript* pickable);
    void RefreshHotbarButton(int slot);
    bool IsHotbarUsable() const;
    void LockHotbar(bool isLocked);
    void HideToolHUDs();

    Ref<Camera> playerCamera;
    float raycastDist = 4;
    LayerMask customRaycastLayerMask;
    LayerMask detectThrowLayers;
    float throwForce = 9.75f;
    float disableThrowRaycastDist = 1.35f;
    /// Degrees below the horizon.
    float disableThrowMaxXLookAngle = 60;
    /// The key to press, and the key to hold, for the item that is looked at.
    Ref<Entity> pickupHint;
    Ref<Entity> holdToPickupHint;
    Ref<Entity> handObject;
    float handMoveDur = 0.125f;
    float handDownY = -0.25f;
    float heldItemMoveY = -0.5f;
    float pickupObjAnimDur = 0.1f;
    float _initialHandsYPosition = 0;
    /// Where an item without a hold pose of its own has its middle, and the diagonal to which it is shrunk.
    Vec3 fittedHoldCenter{0.34f, -0.27f, 0.72f};
    float fittedHoldSize = 0.46f;

    /// What is in view. While the hands sink for a switch, it is still the object of the slot before.
    Ref<Entity> _heldObj;
    Ref<InteractableHeldPickableBaseClass> _heldInteractable;
    int _currSelectedItemIdx = 0;
    Ref<PickablesScript> previouslyLookedAtObject;
    bool isItemNameShown = false;
    bool isHoldingPickupBtn = false;
    float pickupHoldTimer = 0;
    bool _canPickupThrowSwitch = true;
    bool _canSwitch = true;
    bool isLoweringForSwitch = false;
    bool isSubscribed = false;
    bool hasLoadedHandObj = false;
    TweenId glide{};
};

} // namespace quellora
