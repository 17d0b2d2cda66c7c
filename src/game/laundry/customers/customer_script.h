#pragma once

#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/customers/laundry_customer.h"
#include "game/laundry/customers/speech_lines.h"
#include "game/laundry/minigames/table/clothes_manager.h"
#include "game/progression/achievements/achievement_group.h"

namespace quellora {

class DirtyLaundryTableScript;
class OnTriggerGiveItem;

enum class CustomerState {
    WalkToDirtyTable,
    PuttingDirtyLaundry,
    WalkToOutOfMapPos,
    IdleOutOfMap,
    WalkToDonePos,
    IdleDonePos,
    WalkToDespawn,
    Slipped,
};

/// The counter customer. It leaves a dirty basket, waits out of sight until that is folded, comes back and pays.
class CustomerScript final : public CustomerWithStates<CustomerState> {
public:
    CustomerScript() : CustomerWithStates({.rerouteSeconds = 4, .arrivalCheckSeconds = 0.5f}) {}

    void Describe(Fields& fields) override;

    void Spawned(DirtyLaundryTableScript& table, Entity& waitingPlace, Entity& exit, int custNum,
                 ClothesType wantedType);
    /// Heard only after it has left its basket and before it has turned back.
    void CallCustomerLaundryDone(int num);
    /// The player's hand-over. It refuses another's basket, and one that is not folded.
    void GiveLaundryBasket(Entity* item);
    /// The cashier's hand-over, which leaves the item to the cashier.
    void StaffGiveLaundryBasket(Entity* item);
    /// One who has fallen does not hear it.
    void BikinExit(Gait gait = kCarryingGait);

    bool RingsDoorBell() const override { return CurrState() == CustomerState::WalkToDirtyTable; }
    bool IsNPCWalking() const override;
    void UsirCustBelomSampe() override;
    ClothesType LaundryType() const { return laundryType; }

    /// Counts from 1 each day.
    int customerNumber = 0;
    /// What is in its basket, for the minigames.
    std::vector<ClothesVisual> clothesList;

private:
    using Baskets = std::vector<Ref<BuildItem>>;
    enum class Server { Player, Cashier };

    void OnCreate() override;
    void OnDestroy() override;

    void BuildStates();
    /// Also settles the laundry type, which is Cloth unless it has baskets of the wanted one.
    BuildItem& ChooseBasket(ClothesType wantedType);
    void ComeBack(float patience);
    void ItemPickupListener();

    void WalkToDirtyTableUpdate();
    void PuttingDirtyLaundryUpdate();
    void WalkToOutOfMapPosUpdate();
    void IdleOutOfMapUpdate();
    void WalkToDonePosUpdate();
    void IdleDonePosEnter();
    void IdleDonePosExit();

    // In counter_hand_over.cpp.
    void TakeBasketAndPay(Entity& item, Server server);
    PayRemark Judge(const LaundryBasketPickableScript& basket) const;
    float DrawTip(Server server) const;
    void CreditService(float price, float tip) const;

    Baskets possibleNormalLaundryBaskets;
    Baskets possibleSuitLaundryBaskets;
    Baskets possibleSheetLaundryBaskets;
    Baskets possibleCostumeLaundryBaskets;
    /// Seconds of patience when it was called, and when it came back unasked after waiting too long ("kelamaan").
    float normalPatienceDur = 60;
    float kelamaanPatienceDur = 30;
    Vec2 randomTip{0};
    bool addAchievementWhenServed = false;
    AchievementGroup achievementToAdd = AchievementGroup::NONE;
    Ref<OnTriggerGiveItem> giveItemInteraction;

    Ref<DirtyLaundryTableScript> dirtyTableTarget;
    Ref<Entity> outOfMapWaitingPos;
    Vec3 doneWaitingPos{0};
    ClothesType laundryType = ClothesType::Cloth;
    float patienceDur = 0;
    bool isSpawnedBasketHasFur = false;
};

} // namespace quellora
