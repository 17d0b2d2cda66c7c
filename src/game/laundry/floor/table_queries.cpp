/*
 * Answers where a basket can be fetched, put down or worked on among the tables and racks. Almost
 * every query is a test handed to one search that takes the first fitting entry in list order, so
 * the order set in the scene decides between equals. The search for dirty laundry is the
 * exception, as it compares customer numbers. Washer staff, folding staff and the player are
 * tracked by separate marks on a table, and each query looks only at those that matter to its
 * caller. The queries change nothing, so the caller has to set its own mark before the next one
 * asks.
 */
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/floor/laundry_floor.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"

namespace quellora {
namespace {

constexpr int kFirstNumberNotForStaff = 99;

template <class T, class Test>
T* FirstActive(const std::vector<Ref<T>>& list, Test test) {
    // Missing entries and tables that are not switched on are dropped before the test runs, so a
    // test may use its argument freely.
    const auto found = std::ranges::find_if(
        list, [&](const T* entry) { return entry && entry->GetEntity()->IsActive() && test(*entry); });
    return found == list.end() ? nullptr : found->Get();
}

template <class T, class Test>
T* PreferringFreePlace(const std::vector<Ref<T>>& tables, Test test) {
    // Two passes: if the first table is full and the second has a place, the second wins, and if
    // both are full, the first is given to wait at. The test holds in both passes.
    T* withRoom =
        FirstActive(tables, [&](const T& table) { return test(table) && table.giveItemInteraction->IsActiveSelf(); });
    return withRoom ? withRoom : FirstActive(tables, test);
}

// Neither a folder's mark nor the player's use of the table keeps a washer from bringing a basket.
bool IsOpenToWasher(const FoldingIroningTable& table) { return !table.reservedStaffWasherDryer; }

bool IsOpenToFolder(const FoldingIroningTable& table) {
    return !table.reservedStaffFoldingIron && !table.isPlayerUsing;
}

bool HasWorkForFolder(const FoldingIroningTable& table) {
    return IsOpenToFolder(table) && table.minigameInteraction->IsActiveSelf();
}

bool HoldsFoldedBasket(const LaundryStorageRackScript& rack) {
    // The basket has to be checked first, since an empty rack has none to ask for its properties.
    return rack.laundryBasketScript && rack.laundryBasketScript->Properties().IsFolded();
}

} // namespace

void LaundryFloor::DescribeTables(Fields& fields) {
    fields.Value("dirtyTableList", dirtyTableList);
    fields.Value("foldingTableList", foldingTableList);
    fields.Value("ironingTableList", ironingTableList);
    fields.Value("storageRackList", storageRackList);
}

DirtyLaundryTableScript* LaundryFloor::GetEmptyDirtyTable() const {
    return FirstActive(dirtyTableList, [](const DirtyLaundryTableScript& table) { return !table.isReserved; });
}

DirtyLaundryTableScript* LaundryFloor::GetAvailableDirtyLaundryForStaff() const {
    DirtyLaundryTableScript* best = nullptr;
    // The starting value is also the upper bound: of the numbers 104, 12 and 7, the first is
    // rejected, 12 is taken and then 7 replaces it. With equal numbers the earlier table stays.
    int lowest = kFirstNumberNotForStaff;
    for (DirtyLaundryTableScript* table : dirtyTableList) {
        const int number = table->CustNum();
        if (!table->IsLaundryAvailable() || number == -1 || number >= lowest) continue;
        best = table;
        lowest = number;
    }
    return best;
}

FoldingTableScript* LaundryFloor::GetAvailableFoldingTableForWasherStaff() const {
    return PreferringFreePlace(foldingTableList, IsOpenToWasher);
}

IroningTableScript* LaundryFloor::GetAvailableIroningTableForWasherStaff() const {
    return PreferringFreePlace(ironingTableList, IsOpenToWasher);
}

FoldingTableScript* LaundryFloor::GetAvailableFoldingTableForFolderStaff() const {
    return PreferringFreePlace(foldingTableList, IsOpenToFolder);
}

IroningTableScript* LaundryFloor::GetAvailableIroningTableForFolderStaff() const {
    return PreferringFreePlace(ironingTableList, IsOpenToFolder);
}

FoldingTableScript* LaundryFloor::GetFoldingTableForFoldingStaff() const {
    return FirstActive(foldingTableList, HasWorkForFolder);
}

IroningTableScript* LaundryFloor::GetIroningTableForFoldingStaff() const {
    return FirstActive(ironingTableList, HasWorkForFolder);
}

LaundryStorageRackScript*
LaundryFloor::GetAvailableStorageRackForStaff(const LaundryStorageRackScript* currRackTarget) const {
    LaundryStorageRackScript* empty = FirstActive(storageRackList, [&](const LaundryStorageRackScript& rack) {
        return &rack != currRackTarget && rack.IsAvailableForStaffFolding();
    });
    // Null for a caller that already has a target means there is nothing better, so it can stay
    // with the rack it has.
    if (empty || currRackTarget) return empty;
    return FirstActive(storageRackList, [](const LaundryStorageRackScript& rack) { return !rack.reservedStaff; });
}

LaundryStorageRackScript* LaundryFloor::GetStorageRackForCashier(int custNum) const {
    return FirstActive(storageRackList, [&](const LaundryStorageRackScript& rack) {
        // The number alone is not enough: the customer's basket must also be folded before the
        // cashier is sent for it.
        return HoldsFoldedBasket(rack) && rack.GetCurrLaundryNum() == custNum;
    });
}

LaundryStorageRackScript* LaundryFloor::GetStorageRackForWasherDelivery() const {
    return FirstActive(storageRackList, [](const LaundryStorageRackScript& rack) {
        // This tests the washer staff's own mark, so a rack that only a folder has reserved can
        // still be emptied for delivery.
        return HoldsFoldedBasket(rack) && rack.laundryBasketScript->isDeliveryBasket && !rack.reservedStaffWasher;
    });
}

} // namespace quellora
