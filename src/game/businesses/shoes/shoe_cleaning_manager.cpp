/*
 * Sets up the shoe corner once its feature is unlocked and hands out the customers' stands.
 * Start-up either places the machines at once or waits for the unlock event, and an upgrade
 * replaces them. Both go through SpawnMachine, which picks the templates by the current upgrade
 * tier.
 */
#include "game/businesses/shoes/shoe_cleaning_manager.h"

#include "engine/scene/templates.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/washing_machine_shoe_pickable_script.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"

namespace quellora {

REGISTER_COMPONENT(ShoeCleaningCustomerPos);
REGISTER_COMPONENT(ShoeCleaningManager);

void ShoeCleaningCustomerPos::Describe(Fields& fields) {
    fields.Value("staffSpot", staffSpot);
    fields.Operation("ResetPos", &ShoeCleaningCustomerPos::ResetPos);
}

void ShoeMachineTier::Describe(Fields& fields) {
    fields.Required("tier", tier);
    fields.Required("machineTemplate", machineTemplate);
    fields.Required("washerTemplate", washerTemplate);
    fields.Value("price", price);
}

void ShoeCleaningMachineContainer::Describe(Fields& fields) {
    fields.Value("machineNameID", machineNameID);
    fields.Value("machineUnlockDescID", machineUnlockDescID);
    fields.Required("tiers", tiers);
}

// Entries are matched by their tier number, not by their place in the list: an upgrade tier of 0
// looks for the entry numbered 1. The result points into tiers, and is null when no entry has that
// number.
const ShoeMachineTier* ShoeCleaningMachineContainer::GetTier() const {
    const int wanted = LaundryUpgradeManager::CurrTier(LaundryFeatureIDEnum::ShoeCleaning) + 1;
    const auto found = std::ranges::find(tiers, wanted, &ShoeMachineTier::tier);
    return found == tiers.end() ? nullptr : &*found;
}

void ShoeCleaningManager::Describe(Fields& fields) {
    fields.Required("customerPosition", customerPosition);
    fields.Required("machineContainer", machineContainer);
    fields.Required("shoeCleaningMachinePos", shoeCleaningMachinePos);
    fields.Required("washingMachinePos", washingMachinePos);
    fields.Value("cleaningCost", cleaningCost);
    fields.Operation("UnlockShoeCleaning", &ShoeCleaningManager::UnlockShoeCleaning);
    fields.Operation("UpgradeMachine", &ShoeCleaningManager::UpgradeMachine);
}

// Also false while there is no upgrade manager, so callers need not test for one first.
bool ShoeCleaningManager::IsUnlocked() {
    return LaundryUpgradeManager::HasInstance() &&
           LaundryUpgradeManager::Existing()->IsFeatureUnlocked(LaundryFeatureIDEnum::ShoeCleaning);
}

void ShoeCleaningManager::OnStart() {
    // Init reads the unlock state, so it waits until the game manager is initialized.
    GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

void ShoeCleaningManager::Init() {
    if (IsUnlocked()) return SpawnMachine();
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Add(this, &ShoeCleaningManager::CheckForUnlockedFeature);
}

void ShoeCleaningManager::CheckForUnlockedFeature(LaundryFeatureIDEnum id) {
    if (id != LaundryFeatureIDEnum::ShoeCleaning) return;
    SpawnMachine();
    // Unsubscribing after the first match keeps a repeated event from placing a second set of
    // machines.
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Remove(this);
}

// The order of the list is the order in which stands fill up, and empty entries are skipped. It
// does not reserve the stand: the customer does that by setting itself on it.
ShoeCleaningCustomerPos* ShoeCleaningManager::GetCustomerPos() const {
    for (const Ref<ShoeCleaningCustomerPos>& pos : customerPosition) {
        if (pos && !pos->IsUsed()) return pos;
    }
    return nullptr;
}

// Gives -1 for a stand that is not in the list. Customers add 1 to the index, so reordering the
// list changes the numbers they show.
int ShoeCleaningManager::GetPosIndex(const ShoeCleaningCustomerPos* pos) const {
    const auto found = std::ranges::find(customerPosition, pos, [](const auto& each) { return each.Get(); });
    return found == customerPosition.end() ? -1 : static_cast<int>(found - customerPosition.begin());
}

void ShoeCleaningManager::SpawnMachine() {
    const ShoeMachineTier* tier = machineContainer.GetTier();
    // Without a matching tier nothing is placed, and the references keep their former values.
    if (!tier) return;
    if (Entity* made = Instantiate(tier->machineTemplate.Get(), shoeCleaningMachinePos.Get())) {
        machine = made->Get<ShoeCleaningMachine>();
    }
    if (Entity* made = Instantiate(tier->washerTemplate.Get(), washingMachinePos.Get())) {
        washer = made->Get<WashingMachineShoePickableScript>();
    }
}

// The new tier must already be in force when this is called, because SpawnMachine looks it up
// afresh. The replacement starts empty, as a pair inside the old machine is not carried over.
void ShoeCleaningManager::UpgradeMachine() {
    if (machine) machine->GetEntity()->Destroy();
    if (washer) washer->GetEntity()->Destroy();
    SpawnMachine();
}

} // namespace quellora
