#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/story/characters/walking_character.h"

namespace quellora {

class AudioSource;
class NPCAnimationEvent;
class NPCIconData;

/// The values are scene data.
enum class StaffUnlockRequirementTypeEnum {
    LaundryRank,
    UpgradeFoldingTableMax,
    UpgradeToolPelMax,
    UpgradeIroningTableMax,
    UnlockDelivery,
    UnlockBaksoCart,
    UnlockStockStorageRoom,
    UnlockCarpet,
    UnlockShirtPrinting,
    ServeCustCarpet,
    ServeCustShirtPrinting,
};

enum class StaffSpecialUpgradeRequirementTypeEnum {
    UnlockCoinLaundryRoomTop,
    UpgradeToolRollerMax,
    UnlockDeliveryLaundry,
    UpgradeIroningTableMax,
    ComingSoon,
    UnlockMiniShop,
    FinishLaundryDelivery,
    Server300CustomerBakso,
    UnlockVending,
    UnlockStorageRoom,
    UnlockShoe,
    ServeCustShoe,
    ServeCustCarpet,
};

struct StaffUnlockReqContainer {
    void Describe(Fields& fields);
    /// "coming-soon" for a rank that the shop does not have yet.
    std::string DescStringId() const;

    StaffUnlockRequirementTypeEnum type{};
    float valueNeeded = 0;
    /// With "{value}".
    std::string descStringId;
};

struct StaffBasicUpgradeContainer {
    void Describe(Fields& fields);

    /// A percentage of the normal working speed.
    float statValueMultiplier = 100;
    float price = 0;
    std::string descStringId;
};

struct StaffSpecialUpgradeReqContainer {
    void Describe(Fields& fields);

    StaffSpecialUpgradeRequirementTypeEnum type{};
    float valueNeeded = 0;
    std::string descStringId;
};

/// Base of everyone the shop hires: pay by the day, rest, the unlock and the upgrades, and the walking that every
/// role's state table uses. Work is never searched for: the objects that make it call the role's pollers.
class LaundryStaffBaseClass : public WalkingCharacter {
public:
    /// Paid days that an unlock gives.
    static constexpr int DUR_WHEN_UNLOCKED = 3;
    static constexpr int STAFF_MAXIMUM_DURATION = 30;
    /// Unpaid days are counted down to minus this.
    static constexpr int NOT_PAID_DAY_DEMO_THRESHOLD = 3;
    static constexpr float CONTINOUS_SET_DEST_DELAY = 2;
    static constexpr float DIST_TO_TARGET = 1.25f;
    static constexpr float TWEEN_TO_IDLE_POS_DUR = 0.25f;

    void Describe(Fields& fields) override;

    const NPCIconData* NpcIcon() const { return npcIcon; }
    float WalkSpeed() const { return walkSpeed; }
    float RunSpeed() const { return runSpeed; }
    bool IsResting() const { return isResting; }

    virtual void Init();
    void LoadStaff(bool isUnlocked);
    void UnlockStaff(bool resetStaffDuration);
    /// Buys paid days. `usePopupMaxed` also gives the sounds.
    virtual void PayStaffAddDuration(int dur, bool usePopupMaxed);
    /// The daily pay step, at the day change.
    virtual void StartShift();
    virtual void EndShift();
    virtual void ToggleIsResting();

    bool IsAllUnlockRequirementFulfilled() const;
    std::vector<bool> UnlockRequirementFulfilledList() const;
    bool IsMaxUpgraded() const { return currBasicUpgradeLvl >= std::ssize(basicUpgradeLevels) - 1; }
    /// Null when the level is out of range.
    const StaffBasicUpgradeContainer* GetCurrUpgrade() const;
    const StaffBasicUpgradeContainer* GetNextUpgrade() const;
    bool BuyUpgrade();
    virtual bool IsAllSpecialUpgradeRequirementFulfilled() const;
    std::vector<bool> SpecialUpgradeRequirementFulfilledList() const;
    virtual void BuySpecialUpgrade();

    /// One day's pay after the skills' reduction.
    float DayCost() const;
    /// The string in the save's flag list that marks the staff member as resting.
    std::string RestingFlag() const;
    /// Whether the role stands in its Demo state.
    virtual bool IsInDemo() const = 0;

    /// Keeps the saved values inside what the scene's tables allow.
    void ClampSavedValues();

    Ref<NPCIconData> npcIcon;
    std::string staffDescStringID;
    float unlockPrice = 0;
    std::vector<StaffUnlockReqContainer> unlockRequirements;
    /// Negative counts unpaid days.
    int staffRemainingDur = 0;
    float staffPayPrice = 5;
    Ref<Entity> idlePos;
    Ref<Entity> offMapPos;
    Ref<Entity> demoPos;
    ObjectsToActivateDeactivate activeDuringDemoState;
    std::string basicUpgradeDescStringId;
    /// Level 0 first; there is always one.
    std::vector<StaffBasicUpgradeContainer> basicUpgradeLevels;
    int currBasicUpgradeLvl = 0;
    int upgradePrice = 0;
    std::string upgradeDescStringId;
    /// Empty: the special upgrade can never be bought.
    std::vector<StaffSpecialUpgradeReqContainer> upgradeRequirements;
    bool isUpgraded = false;
    bool isAutoPay = false;
    bool hasWorkedToday = false;

protected:
    LaundryStaffBaseClass()
        : WalkingCharacter({.rerouteSeconds = CONTINOUS_SET_DEST_DELAY,
                            .arrivalCheckSeconds = 0,
                            .arrivalDistance = DIST_TO_TARGET}) {}

    void OnCreate() override;
    void OnDestroy() override;

    virtual void InitFSM() {}
    /// Derives the role's working durations from the current level.
    virtual void RecalculateBasicUpgradeStat();
    void OnStoreOpenedListener(bool isOpen);
    /// Whether the shop's shift has begun today.
    static bool IsShiftStarted();

    /// The multiplier of the current level as a fraction, never 0.
    float SpeedFactor() const;
    /// A base duration at the current level and the staff's work speed.
    float WorkDuration(float baseSeconds) const { return baseSeconds / SpeedFactor() / 2; }
    /// Walks on the ground plane; arrival is measured without height.
    void WalkTo(const Entity& place, Gait gait);
    bool HasArrived() { return CheckArrival(Measure::OnGround); }
    void SnapTo(const Entity& place) { SnapToPosition(place, Vec3(0), TWEEN_TO_IDLE_POS_DUR); }
    void PlayAudio(const std::string& audioName, bool playOneShot = true, bool isLooping = false);
    void StopAudio();

    bool isResting = false;
    Ref<AudioSource> _audioSource;
    Ref<NPCAnimationEvent> _animEvent;
};

} // namespace quellora
