#pragma once

#include "game/staff/basket_carrying_staff.h"

namespace quellora {

class BuildItem;
class CustomerShoeCleaning;
class ShirtPrinterMachineScript;
class ShirtPrintingCustomerScript;
class ShoeCleaningMachine;
class WashingMachineShoePickableScript;

enum class ShirtPrintingStaffStateEnum {
    Idle,
    WalkToPrinter,
    InteractingPrinter,
    WalkToPickupShirt,
    WalkToDeliverShirt,
    WalkToShoeCust,
    WalkToShoeBuffer,
    WalkToTakeShoeBuffer,
    WalkToShoeWasher,
    WalkToTakeShoeWasher,
    WalkToDeliverShoe,
    WalkToIdle,
    OffMap,
    Demo,
    Slipped,
};

/// Prints the shirt that a waiting customer ordered and brings it over. With its special upgrade it also runs the
/// shoe corner: a customer's pair goes through both machines and back. It reserves nothing, and looks again on
/// arrival: work that has gone meanwhile is dropped.
class ShirtPrintingStaff final : public StaffRole<ShirtPrintingStaffStateEnum> {
public:
    using StaffRestockStateEnum = ShirtPrintingStaffStateEnum;

    static constexpr float INTERACT_PRINTER_DUR = 5;

    ShirtPrintingStaff() { InitFSM(); }
    /// CheckAll on the hired member, if there is one: what makes work calls this.
    static void Poll();
    void Describe(Fields& fields) override;

    bool isNPCWalking() const override;
    void EndShift() override;
    void BuySpecialUpgrade() override;

    // Pollers: true when the work was taken.
    bool CheckAll() override;
    bool CheckShoeOrder();
    bool CheckShoeBuffer();
    bool CheckShoeWasher();
    bool CheckPrintedShirt();
    bool CheckCustOrder();

    /// What the printer, a shoe customer or a shoe machine hands over.
    void SpawnHeldItem(BuildItem* itemToSpawn, const std::string& prop) { SpawnCopy(itemToSpawn, prop); }
    void DespawnHeldItem() { DestroyCopy(); }
    Entity* HeldItem() const { return heldLaundryBasket; }
    float InteractPrinterDur() const { return interactPrinterDur; }

    Ref<Entity> custPos;
    Ref<Entity> interactPrintPos;
    Ref<Entity> takeShirtPos;
    Ref<Entity> shoeBufferPos;
    Ref<Entity> shoeWasherPos;

private:
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    Gait IdleGait() const override { return {}; }

    void PrinterArrival();
    void InteractingUpdate();
    void PickupShirtArrival();
    void DeliverShirtArrival();
    void ShoeCustArrival();
    void ShoeBufferArrival();
    void TakeShoeBufferArrival();
    void ShoeWasherArrival();
    void TakeShoeWasherArrival();
    void DeliverShoeArrival();
    /// The stand of the shoe customer being served, where its pair changes hands.
    const Entity* ShoeStand() const;
    /// Puts down what the printer's work had switched off.
    void ReleasePrinter();

    float interactPrinterDur = 2.5f;
    Ref<ShirtPrintingCustomerScript> targetCust;
    Ref<ShirtPrinterMachineScript> targetPrinter;
    Ref<CustomerShoeCleaning> targetCustShoe;
    Ref<ShoeCleaningMachine> targetShoeBuffer;
    Ref<WashingMachineShoePickableScript> targetShoeWasher;
    bool isFsmBuilt = false;
};

} // namespace quellora
