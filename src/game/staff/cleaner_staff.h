#pragma once

#include "game/core/simple_fsm.h"
#include "game/staff/basket_carrying_staff.h"

namespace quellora {
namespace events {
class EventMuntah;
}

/// The hired cleaning robot. It sweeps the vomit first and then the nearest stain, as the player's broom does, and with
/// its special upgrade empties the coin washers of the clothes that customers left behind. Nobody asks it for work:
/// it listens to the stains, the vomit and the coin washers, and looks for work whenever one of them changes.
class CleanerStaff final : public BasketCarryingStaff {
public:
    enum class StaffRobotPembersihStateEnum {
        Idle,
        WalkToTarget,
        Cleaning,
        WalkToCoinWasher,
        TakingLeftClothes,
        WalkToIdle,
        OffMap,
        Demo,
    };

    static constexpr float CLEAN_STAIN_DUR = 3.5f;
    static constexpr float TAKING_CLOTHES_DUR = 5;
    /// Metres from the target at which the robot starts working.
    static constexpr float WORK_REACH = 1.25f;
    /// The idle place must be reached closer than the other places.
    static constexpr float IDLE_REACH = 0.75f * WORK_REACH;
    /// A height difference counts this many times over, so that a stain on another floor is never the nearest.
    static constexpr float HEIGHT_WEIGHT = 100;

    CleanerStaff() { InitFSM(); }
    void Describe(Fields& fields) override;

    void Init() override;
    void PayStaffAddDuration(int dur, bool usePopupMaxed) override;
    void StartShift() override;
    void EndShift() override;
    void ToggleIsResting() override;
    bool IsInDemo() const override { return CurrState() == StaffRobotPembersihStateEnum::Demo; }

    /// False while resting; else the leftover clothes (with the special upgrade), the vomit, then the stains.
    bool CheckAll();
    bool CheckBajuKetinggalan();
    bool CheckPuke();
    bool CheckStain();

    void OnTrashAdded(Entity* obj);
    void OnTrashRemoved(Entity* obj);
    void OnPukeActivated();
    void OnPukeRemoved(Entity* obj);
    void OnBajuKetinggalanAdded(Entity* obj);
    void OnBajuKetinggalanCleared(Entity* obj);

    StaffRobotPembersihStateEnum CurrState() const { return _fsm.currentstate; }
    Entity* CurrTarget() const { return currTargetObject; }
    float Timer() const { return timer; }
    float CleanStainDur() const { return cleanStainDur; }
    float TakingClothesDur() const { return takingClothesDur; }

    ObjectsToActivateDeactivate ActiveDuringCleaning;

private:
    void OnUpdate() override;
    void InitFSM() override;
    void RecalculateBasicUpgradeStat() override;
    void OnStandUpAnimDone() override {}

    bool IsFree() const;
    bool MayLook() const { return !isResting && IsFree(); }
    /// Any stain on the floor, the vomit or clothes left in a coin washer.
    bool HasWork() const;
    void ListenForWork();
    void StartWalk(Entity& target, StaffRobotPembersihStateEnum state);
    void ForgetIfTarget(const Entity* obj);
    void FaceTarget();

    void WalkToTargetUpdate();
    void WalkToCoinWasherUpdate();
    void WalkToIdleUpdate();
    void CleaningEnter();
    void CleaningUpdate();
    void TakingLeftClothesUpdate();
    void FinishJob();

    simpleFSM<StaffRobotPembersihStateEnum> _fsm;
    /// Shared by both jobs, and set to 0 only when one completes.
    float timer = 0;
    float cleanStainDur = CLEAN_STAIN_DUR;
    float takingClothesDur = TAKING_CLOTHES_DUR;
    Ref<Entity> currTargetObject;
    /// Looked up once the placed objects are back; none in a shop without the vomiting incident.
    Ref<events::EventMuntah> eventMuntah;
};

} // namespace quellora
