#pragma once

#include "engine/ui/sprite.h"
#include "game/core/scene_instance.h"

namespace quellora {

class BuildItem;
class DeliveryLaundryStaff;
struct ItemDataRuntime;
enum class LaundryFeatureIDEnum;

/// What one tier of the service gives.
struct DeliveryLaundryUpgradeTier {
    void Describe(Fields& fields);

    /// The most baskets of one order.
    int basketAmt = 1;
    /// Of the motorbike, in km/h.
    float speed = 30;
    float pricePerKm = 1;
    Sprite uiUpgradeIcon;
};

/// Somebody who may call: where they live, and the picture that tells the driver the way there.
struct DeliveryLaundryCustomerReqClass {
    void Describe(Fields& fields);

    std::string dialogueDescStringId;
    Ref<Entity> chatQuestionIcon;
};

/// A kind of basket that an order can hold.
struct DeliveryLaundryLaundryBasketClass {
    void Describe(Fields& fields);

    Ref<BuildItem> basketBuildItem;
    float price = 0;
    /// In the inventory, by the upgrade index of the basket's size.
    std::vector<Sprite> itemSpritePath;
};

/// The laundry delivery service: customers phone in orders while the shift runs, the driver fetches the baskets and
/// takes them back washed, and the order is paid when the driver is home.
class DeliveryLaundrySystem final : public SceneInstance<DeliveryLaundrySystem> {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    static bool IsUnlocked();

    // The call.
    void AcceptOrder();
    void RejectOrder() { orderAccepted = false; }
    /// The call's dialogue has ended: an accepted order goes to the driver.
    void DoneCall();
    void DeclineCall() { isCalling = false; }

    /// Paid when the driver is home after delivering.
    void OrderFinished();
    /// Drops a call and an order, without pay.
    void ResetNextDay();

    const DeliveryLaundryCustomerReqClass* CurrReq() const;
    bool IsInOrder() const { return isInOrder; }
    bool IsCalling() const { return isCalling; }
    DeliveryLaundryStaff* Staff() const { return staff; }
    /// Null for a tier outside the table.
    const DeliveryLaundryUpgradeTier* GetUpgradeTierStat(int tier) const;
    float GetCurrBasketPrice() const;
    float GetCurrDeliveryCost() const { return currPrice * static_cast<float>(currOrderDeliveryDistance); }
    /// `amt` distinct wrong answers to the driver's question, in the order drawn.
    std::vector<Entity*> GetRandomWrongSpriteList(int amt) const;
    /// Null for anything but a delivery basket of a kind the service knows.
    Sprite GetDeliveryBasketSprite(const ItemDataRuntime& data) const;
    /// The courier's badges on the phone button and on the chat app, shown while a delivery is on the road.
    static void SetChatBadges(bool shown);
    /// The call's placeholders: the address, the distance, the baskets and both prices.
    std::vector<std::pair<std::string, std::string>> CallSubstitutes() const;

    float DeliverySpawnDelay() const { return deliverySpawnDelay; }
    float Timer() const { return timer; }
    float CurrPrice() const { return currPrice; }
    float StaffAskingDirectionChance() const { return staffAskingDirectionChance; }
    const std::vector<DeliveryLaundryLaundryBasketClass>& CurrOrderedLaundryBasketList() const {
        return currOrderedLaundryBasketList;
    }

    int currOrderDeliveryDistance = 0;
    int currOrderBasketAmt = 0;
    bool answeredCorrectly = true;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Init();
    void UnlockDelivery(bool unlockedAtLoad);
    void CheckForUnlockedFeature(LaundryFeatureIDEnum id);
    void CheckForUpgradedFeature(LaundryFeatureIDEnum id);
    void TakeTierValues();
    void IncomingCall();
    void ClearOrder();

    /// The least and the most seconds.
    Vec2 randomDeliverySpawnDelay{60, 120};
    /// The least and the most km, both possible.
    std::vector<int> randomDeliveryDistance{1, 5};
    /// The least and the top, which is never drawn.
    std::vector<int> randomTipAmount{1, 5};
    std::vector<DeliveryLaundryUpgradeTier> tiers;
    std::vector<DeliveryLaundryCustomerReqClass> customerReqList;
    std::vector<Ref<Entity>> randomWrongChatQuestionIcon;
    /// Percent of the orders on which the driver asks the way.
    float staffAskingDirectionChance = 40;
    std::vector<DeliveryLaundryLaundryBasketClass> possibleLaundryBasketList;

    float deliverySpawnDelay = 0;
    bool hasDrawnDelay = false;
    float timer = 0;
    int currMaxBasketAmt = 1;
    float currMotorSpeed = 30;
    float currPrice = 1;
    bool isCalling = false;
    bool isInOrder = false;
    bool orderAccepted = false;
    int currOrderReqIdx = 0;
    std::vector<DeliveryLaundryLaundryBasketClass> currOrderedLaundryBasketList;
    Ref<DeliveryLaundryStaff> staff;
};

} // namespace quellora
