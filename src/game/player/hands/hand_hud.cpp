#include "game/player/hands/pickup_place_script.h"

namespace quellora {

void PickupPlaceScript::SetIsHoldingPickupBtn(bool value) {
    isHoldingPickupBtn = value;
    pickupHoldTimer = 0;
    ShowHoldProgress();
}

// TODO(GameUIScreensManager): its crosshair, item name, hold slider, hotbar, touch buttons and hints, in all of these.
void PickupPlaceScript::ShowHoldProgress() {}
void PickupPlaceScript::ShowItemName(const PickablesScript&) {}
void PickupPlaceScript::HideItemName() {}
void PickupPlaceScript::SetCanPickupUI(bool) {}
void PickupPlaceScript::SetCanPlaceUI() {}
void PickupPlaceScript::SetIsHoldObjectUI(bool, bool) {}
void PickupPlaceScript::ShowHeldItemUI(PickablesScript*) {}
void PickupPlaceScript::RefreshHotbarButton(int) {}
void PickupPlaceScript::SetHotbarBG() {}
void PickupPlaceScript::SetActiveHotbar(bool) {}
bool PickupPlaceScript::IsHotbarUsable() const { return true; }
void PickupPlaceScript::LockHotbar(bool) {}
void PickupPlaceScript::HideToolHUDs() {}
void PickupPlaceScript::ShowFinishTutorialNotice() {}

} // namespace quellora
