/*
 * Takes laundry through ironing, folding and storage. CheckAll reserves a table for a free worker,
 * the walking states bring the worker there, and the working states count a shared timer before
 * asking the table or rack to finish. That table or rack answers through DoneIron, DoneFolding or
 * DonePutOnRack, which put the next basket in the hands or empty them and choose the next walk.
 * Reservations on tables and racks keep workers apart, so a change of rack must release the old
 * one. A basket with nowhere to go stays in the hands at the idle place, where IdleUpdate retries.
 */
#include "game/staff/folding_iron_staff.h"

#include "game/laundry/baskets/basket_properties.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"

namespace quellora {

REGISTER_COMPONENT(FoldingIronStaff);

namespace {

using enum FoldingIronStateEnum;

/// A basket that found no table or rack looks again this often.
constexpr float kRetrySeconds = 2;

// Null when there is no laundry manager.
LaundryManager* Floor() { return LaundryManager::Existing(); }

} // namespace

void FoldingIronStaff::Describe(Fields& fields) {
    StaffRole::Describe(fields);
    fields.Value("objectsDuringIroning", objectsDuringIroning);
    fields.Operation("OnStandUpAnimDone", &FoldingIronStaff::OnStandUpAnimDone);
}

bool FoldingIronStaff::isNPCWalking() const {
    switch (CurrState()) {
    case WalkToFolding:
    case WalkToRack:
    case WalkToIron:
    case WalkToIdle: return true;
    default: return false;
    }
}

// Builds the walking state for either kind of table. The table comes as a function because the
// states are made in the constructor, before there is a target: a pointer captured then would stay
// null.
State FoldingIronStaff::WalkToTable(std::function<FoldingIroningTable*()> table, std::function<void()> start) {
    return {.OnEnter =
                [this, table] {
                    const FoldingIroningTable* target = table();
                    WalkEnter(target ? target->foldingIronStaffPos.Get() : nullptr, CarryingGait());
                },
            .OnUpdate =
                [this, table, start] {
                    if (FoldingIroningTable* target = table()) TableArrival(*target, start);
                }};
}

void FoldingIronStaff::InitFSM() {
    // The constructor has already built the states, and a second build would throw away the
    // current one.
    if (isFsmBuilt) return;
    isFsmBuilt = true;
    std::map<FoldingIronStateEnum, State> states = CommonStates([this] { IdleUpdate(); });
    const auto interactingOff = [this] { InteractingOff(); };
    states.insert({
        {WalkToIron, WalkToTable([this] { return ironingTableTarget.Get(); },
                                 [this] {
                                     // The walking state has no exit action, so the pose set here
                                     // lasts until Ironing is left.
                                     InteractingOn(5);
                                     _fsm.ChangeState(Ironing);
                                     ironingTableTarget->StaffStartIroning();
                                 })},
        {Ironing,
         {.OnEnter =
              [this] {
                  timer = 0;
                  objectsDuringIroning.ActivateDeactivateObjects(true);
              },
          .OnUpdate = [this] { IroningUpdate(); },
          .OnExit =
              [this] {
                  InteractingOff();
                  objectsDuringIroning.ActivateDeactivateObjects(false);
              }}},
        {WalkToFolding, WalkToTable([this] { return foldingTableTarget.Get(); },
                                    [this] {
                                        InteractingOn(6);
                                        _fsm.ChangeState(Folding);
                                        // The basket is null when the worker came empty-handed for
                                        // laundry already at the table, and set when an ironed
                                        // basket is being brought.
                                        foldingTableTarget->StaffStartFolding(heldLaundryBasket);
                                        // On the table now, or waiting for a place there.
                                        if (heldLaundryBasket) heldLaundryBasket->SetActive(false);
                                    })},
        {Folding,
         {.OnEnter = [this] { timer = 0; }, .OnUpdate = [this] { FoldingUpdate(); }, .OnExit = interactingOff}},
        {WalkToRack,
         {.OnEnter =
              [this] { WalkEnter(storageRackTarget ? storageRackTarget->staffPos.Get() : nullptr, CarryingGait()); },
          .OnUpdate = [this] { RackArrival(); }}},
        {WaitOnRack, {}},
        {PutOnRack,
         {.OnEnter = [this] { timer = 0; }, .OnUpdate = [this] { PutOnRackUpdate(); }, .OnExit = interactingOff}},
    });
    _fsm.Initialize(std::move(states));
}

void FoldingIronStaff::Init() {
    StaffRole::Init();
    // Entering and leaving Ironing are what switch these objects afterwards, so they need a known
    // start.
    objectsDuringIroning.ActivateDeactivateObjects(false);
}

void FoldingIronStaff::EndShift() {
    StaffRole::EndShift();
    GoOffMap();
    // The targets are dropped so that no later step acts on a table or rack from the finished
    // shift.
    foldingTableTarget = {};
    ironingTableTarget = {};
    storageRackTarget = {};
}

void FoldingIronStaff::RecalculateBasicUpgradeStat() {
    StaffRole::RecalculateBasicUpgradeStat();
    foldingDur = WorkDuration(FOLDING_LAUNDRY_DUR);
    ironingDur = WorkDuration(IRONING_LAUNDRY_DUR);
    puttingRackDur = WorkDuration(PUTTING_LAUNDRY_ON_RACK_DUR);
}

bool FoldingIronStaff::CheckAll() {
    if (isResting) return false;
    // Ironing comes first, and folding is considered only if no ironing table has work for this
    // worker.
    return CheckIroningTable() || CheckFoldingTable();
}

bool FoldingIronStaff::CheckIroningTable() {
    if (!CanTakeNewWork() || !Floor()) return false;
    IroningTableScript* table = Floor()->GetIroningTableForFoldingStaff();
    if (!table) return false;
    table->reservedStaffFoldingIron = this;
    // Set before the state change, because entering WalkToIron reads the table's standing place
    // from it.
    ironingTableTarget = table;
    _fsm.ChangeState(WalkToIron);
    return true;
}

bool FoldingIronStaff::CheckFoldingTable() {
    if (!CanTakeNewWork() || !Floor()) return false;
    FoldingTableScript* table = Floor()->GetFoldingTableForFoldingStaff();
    if (!table) return false;
    table->reservedStaffFoldingIron = this;
    foldingTableTarget = table;
    _fsm.ChangeState(WalkToFolding);
    return true;
}

void FoldingIronStaff::DoneIron(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth, int buluMaxHealth,
                                bool isDelivery) {
    const int fur = RollFur(buluHealth);
    // The Ironed state in this string is also what tells IdleUpdate later that the basket needs a
    // folding table and not a rack.
    SpawnCopy(item, BasketProperties{LaundryBasketStateEnum::Ironed, basketNum, pileVariantIdx, fur, buluMaxHealth,
                                     isDelivery}
                        .ToString());
    PlayAudio("Pickup");
    ironingTableTarget = {};
    // The ironing waited for a free folding table, so there is one; should there be none, the basket waits in the
    // hands at the idle place.
    if (!TargetFoldingTable()) _fsm.ChangeState(WalkToIdle);
}

void FoldingIronStaff::DoneFolding(BuildItem* item, int basketNum, int pileVariantIdx, int buluHealth,
                                   int buluMaxHealth, bool isIroned, bool isDelivery) {
    const int fur = RollFur(buluHealth);
    // Keeps the earlier ironing on record, so a folded basket shows whether it was ironed as well.
    const auto state = isIroned ? LaundryBasketStateEnum::FoldedIroned : LaundryBasketStateEnum::Folded;
    SpawnCopy(item, BasketProperties{state, basketNum, pileVariantIdx, fur, buluMaxHealth, isDelivery}.ToString());
    PlayAudio("Pickup");
    foldingTableTarget = {};
    // Every rack is another folder's: the basket waits in the hands at the idle place.
    if (!TargetRack(Floor() ? Floor()->GetAvailableStorageRackForStaff(nullptr) : nullptr)) {
        _fsm.ChangeState(WalkToIdle);
    }
}

void FoldingIronStaff::DonePutOnRack() {
    // The hands must be empty before GoIdleAndCheck looks for work, as a held basket sends
    // IdleUpdate searching for a place for it.
    DestroyCopy();
    PlayAudio("Place");
    storageRackTarget = {};
    GoIdleAndCheck();
}

void FoldingIronStaff::CheckEmptyRack(LaundryStorageRackScript* rack) {
    // Matters to a worker waiting at a full rack, and is ignored in the other states.
    if (CurrState() != WaitOnRack || !storageRackTarget) return;
    if (rack == storageRackTarget) {
        InteractingOn(0);
        _fsm.ChangeState(PutOnRack);
        storageRackTarget->StaffStartPuttingOnLaundry();
        return;
    }
    // Another rack has become empty. The floor is asked for one, rather than taking the given
    // rack, so that it can leave out the waiting worker's own rack and choose among the others.
    LaundryStorageRackScript* other = Floor()->GetAvailableStorageRackForStaff(storageRackTarget);
    if (!other) return;
    // Released before TargetRack overwrites the target, otherwise the old rack would stay reserved
    // for a worker who is no longer coming.
    storageRackTarget->reservedStaff = nullptr;
    TargetRack(other);
}

void FoldingIronStaff::CancelWalkRack() {
    if (!storageRackTarget) return;
    LaundryStorageRackScript* other =
        CurrState() == WalkToRack ? Floor()->GetAvailableStorageRackForStaff(storageRackTarget) : nullptr;
    if (other) {
        storageRackTarget->reservedStaff = nullptr;
        TargetRack(other);
        return;
    }
    // On arrival it finds the rack full, and waits there.
    storageRackTarget->reservedStaff = this;
}

void FoldingIronStaff::CancelWalkIroningTable() {
    // Once the ironing has begun, a cancelled walk no longer applies.
    if (CurrState() != WalkToIron) return;
    ironingTableTarget = {};
    GoIdleAndCheck();
}

void FoldingIronStaff::CancelWalkFoldingTable() {
    if (CurrState() != WalkToFolding) return;
    foldingTableTarget = {};
    // An empty-handed worker is free for any job, while one with an ironed basket must first find
    // it another folding table.
    if (!heldLaundryBasket) return GoIdleAndCheck();
    // No other table: the ironed basket waits in the hands at the idle place until one is free.
    if (!TargetFoldingTable()) _fsm.ChangeState(WalkToIdle);
}

// Returns the fur left on the basket. Without the upgrade a value of 3 stays 3. With it, 3 becomes
// 0 and one roller use is credited to experience, challenge, statistics and achievement, while 0
// stays 0 and earns nothing.
int FoldingIronStaff::RollFur(int buluHealth) {
    if (!isUpgraded) return buluHealth;
    if (buluHealth > 0) {
        if (auto* level = LevelXPManager::Existing()) level->AddXP(float(level->xp_RollerUsed));
        DailyChallengeManager::Credit(DailyChallengeObjEnum::CleanBulu);
        if (auto* stats = LaundryStatTrackingSystem::Existing()) {
            stats->AddTotalAndDailyStat(LaundryStatTypeEnum::RollerUsed, 1);
        }
        AchievementManager::Credit(AchievementGroup::UseRoller);
    }
    return 0;
}

// Finds a place for a basket already in the hands. It therefore skips the CanTakeNewWork test that
// CheckFoldingTable makes, and asks the floor for an available table instead of one with work
// waiting.
bool FoldingIronStaff::TargetFoldingTable() {
    FoldingTableScript* table = Floor() ? Floor()->GetAvailableFoldingTableForFolderStaff() : nullptr;
    if (!table) return false;
    table->reservedStaffFoldingIron = this;
    foldingTableTarget = table;
    _fsm.ChangeState(WalkToFolding);
    return true;
}

bool FoldingIronStaff::TargetRack(LaundryStorageRackScript* rack) {
    if (!rack) return false;
    rack->reservedStaff = this;
    // Set before the state change, since entering WalkToRack takes its destination from here.
    storageRackTarget = rack;
    _fsm.ChangeState(WalkToRack);
    return true;
}

void FoldingIronStaff::IdleUpdate() {
    if (!heldLaundryBasket) return;
    // Time counts only while a basket is held. If the search below fails, the worker stays idle
    // and tries again 2 seconds later.
    secondsSinceRetry += Time().Delta();
    if (secondsSinceRetry < kRetrySeconds) return;
    secondsSinceRetry = 0;
    if (IsHolding(LaundryBasketStateEnum::Ironed)) {
        TargetFoldingTable();
    } else if (Floor()) {
        // Anything held that is not merely ironed has been folded, so it goes to a rack.
        TargetRack(Floor()->GetAvailableStorageRackForStaff(nullptr));
    }
}

void FoldingIronStaff::TableArrival(FoldingIroningTable& table, const std::function<void()>& start) {
    if (Arrive(table.foldingIronStaffPos)) StopMoving(false, true);
    // A washer who is setting a basket down there goes first.
    if (!IsOnSpot() || table.beingUsedByWasher) return;
    start();
}

void FoldingIronStaff::IroningUpdate() {
    timer += Time().Delta();
    if (timer < ironingDur) return;
    // Starts a whole new round when no folding table is free. With a duration of 4 seconds and a
    // table freed at 5, the ironing ends at about 8.
    timer = 0;
    // The ironed basket needs a folding table to go to; until there is one, the ironing goes on.
    if (ironingTableTarget && Floor()->GetAvailableFoldingTableForFolderStaff()) ironingTableTarget->StaffDoneIroning();
}

void FoldingIronStaff::FoldingUpdate() {
    timer += Time().Delta();
    if (timer < foldingDur) return;
    timer = 0;
    // Passes on the basket that was hidden when folding began, or null if the worker came
    // empty-handed. DoneFolding then supplies the folded one.
    if (foldingTableTarget) foldingTableTarget->StaffDoneFolding(heldLaundryBasket);
}

void FoldingIronStaff::RackArrival() {
    if (!storageRackTarget || !Arrive(storageRackTarget->staffPos)) return;
    // The rack may have been filled during the walk, so it is checked again on arrival.
    if (storageRackTarget->IsEmpty()) {
        StopMoving(false, true);
        InteractingOn(4);
        _fsm.ChangeState(PutOnRack);
        storageRackTarget->StaffStartPuttingOnLaundry();
        return;
    }
    if (LaundryStorageRackScript* other = Floor()->GetAvailableStorageRackForStaff(storageRackTarget)) {
        // The order matters: after TargetRack the old rack could no longer be reached through this
        // target.
        storageRackTarget->reservedStaff = nullptr;
        TargetRack(other);
        return;
    }
    StopMoving(false, false, 1);
    // This state has no update of its own. The reservation is kept, and CheckEmptyRack ends the
    // wait when a rack becomes empty.
    _fsm.ChangeState(WaitOnRack);
}

void FoldingIronStaff::PutOnRackUpdate() {
    timer += Time().Delta();
    // Asked each frame until the rack's call-back has moved the staff member on.
    if (timer >= puttingRackDur && storageRackTarget) storageRackTarget->StaffDonePutInLaundry(heldLaundryBasket);
}

} // namespace quellora
