#pragma once

#include "engine/scene/component.h"
#include "engine/timing/tween.h"
#include "game/items/tools/tool_targets.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/waiting_line.h"

#include <optional>

namespace quellora {

class Animator;
class AudioSource;
class BuildItem;
class Collider;
class LanguageText;
class StockItemMovement;
class VendingMachineCustomer;

/// The money key of a machine's stored coins in the save's floats.
std::string VendingMoneyKey(VendingMachineType type);

/// One place of a row, with the tag in front of it.
class VendingMachineItemSpot final : public Component {
public:
    void Describe(Fields& fields) override;

    /// None for either clears it; the tag shows only with both.
    void SetPriceTag(std::optional<std::string> price, std::optional<std::string> nameID);
    void UpdatePrice(std::string price);
    bool IsDisplayActive() const { return !priceText.empty() && !nameText.empty(); }

    Ref<Entity> tagDisplay;
    Ref<LanguageText> priceTag;
    Ref<LanguageText> itemName;
    Ref<Entity> item;
    bool IsUsed = false;

private:
    void RefreshTag();

    std::string priceText;
    std::string nameText;
};

/// A row of one product behind the machine's glass. It sells from its last filled place.
class VendingMachineRow final : public Component {
public:
    static constexpr float ITEMTWEENDUR = 0.45f;
    static constexpr float MOVEHEIGHT = 0.45f;

    void Describe(Fields& fields) override;

    /// None until the row is first stocked; an emptied row keeps its product.
    VendingMachineProduct* content() const { return product; }
    void SetContent(VendingMachineProduct* value);
    void SetRowProduct(std::string_view itemID);
    void LoadRowContent(const BuildItem* item, int amount);
    void SpawnItemOnDisplay(Entity* obj);
    /// The player's stocking of one item, which flies from the box.
    void AddItem(const BuildItem* item, Entity* itemObj, VendingMachineType itemType);
    void PutItemOnDisplay(Entity* obj);
    /// The first free place, active or not.
    VendingMachineItemSpot* GetDisplayPos() const;
    void RemoveItemOnDisplay();
    void TakeItem();
    void StaffStartPuttingStock();
    /// A restocker's put: no flight. It is called only while the row has room.
    void StaffPutStock(const BuildItem* item, Entity* obj);
    void StaffDonePutStock();
    void OnItemPriceChange(float price);
    /// Shows the places that the tier gives, spread evenly over the whole shelf, so that a full row looks full.
    void RefreshRow();
    void SetAvailabelSlot(int count) { AvailableSlot = count; }
    void EnableStocking(bool enable) { _isStockingEnable = enable; }
    /// Every place out of sight, as before the machine is set up.
    void HideAllSpots();

    bool ItemMaxed() const { return CurrentItemCount >= AvailableSlot; }
    bool isProductAvailable() const { return CurrentItemCount > 0; }
    bool IsStocking() const { return isStocking; }
    bool IsStockingEnabled() const { return _isStockingEnable; }
    const BuildItem* ProductItem() const;
    const std::vector<Ref<VendingMachineItemSpot>>& Spots() const { return itemPosition; }

    VendingMachineType type = VendingMachineType::Soda;
    int AvailableSlot = 0;
    int CurrentItemCount = 0;

protected:
    void OnCreate() override;

private:
    /// The product rule of both stockings: false when the row holds items of another product.
    bool TakeProductOf(const BuildItem& item);
    void FinishStocking();

    VendingMachineProduct* product = nullptr;
    std::vector<Ref<VendingMachineItemSpot>> itemPosition;
    Ref<StockItemMovement> itemAnimator;
    bool isStocking = false;
    bool _isStockingEnable = true;
    Ref<Collider> coll;
    ListenerId priceListener{};
    /// Where the places were put in the content, left and right, before any were spread.
    std::optional<Vec2> shelf;
};

/// One of the two machines: its door, its line, the coins inside and its sales.
class VendingMachine final : public Component {
public:
    static constexpr float DOOR_CLOSE_DELAY = 4;

    void Describe(Fields& fields) override;

    void OpenVendingMachineDoor();
    void CloseVendingMachineDoor();
    void ForceOpenVendingMachineDoor();
    void InstantCloseVendingDoor();

    void UnlockVendingMachine(int maxSlot);
    void InitMachine();
    void UpdateMachineSlot(int maxSlot);
    void RefreshMachineSlots();
    void EnableMachineStocking(bool enable);

    /// The first row of the product's item that still holds one.
    VendingMachineRow* GetVendingMachineRow(const VendingMachineProduct* wanted) const;
    bool isProductCountSufficient(const VendingMachineProduct* wanted) const;
    void BuyProduct(const VendingMachineProduct* wanted);
    void CollectMoney();

    void StaffStartPuttingStock();
    void StaffDonePuttingStock();

    bool isProductExistInMachine(const BuildItem* item) const;
    std::vector<const BuildItem*> GetMachineContent() const;

    /// The front of the line, the only one who may buy. Rows take stock exactly while there is none.
    VendingMachineCustomer* CustomerUsingMachine() const;
    void ReserveQueue(VendingMachineCustomer& customer);
    void AddQueue(VendingMachineCustomer& customer);
    /// A customer sent away on its way here.
    void CancelReserve(VendingMachineCustomer& customer);
    void RemoveCustomerFromQueue();
    void UpdateCustomerQueuePosition();
    Vec3 GetQueuePos() const;
    const WaitingLine<VendingMachineCustomer>& Line() const { return line; }
    void ResetMachineQueue();

    bool IsOpen() const { return isOpen; }
    float CurrentMoneyAmount() const { return currentMoneyAmount; }
    int MaxRowSlot() const { return maxRowSlot; }
    Entity* StaffPos() const { return staffPos; }

    VendingMachineType type = VendingMachineType::Soda;
    std::vector<Ref<VendingMachineRow>> machineRows;
    Ref<Entity> customerIdlePos;
    float queueGapDistance = 1.25f;
    Ref<Entity> moneyStoredUI;
    Ref<LanguageText> moneyStoredInfo;

protected:
    void OnCreate() override;

private:
    void ShowStoredMoney();
    void StoreMoney();

    Ref<Entity> machineVisual;
    Ref<Animator> machineDoorAnimation;
    Ref<AudioSource> machineSFX;
    Ref<Entity> doorPlayerTrigger;
    Ref<Entity> staffPos;
    bool isOpen = false;
    int maxRowSlot = 0;
    float currentMoneyAmount = 0;
    TweenId pendingClose{};
    WaitingLine<VendingMachineCustomer> line;
};

/// What a held vending stock box acts on.
class VendingMachineRowInteract final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    /// A tool with a value has nothing to give a row.
    void Interacted(std::optional<int>) override {}
    void Interacted(const BuildItem* item, Entity* itemObj, VendingMachineType itemType);

    Ref<VendingMachineRow> machineRow;
    /// Bound to the row's stocking.
    Event<const BuildItem*, Entity*, VendingMachineType> onInteract;

protected:
    void OnCreate() override;
};

class VendingMachineChangePriceInteract final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;

    Ref<VendingMachine> machine;

protected:
    void OnExecute() override;
};

class VendingMachineCollectCointInteract final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;

    Ref<VendingMachine> machine;

protected:
    void OnExecute() override;
};

} // namespace quellora
