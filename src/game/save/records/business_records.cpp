/*
 * Ties the members of each business record to their stored keys, so that the save code can reach
 * them through Fields. Shelves and machines hold lists of rows, and those rows have a Describe of
 * their own. The key strings are what saved games contain: changing one cuts its value off from
 * existing saves, while a member can be renamed freely.
 */
#include "game/save/records/business_records.h"

#include "engine/base/fields.h"

namespace quellora {

void StaffSaveData::Describe(Fields& fields) {
    fields.Value("staffID", staffID);
    fields.Value("isUnlocked", isUnlocked);
    fields.Value("remainingDur", remainingDur);
    fields.Value("isUpgraded", isUpgraded);
    fields.Value("basicUpgradeLvl", basicUpgradeLvl);
    fields.Value("isAutoPay", isAutoPay);
}

void ShelfRowData::Describe(Fields& fields) {
    fields.Value("contentItemID", contentItemID);
    fields.Value("amount", amount);
}

void ShelfContentData::Describe(Fields& fields) {
    fields.Value("shelfID", shelfID);
    fields.Value("isUnlock", isUnlock);
    fields.Value("content", content);
}

void MachineRowData::Describe(Fields& fields) {
    fields.Value("contentItemID", contentItemID);
    fields.Value("amount", amount);
}

void MachineContentData::Describe(Fields& fields) {
    fields.Value("machineType", machineType);
    fields.Value("currentTier", currentTier);
    fields.Value("isUnlock", isUnlock);
    fields.Value("content", content);
}

void ShopProductData::Describe(Fields& fields) {
    fields.Value("itemID", itemID);
    fields.Value("productStatus", productStatus);
    fields.Value("currentPrice", currentPrice);
    // The key differs from the member's name; RenameKeys in old_save.cpp turns the older key
    // hasDisplayOnStore into this one.
    fields.Value("hasDisplayedOnShop", hasDisplayOnStore);
}

void BaksoIngredientSaveData::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("amt", amt);
}

} // namespace quellora
