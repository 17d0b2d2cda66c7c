#pragma once

#include "game/laundry/customers/laundry_customer.h"

namespace quellora {

class ShelfRow;
class ShoppingShelf;
struct ShopProduct;

enum class ShopCustomerState {
    Idle,
    WalkToShelf,
    Deciding,
    TakingItem,
    WalkToCashier,
    WaitingPayment,
    WalkToDespawn,
    QueueingOnShelf,
    Slipped,
    WaitRestocking,
};

/// What a shop customer carries to the till: the units of one product, at the price of the first.
struct ShoppingItem {
    float TotalValue() const { return currentProductPrice * static_cast<float>(amount); }
    void AddAmount() { ++amount; }

    ShopProduct* product = nullptr;
    float currentProductPrice = 0;
    int amount = 0;
};

/// Comes with a list of up to four products, queues at the shelf of each, buys what the price allows, queues at the
/// till and pays twice the shelf price and a tip.
class ShopCustomer final : public CustomerWithStates<ShopCustomerState> {
public:
    static constexpr float CONTINOUS_SET_DESTINATION_DELAY = 4;
    static constexpr float DIST_TO_TARGET = 1;
    static constexpr float TWEEN_TO_IDLE_POS = 0.25f;
    static constexpr int MIN_SHOP_ITEM_COUNT = 1;
    /// Never drawn.
    static constexpr int MAX_SHOP_ITEM_COUNT = 5;
    static constexpr float CHECK_DIST_DELAY = 0.5f;

    ShopCustomer()
        : CustomerWithStates({.rerouteSeconds = CONTINOUS_SET_DESTINATION_DELAY,
                              .arrivalCheckSeconds = 0,
                              .arrivalDistance = DIST_TO_TARGET}) {}

    void Describe(Fields& fields) override;

    /// Draws its list and heads for the first shelf that offers a product of it; with none it leaves at once.
    void SpawnShopCustomer(Entity& spawnPoint, Entity& despawnPoint);
    /// Only one on its way to a shelf with nothing bought turns back.
    void MakeCustomerExit();
    /// Withdraws from its shelf and has the spawner remove it.
    void Despawn();
    /// Served: shows what it paid and walks out.
    void CustomerLeave();
    /// Money, then tip; both kept.
    std::pair<float, float> GetTotalPayment();

    // The waiting lines' calls.
    void OnSnapToPosStart();
    void OnSnapToPosFinish();
    void OnSnapToShelfFinish();
    /// Where the end of the line that it walks to is now.
    void ReaimAt(Vec3 end);

    bool RingsDoorBell() const override { return CurrState() == ShopCustomerState::WalkToShelf; }
    bool IsNPCWalking() const override;
    void UsirCustBelomSampe() override { MakeCustomerExit(); }
    bool IsQueueing() const;
    bool IsOutOfPatience() const { return isOutOfPatience; }
    bool IsCustomerRepositioning() const { return isCustomerRepositioning; }
    const std::vector<ShoppingItem>& BagContent() const { return bagContent; }
    const std::vector<ShopProduct*>& ShoppingList() const { return _customerShoppingList; }

    Vec2 baseTip{0};
    float queuePatienceDur = 30;
    /// Seconds, the least and the most.
    Vec2 _decidingDuration{1, 2};

private:
    void OnCreate() override;
    void BuildStates();
    Gait BagGait() const;
    void PlayIdle();
    bool Arrived();

    void WalkToShelfEnter();
    void WalkToShelfUpdate();
    void DecidingEnter();
    void DecidingUpdate();
    void TakingItemEnter();
    void OnTakeItemAnim();
    void OnFinishTakeItemAnim();
    void DecideWhatToDoNext();
    void WalkToCashierEnter();
    void WalkToCashierUpdate();
    void WaitingPaymentEnter();
    void WaitingPaymentUpdate();
    void LeaveShelfLine();

    ShelfRow* FindRow(const ShopProduct& product) const;
    bool ItemWillBePurchase(const ShopProduct* product) const;
    int BagAmountOf(const ShopProduct& product) const;

    Ref<Entity> shoppingBag;
    Ref<ShoppingShelf> targetShelf;
    std::vector<ShoppingItem> bagContent;
    std::vector<ShopProduct*> _customerShoppingList;
    ShopProduct* _currentTargetProduct = nullptr;
    Ref<ShelfRow> _targetShelfRow;
    float _timer = 0;
    float _money = 0;
    float _tip = 0;
    int _purchaseItemCount = 0;
    int _currentShoppingListIdx = -1;
    bool _isHeadingToCashier = false;
    Vec3 _cashierQueuePos{0};
    bool isOutOfPatience = false;
    bool isCustomerRepositioning = false;
};

} // namespace quellora
