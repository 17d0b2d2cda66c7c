#include "support/shop_books.h"

#include "game/core/game_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/progression/bills/laundry_bills_system.h"

namespace quellora {

using Stat = LaundryStatTypeEnum;

float Wallet() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
int Day() { return LaundryStatTrackingSystem::Instance()->CurrentDay(); }
float Today(Stat stat) { return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(stat); }
float Ever(Stat stat) { return LaundryStatTrackingSystem::Instance()->GetTotalStatValue(stat); }

float Takings() {
    return kPayFactor * Today(Stat::MoneyGained) + Today(Stat::TipGained) + Today(Stat::AutoMoneyGained);
}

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
