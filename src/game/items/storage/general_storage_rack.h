#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class BuildItem;
class LaundryStaffBaseClass;
enum class BaksoIngredient;
enum class VendingMachineType;
struct GeneralStorageRackSaveData;

/// One place on a shelf. It keeps one item, as a copy that cannot be picked up.
class GeneralStorageRackScript final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsEmpty() const { return !storedPickable; }
    /// The stored copy, or none.
    Entity* Stored() const { return storedPickable; }
    /// Takes the player's held item.
    void PutItem(Entity* item);
    void TakeItem();

    void StaffStartTakingItem();
    void StaffDoneTakingItem();
    /// The carried object stays the staff member's to dispose of.
    void StaffDonePutItem(Entity* item);

    GeneralStorageRackSaveData Save() const;
    void Load(const std::string& itemId, const std::string& prop);

    /// The staff member whom the rack calls back. A later reservation replaces an earlier one.
    LaundryStaffBaseClass* ReservedStaff() const;
    void SetReservedStaff(LaundryStaffBaseClass* staff);

    /// Where staff stand to use it.
    Ref<Entity> staffPos;
    /// The notice that tells the player that staff took a delivered box to this place, so that it can be found.
    std::string whereNoticeID = "popup-restocker-box-to-rack";

private:
    void OnCreate() override { ShowInteraction(); }
    void Store(const BuildItem& item, const std::string& properties);
    void Empty();
    void ShowInteraction();

    Ref<Entity> pickablePos;
    Ref<Entity> storedPickable;
    Ref<Entity> giveItemInteraction;
    Ref<Entity> takeItemInteraction;
    /// Set and cleared by the staff.
    Ref<LaundryStaffBaseClass> reservedStaff;
};

class GeneralStorageRackManager final : public SceneInstance<GeneralStorageRackManager> {
public:
    void Describe(Fields& fields) override;

    std::vector<GeneralStorageRackSaveData> Save() const;
    void Load(const std::vector<GeneralStorageRackSaveData>& records);

    /// Like every query, it passes over racks that are switched off.
    GeneralStorageRackScript* GetEmptyRack(bool getAnyRackIfEmptyNotExist = true) const;
    /// Of the racks holding an ink cartridge with less than 99 ink, the first with the least; null when none.
    GeneralStorageRackScript* GetStorageRackPrintingCartridge() const;
    /// The products of the mini-shop boxes that are not empty, each once, in rack order.
    std::vector<const BuildItem*> GetAvailableShopStock() const;
    /// The first rack holding a mini-shop box of that product that is not empty; of any product without one.
    GeneralStorageRackScript* GetStorageRackShopStock(const BuildItem* product) const;
    /// The same of the vending boxes of that machine type.
    std::vector<const BuildItem*> GetAvailableVendingStock(VendingMachineType type) const;
    /// The first rack holding a vending box of that type and product that is not empty; of any product without one.
    GeneralStorageRackScript* GetStorageRackVendingStock(VendingMachineType type, const BuildItem* product) const;
    /// The first rack holding a bakso stock box of that ingredient.
    GeneralStorageRackScript* GetStorageRackBaksoStock(BaksoIngredient ingredient) const;

private:
    /// Saves know a rack by its place here, so new ones go at the end.
    std::vector<Ref<GeneralStorageRackScript>> storageRackList;
};

} // namespace quellora
