/*
 * Keeps a timer for each timed kind of customer and sends one in when it runs out. While the shop
 * is open and the shift in progress, OnUpdate passes the kinds in turn to RunTimer, which adds the
 * frame's time and, once the delay is reached, rolls a new one and calls SpawnDueCustomer. There
 * the state of the business concerned decides whether somebody really comes. RefreshDayStat
 * changes the counter's range and cap for the day, which touches only delays rolled after it.
 */
#include "engine/timing/clock.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/ride/coin_operated_ride.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/core/collections.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {
namespace {

constexpr std::array kTimedKinds{CustomerKind::Counter, CustomerKind::MiniShop, CustomerKind::ShirtPrinting,
                                 CustomerKind::Vending, CustomerKind::Bakso,    CustomerKind::Ride,
                                 CustomerKind::Shoes,   CustomerKind::Carpet};

/// Seconds taken off every rolled delay.
float HeadStart(CustomerKind kind) { return kind == CustomerKind::Carpet ? 3 : 6; }

/// Nobody wants to come in past a fresh graffiti.
bool IsGrafitiOn() {
    // No event manager, or no such event, counts as no graffiti.
    const auto* incidents = events::EventManager::Existing();
    const auto* graffiti = incidents ? incidents->GetEvent<events::EventBocahGrafiti>() : nullptr;
    return graffiti && graffiti->IsGrafitiOn();
}

} // namespace

void CustomerSpawnerScript::RollFirstDelays() {
    for (const CustomerKind kind : kTimedKinds) RollDelay(kind);
}

void CustomerSpawnerScript::ShortenFirstDelaysOnceTheClownHasAdvertised() {
    if (!QuestManager::IsClaimed("working-badut-2")) return;
    for (const CustomerKind kind : kTimedKinds) {
        // Takes a second off delays that are already rolled, so RollFirstDelays must have run
        // before. The next RollDelay of a kind overwrites it.
        if (kind != CustomerKind::Ride) Of(kind).delay -= 1;
    }
}

void CustomerSpawnerScript::RollDelay(CustomerKind kind) {
    const float reduction = LaundryManager::Instance()->custSpawnDelayReduction;
    // The percentage comes off first, then the head start. A roll of 20 with a reduction of 10
    // gives 20 * 0.9 - 6 = 12, or 15 for a carpet customer. A result of zero or less makes the
    // timer due on its next run.
    Of(kind).delay = RandomRange(Of(kind).randomDelay) * (1 - reduction / 100) - HeadStart(kind);
}

void CustomerSpawnerScript::RefreshDayStat() {
    Business& counter = Of(CustomerKind::Counter);
    // Back to the original values first, so that a day without an entry does not keep those of the
    // day before. If several entries name today, the last one wins.
    counter.randomDelay = originalRandSpawnDelay;
    counter.maxSpawned = originalMaxSpawnedCust;
    const int today = LaundryStatTrackingSystem::Instance()->CurrentDay();
    for (const CustSpawnerDayBasedStatContainer& entry : normalCustDayBasedStat) {
        if (entry.day != today) continue;
        counter.randomDelay = entry.randomSpawnDelay;
        counter.maxSpawned = entry.maxSpawnedCust;
    }
}

void CustomerSpawnerScript::OnUpdate() {
    if (!hasInit) return;
    // Stands before the check for an open shop, so the allowance is renewed while it is closed
    // too.
    RenewCoinWasherAllowance();
    const LaundryManager* laundry = LaundryManager::Instance();
    if (!laundry->IsLaundryOpen() || laundry->ShiftState() != LaundryShiftStateEnum::InProgress) return;
    for (const CustomerKind kind : kTimedKinds) {
        if (!RunTimer(kind)) return;
    }
}

void CustomerSpawnerScript::RenewCoinWasherAllowance() {
    spawnCounterResetTimer += Time().Delta();
    if (spawnCounterResetTimer <= custSpawnCounterResetDur) return;
    spawnCounterResetTimer = 0;
    // Range leaves out its upper end, hence the + 1: limits of 2 and 4 draw from 2, 3 and 4.
    currAutoCustCounter =
        Random().Range(RoundToInt(maxAutoCustSpawnInARow.x), RoundToInt(maxAutoCustSpawnInARow.y) + 1);
}

bool CustomerSpawnerScript::RunTimer(CustomerKind kind) {
    // While on hold the counter's timer stands still and never gets to the line that could lift
    // the hold, so that has to happen from outside the timer. True lets the other kinds go on.
    if (kind == CustomerKind::Counter && isNormalCustSpawnOnHold) return true;
    Business& business = Of(kind);
    business.timer += Time().Delta();
    if (business.timer < business.delay) return true;
    // Restarted before the checks below, so a customer who comes due during graffiti or the
    // tutorial is dropped, not postponed. False also ends the pass for this frame, and the kinds
    // later in kTimedKinds gain no time in it.
    business.timer = 0;
    RollDelay(kind);
    if (IsGrafitiOn()) return false;
    if (kind == CustomerKind::Counter && QuestManager::InTutorial()) return false;
    SpawnDueCustomer(kind);
    return true;
}

void CustomerSpawnerScript::SpawnDueCustomer(CustomerKind kind) {
    if (kind == CustomerKind::Counter) {
        DirtyLaundryTableScript* table = LaundryManager::Instance()->GetEmptyDirtyTable();
        // No empty table puts the counter on hold until one is free. SpawnCustomer is called
        // either way, with null in that case.
        isNormalCustSpawnOnHold = !table;
        SpawnCustomer(table);
    }
    if (kind == CustomerKind::MiniShop) {
        if (const ShopSystem* shop = ShopSystem::Existing(); shop && shop->IsUnlock()) SpawnCustomerMiniShop();
    }
    if (kind == CustomerKind::ShirtPrinting && ShirtPrintingSystem::HasInstance() &&
        ShirtPrintingSystem::Instance()->IsUnlocked())
        SpawnCustomerShirtPrinting();
    if (kind == CustomerKind::Vending &&
        (VendingMachineManager::IsVendingMachineSodaUnlock() || VendingMachineManager::IsVendingMachineWaterUnlock())) {
        SpawnCustomerVendingMachine();
    }
    if (kind == CustomerKind::Bakso && BaksoSystem::IsUnlocked()) SpawnCustomerBakso();
    if (kind == CustomerKind::Ride) {
        const CoinOperatedRide* ride = CoinOperatedRide::Existing();
        if (ride && ride->IsUnlocked() && !CoinOperatedRide::HasUsedToday()) SpawnCustomerMechHorse();
    }
    if (kind == CustomerKind::Shoes && ShoeCleaningManager::IsUnlocked()) SpawnCustomerShoeCleaning();
    if (kind == CustomerKind::Carpet && CarpetCleaningSystem::IsUnlocked()) SpawnCustomerCarpet();
}

} // namespace quellora
