/*
 * Runs a cleaning robot that walks to vomit, stains or forgotten clothes, works there for a set
 * time and then looks for the next job. Events from the stains, the vomiting incident and the
 * washers lead to CheckAll, which takes a job only while the robot is idle or walking home. Each
 * job stores its target in currTargetObject, and the walking and working states read it from
 * there. When the target is removed, the matching call-back clears it and the walking states turn
 * back. FinishJob closes both kinds of job and polls again.
 */
#include "game/staff/cleaner_staff.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/timing/clock.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/tools/tool_targets.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/machines/obstacles/auto_washer_obstacle_manager.h"

#include <cmath>
#include <limits>

namespace quellora {

REGISTER_COMPONENT(CleanerStaff);

namespace {

using enum CleanerStaff::StaffRobotPembersihStateEnum;

constexpr int kSweepingPose = 3;
constexpr int kTakingClothesPose = 1;

// Null without a shop or a stain manager, so callers test the result.
events::EventChanceSpawnStains* Stains() {
    auto* shop = LaundryManager::Existing();
    return shop ? shop->spawnStainManager.Get() : nullptr;
}

bool AnyClothesLeft() {
    const auto* shop = LaundryManager::Existing();
    if (!shop) return false;
    return std::ranges::any_of(shop->activeAutoWashingMachineList,
                               [](const auto& washer) { return washer && washer->Obstacles().IsBajuKetinggalan(); });
}

// Leaves the height out: points 3 apart in x, 5 in y and 4 in z are 5 apart here.
float GroundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

} // namespace

void CleanerStaff::Describe(Fields& fields) {
    BasketCarryingStaff::Describe(fields);
    fields.Value("ActiveDuringCleaning", ActiveDuringCleaning);
}

void CleanerStaff::InitFSM() {
    _fsm.Initialize({
        {Idle, {}},
        {WalkToTarget, {.OnUpdate = [this] { WalkToTargetUpdate(); }}},
        {Cleaning,
         {.OnEnter = [this] { CleaningEnter(); },
          .OnUpdate = [this] { CleaningUpdate(); },
          .OnExit =
              [this] {
                  // Runs however sweeping ends, so a shift that stops midway also switches off the
                  // pose and the cleaning objects.
                  InteractingOff();
                  ActiveDuringCleaning.ActivateDeactivateObjects(false);
              }}},
        {WalkToCoinWasher, {.OnUpdate = [this] { WalkToCoinWasherUpdate(); }}},
        {TakingLeftClothes,
         {.OnEnter = [this] { InteractingOn(kTakingClothesPose); },
          .OnUpdate = [this] { TakingLeftClothesUpdate(); },
          .OnExit = [this] { InteractingOff(); }}},
        {WalkToIdle,
         {.OnEnter = [this] { SetDestinationToTarget(idlePos->Position()); },
          .OnUpdate = [this] { WalkToIdleUpdate(); }}},
        {OffMap, {}},
        {Demo,
         {.OnEnter = [this] { activeDuringDemoState.ActivateDeactivateObjects(true); },
          .OnExit = [this] { activeDuringDemoState.ActivateDeactivateObjects(false); }}},
    });
}

void CleanerStaff::OnUpdate() {
    if (_fsm.StateInitialized) _fsm.Update();
}

void CleanerStaff::RecalculateBasicUpgradeStat() {
    BasketCarryingStaff::RecalculateBasicUpgradeStat();
    cleanStainDur = WorkDuration(CLEAN_STAIN_DUR);
    takingClothesDur = WorkDuration(TAKING_CLOTHES_DUR);
}

// Walking home counts as free, so a new job can turn the robot round on the way. In Demo and
// OffMap it is not free, which makes the work events harmless there.
bool CleanerStaff::IsFree() const { return CurrState() == Idle || CurrState() == WalkToIdle; }

// Clothes count here with or without the upgrade, so a true result does not promise that CheckAll
// finds a job.
bool CleanerStaff::HasWork() const {
    const auto* stains = Stains();
    return (stains && !stains->objActiveList.empty()) || (eventMuntah && eventMuntah->IsMuntahStainActive()) ||
           AnyClothesLeft();
}

void CleanerStaff::Init() {
    BasketCarryingStaff::Init();
    // A negative remaining duration marks a robot on show, which stays in Demo until it is paid
    // for.
    const bool isDemo = staffRemainingDur < 0;
    PlaceAt(isDemo);
    _fsm.ChangeState(isDemo ? Demo : Idle);
    // The search for work waits until the placed objects are back, since the washers and stains it
    // looks at may not be there before.
    PlacedObjectStorage::WaitUntilInitialize(this, [this] {
        ListenForWork();
        if (HasWork()) CheckAll();
    });
}

void CleanerStaff::ListenForWork() {
    if (auto* stains = Stains()) {
        // Each handler is removed before it is added, so calling this again leaves one
        // subscription per event instead of two.
        stains->onTrashAdded.Remove(this);
        stains->onTrashRemoved.Remove(this);
        stains->onEventExecuted.Remove(this);
        stains->onTrashAdded.Add(this, &CleanerStaff::OnTrashAdded);
        stains->onTrashRemoved.Add(this, &CleanerStaff::OnTrashRemoved);
        stains->onEventExecuted.Add(this, &CleanerStaff::OnPukeActivated);
    }
    const auto* incidents = events::EventManager::Existing();
    eventMuntah = incidents ? incidents->GetEvent<events::EventMuntah>() : nullptr;
    if (eventMuntah) {
        eventMuntah->onStainRemoved.Remove(this);
        eventMuntah->onStainRemoved.Add(this, &CleanerStaff::OnPukeRemoved);
    }
    if (auto* shop = LaundryManager::Existing()) {
        shop->OnBajuKetinggalan.Remove(this);
        shop->OnBajuKetinggalanCleared.Remove(this);
        shop->OnBajuKetinggalan.Add(this, &CleanerStaff::OnBajuKetinggalanAdded);
        shop->OnBajuKetinggalanCleared.Add(this, &CleanerStaff::OnBajuKetinggalanCleared);
    }
}

void CleanerStaff::StartShift() {
    BasketCarryingStaff::StartShift();
    if (staffRemainingDur < 0) {
        PlaceAt(true);
        _fsm.ChangeState(Demo);
        return;
    }
    PlaceAt(false);
    _fsm.ChangeState(Idle);
    if (HasWork()) CheckAll();
}

void CleanerStaff::EndShift() {
    BasketCarryingStaff::EndShift();
    // Read before the change to OffMap, which overwrites the state. The collider is switched back
    // on further down only if the robot was sweeping.
    const bool wasCleaning = CurrState() == Cleaning;
    _fsm.ChangeState(OffMap);
    InteractingOff();
    StopMoving(false, true);
    TeleportToPos(*offMapPos);
    // A stain left half swept can be swept again, by the player or tomorrow.
    if (wasCleaning && currTargetObject) {
        if (auto* collider = currTargetObject->Get<Collider>()) collider->SetEnabled(true);
    }
    currTargetObject = {};
}

void CleanerStaff::PayStaffAddDuration(int dur, bool usePopupMaxed) {
    BasketCarryingStaff::PayStaffAddDuration(dur, usePopupMaxed);
    // Only a robot on show that now has time left starts to work here. For one already working,
    // the payment just adds duration.
    if (CurrState() != Demo || staffRemainingDur < 0) return;
    // Leaving Demo first makes the robot free. In Demo the CheckAll below would refuse every job.
    _fsm.ChangeState(WalkToIdle);
    CheckAll();
}

void CleanerStaff::ToggleIsResting() {
    BasketCarryingStaff::ToggleIsResting();
    // A robot on its way home takes the pose on arrival, in WalkToIdleUpdate. One in the middle of
    // a job finishes it first, and then CheckAll finds no new work while it rests.
    if (CurrState() == Idle) RestPose();
    if (!isResting && IsFree()) CheckAll();
}

bool CleanerStaff::CheckAll() {
    if (isResting) return false;
    // A failed search sends the robot to WalkToIdle, which still counts as free, so the searches
    // after it can go ahead.
    if (isUpgraded && CheckBajuKetinggalan()) return true;
    return CheckPuke() || CheckStain();
}

bool CleanerStaff::CheckBajuKetinggalan() {
    if (!isUpgraded || !MayLook()) return false;
    const auto* shop = LaundryManager::Existing();
    if (shop) {
        const auto& washers = shop->activeAutoWashingMachineList;
        // Goes backwards, so the washer listed last is emptied first.
        for (auto washer = washers.rbegin(); washer != washers.rend(); ++washer) {
            if (!*washer || !(*washer)->Obstacles().IsBajuKetinggalan()) continue;
            StartWalk(*(*washer)->GetEntity(), WalkToCoinWasher);
            return true;
        }
    }
    _fsm.ChangeState(WalkToIdle);
    return false;
}

bool CleanerStaff::CheckPuke() {
    if (!MayLook()) return false;
    const auto lying = eventMuntah ? eventMuntah->GetActiveMuntahStainList() : std::vector<StainTargetInteractBroom*>{};
    if (!lying.empty()) {
        // Takes the first vomit stain in the list, not the nearest one.
        StartWalk(*lying.front()->GetEntity(), WalkToTarget);
        return true;
    }
    _fsm.ChangeState(WalkToIdle);
    return false;
}

bool CleanerStaff::CheckStain() {
    if (!MayLook()) return false;
    Entity* nearest = nullptr;
    if (const auto* stains = Stains()) {
        float nearestDistance = std::numeric_limits<float>::infinity();
        const Vec3 here = Position();
        for (const Ref<Entity>& stain : stains->objActiveList) {
            if (!stain) continue;
            const Vec3 gap = stain->Position() - here;
            // A stain 10 metres away on the same level scores 10. One just 1 metre away but 3
            // metres higher scores about 300 and loses.
            const float distance = std::sqrt(gap.x * gap.x + std::pow(HEIGHT_WEIGHT * gap.y, 2.0f) + gap.z * gap.z);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = stain;
            }
        }
    }
    if (!nearest) {
        _fsm.ChangeState(WalkToIdle);
        return false;
    }
    StartWalk(*nearest, WalkToTarget);
    return true;
}

