/*
 * Ties the stall to its unlock feature, its seats and the saved stock. Once the game is
 * initialized, Init either shows a cart that was already bought or waits for the feature to be
 * unlocked. Seats hold two separate facts: isReserved from the moment a customer is sent, and
 * customer only once it sits. The queries below choose between the two, and the customer's own
 * script clears both when it leaves.
 */
#include "game/businesses/bakso/bakso_system.h"

#include "game/businesses/bakso/bakso_cust_script.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/records/business_records.h"

namespace quellora {

REGISTER_COMPONENT(BaksoSeatPos);
REGISTER_COMPONENT(BaksoSystem);

void BaksoSeatPos::Describe(Fields& fields) { fields.Value("isReserved", isReserved); }

void BaksoUpgradeContainer::Describe(Fields& fields) {
    fields.Value("tier", tier);
    fields.Value("seatCount", seatCount);
    fields.Value("isDefault", isDefault);
    fields.Value("upgradePrice", upgradePrice);
    fields.Value("unlockDescID", unlockDescID);
}

void BaksoSystem::Describe(Fields& fields) {
    fields.Required("baksoCart", baksoCart);
    fields.Required("seatPos", seatPos);
    fields.Required("mangkokBaksoBuildItem", mangkokBaksoBuildItem);
    fields.Value("upgradeContainers", upgradeContainers);
    fields.Value("onUnlockedAtLoad", onUnlockedAtLoad);
    fields.Value("customerTemplate", customerTemplate);
}

float BaksoSystem::ListPrice() const { return customerTemplate ? customerTemplate->ListPrice() : 0; }

// Also false while there is no upgrade manager, so it can be asked at any time.
bool BaksoSystem::IsUnlocked() {
    return LaundryUpgradeManager::HasInstance() &&
           LaundryUpgradeManager::Existing()->IsFeatureUnlocked(LaundryFeatureIDEnum::GerobakBakso);
}

void BaksoSystem::OnStart() {
    // After the save has handed over the stock, so that the cart shows it from its first frame.
    GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

void BaksoSystem::Init() {
    if (IsUnlocked()) {
        UnlockBaksoCart(true);
    } else {
        LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Add(this, &BaksoSystem::CheckForBaksoCartUnlock);
    }
    SyncUpgradeData();
}

// Other features are ignored. After its own has come it stops listening, so the starting stock is
// brought only once.
void BaksoSystem::CheckForBaksoCartUnlock(LaundryFeatureIDEnum id) {
    if (id != LaundryFeatureIDEnum::GerobakBakso) return;
    UnlockBaksoCart(false);
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Remove(this);
}

void BaksoSystem::UnlockBaksoCart(bool unlockAtLoad) {
    baksoCart->GetEntity()->SetActive(true);
    // At load the stock comes from the save; adding the starting units here would raise it with
    // every load.
    if (unlockAtLoad) return onUnlockedAtLoad.Invoke();
    baksoCart->RefilStock(BaksoIngredient::Bakso, _defaultBaksoStock);
    baksoCart->RefilStock(BaksoIngredient::KecapManis, _defaultKecapStock);
    baksoCart->RefilStock(BaksoIngredient::Sambal, _defaultSambelStock);
    baksoCart->RefilStock(BaksoIngredient::Micin, _defaultMicinStock);
}

// Matches by position, not by the container's tier field: upgradeContainers[1] takes the price of
// GetTier(1). Where the feature has no such tier, the container keeps its own price.
void BaksoSystem::SyncUpgradeData() {
    const LaundryUpgradeFeatureContainer* feature =
        LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::GerobakBakso);
    if (!feature) return;
    for (std::size_t i = 0; i < upgradeContainers.size(); ++i) {
        if (const LaundryFeatureUpgradeTier* tier = feature->GetTier(static_cast<int>(i))) {
            upgradeContainers[i].upgradePrice = tier->upgradePrice;
        }
    }
}

// Goes by the reservation, so a customer still walking to its seat counts as well.
bool BaksoSystem::HasCustomer() const {
    return std::ranges::any_of(seatPos, [](const Ref<BaksoSeatPos>& seat) { return seat && seat->isReserved; });
}

// Finds a seat without reserving it. The caller must set isReserved, or the next call returns the
// same seat.
BaksoSeatPos* BaksoSystem::GetEmptySeatPos() const {
    for (const Ref<BaksoSeatPos>& seat : seatPos) {
        if (seat && seat->GetEntity()->IsActive() && !seat->isReserved) return seat;
    }
    return nullptr;
}

BaksoSeatPos* BaksoSystem::GetSeatWithCustomer() const {
    for (const Ref<BaksoSeatPos>& seat : seatPos) {
        // A customer on its way is not in the field yet, and one in Makan already has its bowl.
        if (seat && seat->customer && seat->customer->CurrState() != BaksoCustomerState::Makan) return seat;
    }
    return nullptr;
}

void BaksoSystem::OnDayChange() {
    for (const Ref<BaksoSeatPos>& seat : seatPos) {
        if (!seat) continue;
        seat->customer = nullptr;
        seat->isReserved = false;
    }
}

std::vector<BaksoIngredientSaveData> BaksoSystem::Save() const {
    std::vector<BaksoIngredientSaveData> data;
    for (const BaksoIngredientContainer& container : baksoCart->Containers()) {
        // The ingredient is saved as its position in the enum, so Sambal is 2 and Bakso is 4.
        // Reordering BaksoIngredient would give old saves the wrong stock.
        data.push_back({.type = static_cast<int>(container.ingredient), .amt = container.currentStock});
    }
    return data;
}

void BaksoSystem::Load(const std::vector<BaksoIngredientSaveData>& data) {
    for (const BaksoIngredientSaveData& record : data) {
        if (BaksoIngredientContainer* container = baksoCart->GetIngredient(static_cast<BaksoIngredient>(record.type))) {
            // Replaces the amount and does not add to it. The models are not refreshed here; the
            // cart's OnStart does that.
            container->currentStock = record.amt;
        }
    }
}

} // namespace quellora
