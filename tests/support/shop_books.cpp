/*
 * Reads the money figures straight from the running game's managers, so that tests can compare
 * what the wallet did with what the records say. Nothing is cached: a test that compares before
 * and after must keep the earlier figure itself.
 */
#include "support/shop_books.h"

#include "game/core/game_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"

namespace quellora {

using Stat = LaundryStatTypeEnum;

float Wallet() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
int Day() { return LaundryStatTrackingSystem::Instance()->CurrentDay(); }
float Today(Stat stat) { return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(stat); }
float Ever(Stat stat) { return LaundryStatTrackingSystem::Instance()->GetTotalStatValue(stat); }

float Takings() {
    // Only the counter's price is scaled: 100 gained with 10 in tips gives 100 times kPayFactor,
    // plus 10.
    float sum = kPayFactor * Today(Stat::MoneyGained) + Today(Stat::TipGained) + Today(Stat::AutoMoneyGained) +
                Today(Stat::VendingMoneyGained);
    // Paid as they stand.
    for (const Stat stat : {Stat::MinishopMoneyGained, Stat::MinishopTipGained, Stat::ShirtPrintingMoneyGained,
                            Stat::ShirtPrintingTipGained, Stat::BaksoMoneyGained, Stat::BaksoTipGained,
                            Stat::DeliveryMoneyGained, Stat::DeliveryTipGained, Stat::ShoeMoneyGained,
                            Stat::ShoeTipGained, Stat::CarpetMoneyGained, Stat::CarpetTipGained})
        sum += Today(stat);
    return sum;
}

float CoinsInTheVendingMachines() {
    float sum = 0;
    // Without a manager the sum is 0, and a container that has no machine adds nothing.
    if (const auto* vending = VendingMachineManager::Existing()) {
        for (const VendingMachineContainer& each : vending->vendingMachine)
            sum += each.machine ? each.machine->CurrentMoneyAmount() : 0;
    }
    return sum;
}

// Has to be asked before the day changes, since it counts from the current day. A bill registered
// on day 3 is included from day 3 + DUE_DAY_LIMIT onwards, the limit itself counting as due.
float BillsTakenTonight() {
    const LaundryBillsSystem& bills = *LaundryBillsSystem::Instance();
    float sum = 0;
    for (const auto* list : {&bills.waterBillList, &bills.electricityBillList}) {
        for (const LaundryBillClass& bill : *list)
            sum += Day() - bill.dayRegistered >= LaundryBillsSystem::DUE_DAY_LIMIT ? bill.billCost : 0;
    }
    return sum;
}

} // namespace quellora
