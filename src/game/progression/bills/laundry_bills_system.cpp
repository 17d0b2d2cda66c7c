/*
 * Charges the shop for water and electricity day by day, and lets the player pay off the starting
 * loan. The daily check adds a bill to each list and then takes the overdue ones from the wallet,
 * while Pay settles a single bill on request. Both remove entries, so an index into a list holds
 * only until the next payment or check.
 */
#include "game/progression/bills/laundry_bills_system.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/story/chapters/quest_story_loan_scene_instance.h"
#include "game/story/chapters/story_reference_manager.h"

namespace quellora {

REGISTER_COMPONENT(LaundryBillsSystem);
REGISTER_COMPONENT(LaundryLoanSystem);

void LaundryBillsSystem::Describe(Fields& fields) {
    fields.Value("waterBillList", waterBillList);
    fields.Value("electricityBillList", electricityBillList);
    fields.Operation("DailyCheckAndAddBill", &LaundryBillsSystem::DailyCheckAndAddBill);
}

void LaundryBillsSystem::DailyCheckAndAddBill() {
    const int day = LaundryStatTrackingSystem::Instance()->CurrentDay();
    waterBillList.push_back({day, DAILY_WATER_BILL_COST});
    electricityBillList.push_back({day, DAILY_ELECTRICITY_BILL_COST});

    for (Bills* bills : {&waterBillList, &electricityBillList}) {
        // Goes backwards, so that erasing a bill does not shift those still to be visited.
        for (auto i = std::ssize(*bills) - 1; i >= 0; --i) {
            const LaundryBillClass bill = (*bills)[i];
            // On day 8, bills from day 3 or earlier are taken, and one from day 4 waits.
            if (bill.dayRegistered > day - DUE_DAY_LIMIT) continue;
            GameManager::Instance()->ReduceCurrency(MoneyType::Lp, bill.billCost, false, true);
            bills->erase(bills->begin() + i);
        }
    }
}

bool LaundryBillsSystem::Pay(Bills& bills, int idx) {
    if (idx < 0 || idx >= std::ssize(bills)) return false;
    // The bill is removed only after the money is taken, so a refused payment leaves it in the
    // list.
    if (!GameManager::Instance()->ReduceCurrency(MoneyType::Lp, bills[idx].billCost, true)) return false;
    AudioManager::Instance()->PlaySFX("Buy");
    bills.erase(bills.begin() + idx);
    return true;
}

void LaundryBillsSystem::Load(Bills waterBill, Bills elecBill) {
    waterBillList = std::move(waterBill);
    electricityBillList = std::move(elecBill);
}

void LaundryLoanSystem::Describe(Fields& fields) {
    fields.Required("startingLoan", startingLoan);
    fields.Value("currentLoanPaid", currentLoanPaid);
}

void LaundryLoanSystem::PayLoan(int payAmt) {
    // With 30 left, a payment of 50 takes 30. Once nothing is left the amount is 0, so the call
    // ends below and the story is not told a second time.
    const int amount = std::min(GetLoanLeft(), payAmt);
    if (amount <= 0 || !GameManager::Instance()->ReduceCurrency(MoneyType::Lp, amount, false)) return;
    currentLoanPaid += amount;
    AudioManager::Instance()->PlaySFX("Buy");
    if (IsLoanPaid()) {
        if (auto* loan = StoryReferenceManager::GetStoryInstance<QuestStoryLoanSceneInstance>()) loan->PayLoanQ1();
    }
}

} // namespace quellora
