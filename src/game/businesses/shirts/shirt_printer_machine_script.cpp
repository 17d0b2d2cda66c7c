/*
 * Runs a shirt printer from choice to finished shirt, for the player and for staff. OnClickPrint
 * and StaffDoneInteract each take ink and call StartPrinting; OnUpdate then counts the time until
 * FinishPrinting puts a shirt in currPrintedShirt. That shirt blocks new choices until
 * OnInteractTakeShirt or StaffTakeShirt removes it. Both sides share isPrinting, currPrintedShirt
 * and currCartridgeAmt.
 */
#include "game/businesses/shirts/shirt_printer_machine_script.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "game/businesses/shirts/quest_tutorial_shirt_printing_scene_instance.h"
#include "game/businesses/shirts/shirt_printer_ui_screen.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/shirt_printing_staff.h"
#include "game/staff/staff_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {
namespace {

void ResetCanvas() {
    if (auto* screen = GameUIScreensManager::Find<ShirtPrinterUiScreen>()) screen->ResetCanvas();
}

} // namespace

REGISTER_COMPONENT(ShirtPrinterMachineScript);

void ShirtPrinterMachineScript::Describe(Fields& fields) {
    fields.Required("shirtPickableItem", shirtPickableItem);
    fields.Required("shirtSpawnPos", shirtSpawnPos);
    fields.Value("printingDuration", printingDuration);
    fields.Required("takePrintedShirtInteraction", takePrintedShirtInteraction);
    fields.Value("currCartridgeAmt", currCartridgeAmt);
    fields.Value("maxCartridgeAmt", maxCartridgeAmt);
    fields.Value("anim", anim);
    fields.Value("objectsDuringPrinting", objectsDuringPrinting);
    fields.Operation("ClickBtnUiDrawing", &ShirtPrinterMachineScript::ClickBtnUiDrawing);
    fields.Operation("RefillCartridge", &ShirtPrinterMachineScript::RefillCartridge);
    fields.Operation("OnInteractTakeShirt", &ShirtPrinterMachineScript::OnInteractTakeShirt);
}

void ShirtPrinterMachineScript::OnCreate() {
    takePrintedShirtInteraction->SetActive(false);
    objectsDuringPrinting.ActivateDeactivateObjects(false);
}

void ShirtPrinterMachineScript::ClickBtnUiDrawing() {
    // isStaffInteracting closes the drawing screen to the player from the start of a staff
    // member's errand, before isPrinting is set.
    if (isPrinting || isStaffInteracting) return ShowNotice("popup-shirt-printing-machine-curr-printing");
    if (currPrintedShirt) return ShowNotice("popup-shirt-printing-machine-shirt-unclaimed");
    if (auto* screens = GameUIScreensManager::Existing()) screens->OpenShirtPrinterScreen();
}

void ShirtPrinterMachineScript::ClickBtnShirtSize(ShirtPrintingShirtSizeEnum size) {
    if (isPrinting) return ShowNotice("popup-shirt-printing-machine-curr-printing");
    if (currPrintedShirt) return ShowNotice("popup-shirt-printing-machine-shirt-unclaimed");
    currSelectedSize = size;
}

void ShirtPrinterMachineScript::ClickBtnShirtColor(ShirtPrintingShirtColorEnum color) {
    if (isPrinting) return ShowNotice("popup-shirt-printing-machine-curr-printing");
    if (currPrintedShirt) return ShowNotice("popup-shirt-printing-machine-shirt-unclaimed");
    currSelectedColor = color;
}

bool ShirtPrinterMachineScript::OnClickPrint() {
    std::string_view refusal;
    // The first missing thing decides the notice: with no size, no colour and no ink, only the
    // size is named. A refusal spends no ink.
    if (currSelectedSize == ShirtPrintingShirtSizeEnum::None)
        refusal = "popup-shirt-printing-size-not-selected";
    else if (currSelectedColor == ShirtPrintingShirtColorEnum::None)
        refusal = "popup-shirt-printing-color-not-selected";
    else if (currCartridgeAmt <= 0)
        refusal = "popup-shirt-printing-no-ink";
    if (!refusal.empty()) {
        ShowForcedNotice(std::string(refusal));
        return false;
    }
    // The comparison sees the amount before the decrement: at 1 the ink falls to 0 and restockers
    // are asked, at 2 it falls to 1 and they are not.
    if (currCartridgeAmt-- == 1) AskRestockersForInk();
    StartPrinting();
    if (auto* lesson = QuestTutorialShirtPrintingSceneInstance::AtStep(6)) lesson->PrintShirtQ6();
    return true;
}

void ShirtPrinterMachineScript::StaffDoneInteract(ShirtPrintingShirtColorEnum color, ShirtPrintingShirtSizeEnum size) {
    // The errand's mark is lifted here, and isPrinting takes over from it in StartPrinting below.
    isStaffInteracting = false;
    currSelectedSize = size;
    currSelectedColor = color;
    const int before = currCartridgeAmt;
    // The amount is held at 0 or above: 1 becomes 0, and 0 stays 0. Both cases call for ink, while
    // 2 becomes 1 and does not.
    currCartridgeAmt = std::max(before - 1, 0);
    if (before <= 1) AskRestockersForInk();
    StartPrinting();
}

void ShirtPrinterMachineScript::AskRestockersForInk() {
    StaffManager::AskUnlocked<RestockerStaff>(StaffTypeEnum::Restocker,
                                              [](RestockerStaff& restocker) { return restocker.CheckPrinting(); });
}

