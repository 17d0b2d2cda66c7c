#pragma once

#include "game/laundry/tables/minigame_table.h"

namespace quellora {

class BuildItem;
class FoldingIronStaff;
class LaundryBasketPickableScript;
class WasherDryerStaff;
enum class LaundryBasketStateEnum;
enum class LaundryFeatureIDEnum;

/// One basket waiting on a folding or ironing table.
struct FoldingIroningLaundryBasketContainer {
    /// Makes the display copy of a basket, which must have its pickable and basket components.
    static FoldingIroningLaundryBasketContainer CopyOf(const Entity& basket, Entity* parent);

    /// The player can roll fur off the copy while it waits.
    void RefreshFur();
    /// The property string with which the basket leaves.
    std::string PropertiesAs(LaundryBasketStateEnum state) const;

    Ref<Entity> spawnedLaundryBasket;
    Ref<BuildItem> currBasketItem;
    Ref<LaundryBasketPickableScript> currBasketScript;
    int currBasketNum = -1;
    int currPileVariantIdx = 0;
    int currBuluHealth = 0;
    int currBuluMaxHealth = 0;
    LaundryBasketStateEnum currBasketState{};
    bool currIsDelivery = false;
};

/// What the folding and the ironing table share: a short queue of baskets, of which the oldest is worked on.
class FoldingIroningTable : public MinigameTable {
public:
    void Describe(Fields& fields) override;

    /// Of the oldest basket; null when none waits.
    LaundryBasketPickableScript* CurrBasketScript() const;
    bool IsPlayerUsing() const { return isPlayerUsing; }
    bool HasFreePlace() const { return spawnedBaskets.size() < laundryPos.size(); }

    /// `item` is what the player holds.
    void GiveLaundryBasket(Entity* item);
    void InteractMinigame();
    void CancelMinigame() override;

    void StaffStartPuttingLaundry();
    void StaffDonePuttingLaundry(Entity* item);

    void RefreshInteractions();
    void RefreshBasketPos();
    void ResetState();

    /// The oldest basket sits on the last of these.
    std::vector<Ref<Entity>> laundryPos;
    /// Oldest first.
    std::vector<FoldingIroningLaundryBasketContainer> spawnedBaskets;
    Ref<Entity> washerDryerStaffPos;
    Ref<WasherDryerStaff> reservedStaffWasherDryer;
    bool beingUsedByWasher = false;
    Ref<Entity> foldingIronStaffPos;
    Ref<FoldingIronStaff> reservedStaffFoldingIron;
    bool beingUsedByFolder = false;
    bool isPlayerUsing = false;

protected:
    using Container = FoldingIroningLaundryBasketContainer;

    virtual LaundryFeatureIDEnum Feature() const = 0;
    virtual std::string_view NotDriedNotice() const = 0;
    /// The notice with which a basket from the player is refused; empty when it is welcome.
    virtual std::string_view Refusal(LaundryBasketStateEnum state) const = 0;
    /// False when the scene has no such minigame, or one is running.
    virtual bool TryStartMinigame() = 0;
    /// Whether the table takes no baskets during the minigame.
    virtual bool IsClosedWhilePlayed() const = 0;
    virtual void OfferWorkToStaff() = 0;

    void Enqueue(const Entity& basket);
    /// Takes the oldest basket off the table; nothing when none waits.
    std::optional<Container> Dequeue();
    void SetStaffWorking(bool isWorking);

    /// Switched on while a staff member folds or irons.
    std::vector<Ref<Entity>> objectsDuringStaffWork;

private:
    void OnCreate() override;
    void OnStart() override;
    void Init();
    void UpgradedListener(LaundryFeatureIDEnum featureID);

    /// Model ids by upgrade index. The first is never used: that tier is `defaultSkinInScene`.
    std::vector<std::string> upgradeModels;
    Ref<Entity> defaultSkinInScene;
    Ref<Entity> skinPos;
    Ref<Entity> currSkinObject;
};

} // namespace quellora
