/*
 * Plain records for staff, shelves, machines, products and ingredients as a saved game holds them.
 * Their members start empty, false or zero, and each record's Describe names the stored keys, so a
 * new member is not saved until it is added there.
 */
#pragma once

#include <string>
#include <vector>

namespace quellora {

// A declaration is enough here, because Describe takes it by reference.
class Fields;

struct StaffSaveData {
    std::string staffID{};
    bool isUnlocked = false;
    int remainingDur = 0;
    bool isUpgraded = false;
    int basicUpgradeLvl = 0;
    bool isAutoPay = false;

    void Describe(Fields& fields);
};

struct ShelfRowData {
    std::string contentItemID{};
    int amount = 0;

    void Describe(Fields& fields);
};

struct ShelfContentData {
    std::string shelfID{};
    bool isUnlock = false;
    // Held by value, so copying a shelf copies its rows too.
    std::vector<ShelfRowData> content{};

    void Describe(Fields& fields);
};

struct MachineRowData {
    std::string contentItemID{};
    int amount = 0;

    void Describe(Fields& fields);
};

/// One vending machine.
struct MachineContentData {
    int machineType = 0;
    int currentTier = 0;
    bool isUnlock = false;
    std::vector<MachineRowData> content{};

    void Describe(Fields& fields);
};

/// A product of the mini shop or of the vending machines.
struct ShopProductData {
    std::string itemID{};
    int productStatus = 0;
    float currentPrice = 0;
    bool hasDisplayOnStore = false;

    void Describe(Fields& fields);
};

struct BaksoIngredientSaveData {
    int type = 0;
    int amt = 0;

    void Describe(Fields& fields);
};

} // namespace quellora