void CleanerStaff::StartWalk(Entity& target, StaffRobotPembersihStateEnum state) {
    currTargetObject = &target;
    // The destination is set here because the two walking states have no entry action of their
    // own.
    SetDestinationToTarget(target.Position());
    _fsm.ChangeState(state);
}

void CleanerStaff::ForgetIfTarget(const Entity* obj) {
    // The removal of some other object must not disturb the current job.
    if (!obj || currTargetObject.Get() != obj) return;
    currTargetObject = {};
    CheckAll();
}

void CleanerStaff::OnTrashAdded(Entity*) { CheckAll(); }
void CleanerStaff::OnTrashRemoved(Entity* obj) { ForgetIfTarget(obj); }
void CleanerStaff::OnPukeActivated() { CheckAll(); }
void CleanerStaff::OnPukeRemoved(Entity* obj) { ForgetIfTarget(obj); }
void CleanerStaff::OnBajuKetinggalanAdded(Entity*) { CheckAll(); }
void CleanerStaff::OnBajuKetinggalanCleared(Entity* obj) { ForgetIfTarget(obj); }

void CleanerStaff::WalkToTargetUpdate() {
    // The target was cleared during the walk, so there is nothing left to reach.
    if (!currTargetObject) return _fsm.ChangeState(WalkToIdle);
    if (GroundDistance(Position(), currTargetObject->Position()) >= WORK_REACH) return;
    StopMoving(false, true);
    _fsm.ChangeState(Cleaning);
}

