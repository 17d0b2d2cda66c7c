#pragma once

#include "engine/scene/component.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/laundry/customers/order_types.h"

namespace quellora {

class Animator;
class BuildItem;
class ShirtPrintingPickableScript;
class ShirtPrintingStaff;

/// One printer of the printing room. The player picks a size and a colour, draws, and prints onto a blank shirt,
/// which waits in the printer until someone takes it. Each print takes one charge of ink.
class ShirtPrinterMachineScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void ClickBtnUiDrawing();
    void ClickBtnShirtSize(ShirtPrintingShirtSizeEnum size);
    void ClickBtnShirtColor(ShirtPrintingShirtColorEnum color);
    /// True when the print has started.
    bool OnClickPrint();
    void RefillCartridge(Entity* obj);
    void OnInteractTakeShirt();

    /// Idle, stocked with ink, and not in the player's hands on the drawing screen.
    bool IsPrinterReadyForStaff() const;
    void StaffStartInteract() { isStaffInteracting = true; }
    /// A staff member's errand that ended without a print.
    void StaffCancelInteract() { isStaffInteracting = false; }
    void StaffDoneInteract(ShirtPrintingShirtColorEnum color, ShirtPrintingShirtSizeEnum size);
    bool IsShirtPrintedForStaff() const { return currPrintedShirt; }
    void StaffTakeShirt(ShirtPrintingStaff& staff);
    void StaffRefillCartridge(Entity* obj);
    /// The day change ends a staff member's errand, whose mark would keep the player from the printer.
    void OnDayChange() { isStaffInteracting = false; }

    Ref<BuildItem> shirtPickableItem;
    Ref<Entity> shirtSpawnPos;
    float printingDuration = 5;
    float timer = 0;
    Ref<Entity> takePrintedShirtInteraction;
    Ref<ShirtPrintingPickableScript> currPrintedShirt;
    int currCartridgeAmt = 0;
    int maxCartridgeAmt = 10;
    Ref<Animator> anim;
    ObjectsToActivateDeactivate objectsDuringPrinting;
    ShirtPrintingShirtSizeEnum currSelectedSize = ShirtPrintingShirtSizeEnum::None;
    ShirtPrintingShirtColorEnum currSelectedColor = ShirtPrintingShirtColorEnum::None;
    bool isPrinting = false;
    bool isStaffInteracting = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void StartPrinting();
    void FinishPrinting();
    void AskRestockersForInk();
    /// Takes the waiting shirt out of the printer.
    void ReleaseShirt();
};

} // namespace quellora