void ShirtPrinterMachineScript::StartPrinting() {
    timer = 0;
    isPrinting = true;
    if (anim) anim->SetBool("isPrinting", true);
    objectsDuringPrinting.ActivateDeactivateObjects(true);
}

void ShirtPrinterMachineScript::OnUpdate() {
    if (!isPrinting) return;
    // With the default duration of 5, the shirt comes out in the first update whose summed time
    // reaches 5.
    timer += Time().Delta();
    if (timer >= printingDuration) FinishPrinting();
}

void ShirtPrinterMachineScript::FinishPrinting() {
    isPrinting = false;
    timer = 0;
    ShirtPrintingSystem& system = *ShirtPrintingSystem::Instance();
    // The print material has to carry the canvas texture before it is handed to
    // SetShirtDrawableAtSpawn below; without the screen it is used as it stands.
    if (auto* screen = GameUIScreensManager::Find<ShirtPrinterUiScreen>()) screen->BindPrintMaterial();
    Entity* shirt = Instantiate(shirtPickableItem->TemplateObject(), shirtSpawnPos->Position(),
                                shirtSpawnPos->Rotation(), shirtSpawnPos.Get());
    shirt->SetLayerRecursively(0);
    // A kinematic body is not moved by gravity, so the shirt stays at the spawn position until it
    // is taken.
    if (auto* body = shirt->Get<Rigidbody>()) body->SetKinematic(true);
    auto* printed = shirt->Get<ShirtPrintingPickableScript>();
    printed->SetShirtColor(system.GetShirtColorMaterial(currSelectedColor));
    printed->SetShirt(currSelectedSize, currSelectedColor);
    printed->SetShirtDrawableAtSpawn(system.shirtGambarMaterial.Get());
    currPrintedShirt = printed;
    takePrintedShirtInteraction->SetActive(true);
    if (anim) anim->SetBool("isPrinting", false);
    objectsDuringPrinting.ActivateDeactivateObjects(false);
    // Staff are polled last, when IsShirtPrintedForStaff already answers true for the new shirt.
    ShirtPrintingStaff::Poll();
}

void ShirtPrinterMachineScript::ReleaseShirt() {
    // Destroys the shirt's entity, so callers must first read the item properties they pass on.
    // currPrintedShirt must not be null here; both callers check it.
    currPrintedShirt->GetEntity()->Destroy();
    currPrintedShirt = nullptr;
    if (anim) anim->SetTrigger("claim");
}

void ShirtPrinterMachineScript::OnInteractTakeShirt() {
    if (!currPrintedShirt) return;
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    // A player with full hands gets a notice and the shirt stays in the printer, still ready to be
    // taken.
    if (!hand || hand->GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    takePrintedShirtInteraction->SetActive(false);
    hand->PutInHand(shirtPickableItem.Get(), currPrintedShirt->GetItemProperties());
    ReleaseShirt();
    // The next print needs a fresh choice, as OnClickPrint refuses None.
    currSelectedSize = ShirtPrintingShirtSizeEnum::None;
    currSelectedColor = ShirtPrintingShirtColorEnum::None;
    ResetCanvas();
}

void ShirtPrinterMachineScript::StaffTakeShirt(ShirtPrintingStaff& staff) {
    if (!currPrintedShirt) return;
    takePrintedShirtInteraction->SetActive(false);
    staff.SpawnHeldItem(shirtPickableItem.Get(), currPrintedShirt->GetItemProperties());
    ReleaseShirt();
    ResetCanvas();
}

void ShirtPrinterMachineScript::RefillCartridge(Entity* obj) {
    if (currCartridgeAmt >= maxCartridgeAmt) return ShowNotice("popup-shirt-printing-max-cartridge");
    const auto* cartridge = obj ? obj->Get<ShirtPrinterCartridgePickableScript>() : nullptr;
    if (!cartridge) return;
    // Ink above the maximum is lost: with 8 of 10 charges, a cartridge of 5 gives 10, not 13. The
    // cartridge is read before the held item is destroyed.
    currCartridgeAmt = std::min(currCartridgeAmt + cartridge->inkRefill, maxCartridgeAmt);
    if (auto* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
    if (auto* lesson = QuestTutorialShirtPrintingSceneInstance::AtStep(4)) lesson->InsertCartridgeQ4();
    // An empty printer is not ready for staff, so they are polled again now that there is ink.
    ShirtPrintingStaff::Poll();
}

void ShirtPrinterMachineScript::StaffRefillCartridge(Entity* obj) {
    // A null object, or one that is no cartridge, leaves the ink alone. Using up the cartridge is
    // left to the caller.
    const auto* cartridge = obj ? obj->Get<ShirtPrinterCartridgePickableScript>() : nullptr;
    if (cartridge) currCartridgeAmt = std::min(currCartridgeAmt + cartridge->inkRefill, maxCartridgeAmt);
}

bool ShirtPrinterMachineScript::IsPrinterReadyForStaff() const {
    const auto* screens = GameUIScreensManager::Existing();
    // If there is no screens manager, the player counts as not drawing.
    const bool isPlayerDrawing = screens && screens->IsCurrent("ShirtPrinterUiScreen");
    return !isPrinting && !currPrintedShirt && currCartridgeAmt >= 1 && !isPlayerDrawing;
}

} // namespace quellora