void CleanerStaff::WalkToCoinWasherUpdate() {
    if (!currTargetObject) return _fsm.ChangeState(WalkToIdle);
    // Unlike the walk to a stain, this measures height as well.
    if (glm::length(currTargetObject->Position() - Position()) >= WORK_REACH) return;
    StopMoving(false, true);
    _fsm.ChangeState(TakingLeftClothes);
}

void CleanerStaff::WalkToIdleUpdate() {
    // 0.75 of the 1.25 metre working reach, about 0.94 metres. SnapTo then closes the remaining
    // gap.
    if (glm::length(idlePos->Position() - Position()) >= IDLE_REACH) return;
    SnapTo(*idlePos);
    RestPose();
    _fsm.ChangeState(Idle);
}

void CleanerStaff::CleaningEnter() {
    if (currTargetObject) {
        if (auto* collider = currTargetObject->Get<Collider>()) collider->SetEnabled(false);
        if (auto* body = currTargetObject->Get<Rigidbody>()) {
            // With its collider off, the stain could fall through the floor, so gravity goes off
            // too.
            body->SetUseGravity(false);
            body->SetKinematic(false);
        }
    }
    InteractingOn(kSweepingPose);
    ActiveDuringCleaning.ActivateDeactivateObjects(true);
}

void CleanerStaff::FaceTarget() {
    if (!currTargetObject) return;
    const Vec3 towards = currTargetObject->Position() - Position();
    // Straight above or below the target there is no direction to turn to, so the rotation stays
    // as it is.
    if (towards.x == 0 && towards.z == 0) return;
    // The angle is measured from the z axis: a target along positive z gives 0 degrees, one along
    // positive x gives 90.
    entity->SetRotation(FromEuler({0, glm::degrees(std::atan2(towards.x, towards.z)), 0}));
}

void CleanerStaff::CleaningUpdate() {
    FaceTarget();
    timer += Time().Delta();
    if (timer <= cleanStainDur) return;
    timer = 0;
    Entity* stain = currTargetObject;
    // A stain that is gone or inactive needs no sweeping, and the job still ends as usual.
    if (stain && stain->IsActive()) {
        if (auto* broom = stain->Get<StainTargetInteractBroom>()) broom->Interacted({});
    }
    FinishJob();
}

void CleanerStaff::TakingLeftClothesUpdate() {
    FaceTarget();
    timer += Time().Delta();
    if (timer <= takingClothesDur) return;
    timer = 0;
    if (currTargetObject) {
        if (auto* washer = currTargetObject->Get<AutomaticWashingMachinePickableScript>())
            washer->Obstacles().StaffCleanBajuKetinggalan();
    }
    FinishJob();
}

void CleanerStaff::FinishJob() {
    // The change must come before CheckAll, which turns down work while the robot is still in a
    // working state.
    _fsm.ChangeState(WalkToIdle);
    CheckAll();
}

} // namespace quellora
