/*
 * Turns the hand's state into what the HUD shows: hold progress, the name of the object looked at,
 * buttons and key hints for the held item, and the hotbar. A change of gaze comes in through
 * ShowItemName and HideItemName, a change of held item through ShowHeldItemUI, and a change in one
 * slot through RefreshHotbarButton. The HUD is looked up on each call and never kept. The two
 * pickup hints belong to the hand itself, so they follow the gaze even where there is no HUD.
 */
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/items/item_data.h"
#include "game/items/placement/object_placer.h"
#include "game/items/screen/slot_buttons.h"
#include "game/items/tools/held_tools.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/hud/status_basket_ui_script.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/game_ui_screens_manager.h"

// What the hand shows on the HUD. In a scene without one it works unseen.
namespace quellora {
namespace {

GameUIScreensManager* Hud() { return GameUIScreensManager::Existing(); }

// A panel that is already inactive is left alone, so callers may hide it without knowing whether
// it was open.
void CloseIfShown(AnimationOpenClose& panel) {
    if (panel.GetEntity()->IsActiveSelf()) panel.ButtonAnimationClose();
}

} // namespace

// Press and release both reset the timer, so progress never carries over from one hold to the
// next.
void PickupPlaceScript::SetIsHoldingPickupBtn(bool value) {
    isHoldingPickupBtn = value;
    pickupHoldTimer = 0;
    ShowHoldProgress();
}

void PickupPlaceScript::ShowHoldProgress() {
    if (!Hud()) return;
    Hud()->pickupHoldSlider->SetActive(isHoldingPickupBtn);
    // Halfway through PICKUP_HOLD_DUR the fill is 0.5. OnUpdate ends the hold once it reaches 1.
    Hud()->pickupHoldSlider->SetFillAmount(pickupHoldTimer / PICKUP_HOLD_DUR);
}

// At most one of the two hints shows, and null hides both. An object that needs a hold but is kept
// in place by the tutorial gets neither, because TryPickupOrPlace would answer the press with a
// notice.
void PickupPlaceScript::ShowPickupHint(const PickablesScript* pickable) {
    if (pickupHint) pickupHint->SetActive(pickable && !NeedsHold(*pickable));
    const bool isLiftedByHolding =
        pickable && NeedsHold(*pickable) && !QuestTutorialSceneInstance::KeepsInPlace(*pickable->GetEntity());
    if (holdToPickupHint) holdToPickupHint->SetActive(isLiftedByHolding);
}

void PickupPlaceScript::ShowItemName(const PickablesScript& pickable) {
    // Comes before the HUD check because the hints can exist without a HUD.
    ShowPickupHint(&pickable);
    GameUIScreensManager* hud = Hud();
    if (!hud) return;
    hud->itemNameAnim->ButtonAnimationOpen();
    hud->itemNameText->SetStringID(pickable.itemToPlace->ItemNameID());
    hud->itemNameText->Get<Label>()->SetColor(pickable.itemToPlace->itemNameTextColor);

    const auto* basket = pickable.Get<LaundryBasketPickableScript>();
    // The gaze can go from a basket straight to another object without HideItemName in between, so
    // the basket panel has to be closed here too.
    if (!basket) return CloseIfShown(*hud->crosshairLaundryBasketStatAnim);
    hud->crosshairLaundryBasketStatAnim->ButtonAnimationOpen();
    hud->crosshairLaundryBasketStat->SetStatus(basket->state);
}

void PickupPlaceScript::HideItemName() {
    ShowPickupHint(nullptr);
    if (!Hud()) return;
    CloseIfShown(*Hud()->itemNameAnim);
    CloseIfShown(*Hud()->crosshairLaundryBasketStatAnim);
}

void PickupPlaceScript::SetCanPickupUI(bool state) {
    GameUIScreensManager* hud = Hud();
    if (!hud) return;
    hud->crosshair->SetColor(state ? hud->canPickupCrosshair : hud->cannotPickupCrosshair);
    hud->SetPickupBtnMobile(state);
}

void PickupPlaceScript::SetCanPlaceUI() {
    if (!Hud()) return;
    // A ghost that overlaps something loses only the mobile place button. Turning stays on offer,
    // as a turn may clear the overlap.
    const bool isOnSurface = objPlacerScript->canPlace && objPlacerScript->isOnSurface;
    Hud()->SetPlaceUIMobile(isOnSurface && !objPlacerScript->isGhostColliding);
    Hud()->SetRotationUIMobile(isOnSurface);
    // The keys for placing and turning, like the buttons, only while the ghost has somewhere to stand.
    Hud()->SetPlacePCHint(isOnSurface);
}

// Null stands for an empty hand: no throwing, no placing, no name, and the punch button if the HUD
// has one.
void PickupPlaceScript::ShowHeldItemUI(PickablesScript* pickable) {
    GameUIScreensManager* hud = Hud();
    if (!hud) return;
    const BuildItem* item = pickable ? pickable->itemToPlace.Get() : nullptr;
    const bool canThrow = item && !item->cantBeThrown;
    const bool canBePlaced = item && !item->cantBePlaced;

    hud->SetHoldingObjectPCHint(item);
    hud->SetThrowUIMobile(canThrow);
    hud->SetThrowPCHint(canThrow);
    SetCanPlaceUI();
    if (hud->punchUIMobile) hud->punchUIMobile->SetActive(!item);
    hud->SetHotbarItemNameText(item ? item->ItemNameID() : std::string());
    hud->SetHotbarLaundryBasketStat(pickable ? pickable->Get<LaundryBasketPickableScript>() : nullptr);

    // Undoes what an earlier tool may have set. The tool's own hints are written after this and
    // would be wiped if the order were reversed.
    hud->SetMainInteractablePickableBtn(false);
    hud->SetSecondaryInteractablePickableBtn(false);
    hud->ResetMouse1HintStringID();
    hud->ResetMouse2HintStringID();
    hud->SetMouse1PCHint(canBePlaced);
    hud->SetMouse2PCHint(canBePlaced);

    const auto* tool = pickable ? pickable->Get<InteractableHeldPickableBaseClass>() : nullptr;
    if (!tool) return;
    hud->SetMainInteractablePickableBtn(true, tool->interactionBtnSprite);
    hud->SetMouse1PCHint(true);
    hud->SetMouse1HintStringID(tool->interactionPCHintStringID);

    const auto* multi = dynamic_cast<const MultiInteractHeldPickableBaseClass*>(tool);
    // Overrides the hint set above for placing: a placeable tool with a single use ends up without
    // a second mouse hint.
    hud->SetMouse2PCHint(multi != nullptr);
    if (!multi) return;
    hud->SetSecondaryInteractablePickableBtn(true, multi->secondaryInteractionBtnSprite);
    hud->SetMouse2HintStringID(multi->secondaryInteractPCHintStringID);
}

void PickupPlaceScript::RefreshHotbarButton(int slot) {
    // The hand can have more slots than the HUD has buttons, and such a slot has nothing to
    // redraw.
    if (!Hud() || slot >= std::ssize(Hud()->hotbarButtons)) return;
    HotbarButtonScript& button = *Hud()->hotbarButtons[slot];
    button.SetData(button.RuntimeItemData());
}

// If no button stands for the selected slot, all of them end up deselected.
void PickupPlaceScript::SetHotbarBG() {
    if (!Hud()) return;
    for (HotbarButtonScript* button : Hud()->hotbarButtons)
        button->SetSelected(button->ItemSlotIndex() == _currSelectedItemIdx);
}

void PickupPlaceScript::SetActiveHotbar(bool isActive) {
    if (Hud() && Hud()->hotbarPanel) Hud()->hotbarPanel->SetActive(isActive);
}

// Without a HUD the hotbar counts as usable, or slots could never be switched there. An open
// inventory also allows switching while the hotbar is disabled.
bool PickupPlaceScript::IsHotbarUsable() const {
    return !Hud() || Hud()->IsHotbarEnabled() || Hud()->IsInventoryOpen();
}

void PickupPlaceScript::LockHotbar(bool isLocked) {
    if (Hud()) Hud()->SetHotbar(!isLocked, "pickable-cant-switch");
}

void PickupPlaceScript::HideToolHUDs() {
    if (Hud()) Hud()->DeactivateAllToolHUDs();
}

} // namespace quellora
