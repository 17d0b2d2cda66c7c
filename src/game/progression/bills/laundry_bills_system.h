#pragma once

#include "game/core/scene_instance.h"
#include "game/save/records/progress_records.h"

namespace quellora {

/// An unpaid bill is kept just as it is saved.
using LaundryBillClass = LaundryBillSaveData;

/// The daily water and electricity bills.
class LaundryBillsSystem final : public SceneInstance<LaundryBillsSystem> {
public:
    using Bills = std::vector<LaundryBillClass>;

    static constexpr float DAILY_WATER_BILL_COST = 5;
    static constexpr float DAILY_ELECTRICITY_BILL_COST = 5;
    static constexpr int DUE_DAY_LIMIT = 5;

    void Describe(Fields& fields) override;

    /// Bills the day that is ending, so it runs before the day counter grows. Takes what is due, even into debt.
    void DailyCheckAndAddBill();
    bool PayWaterBill(int idx) { return Pay(waterBillList, idx); }
    bool PayElectricityBill(int idx) { return Pay(electricityBillList, idx); }
    void PayAllBillFree() { Load({}, {}); }
    bool IsBillAvailable() const { return !waterBillList.empty() || !electricityBillList.empty(); }

    const Bills& SaveWaterBill() const { return waterBillList; }
    const Bills& SaveElectricityBill() const { return electricityBillList; }
    void Load(Bills waterBill, Bills elecBill);

    /// Oldest first.
    Bills waterBillList;
    Bills electricityBillList;

private:
    static bool Pay(Bills& bills, int idx);
};

/// The loan that the shop was opened with.
class LaundryLoanSystem final : public SceneInstance<LaundryLoanSystem> {
public:
    void Describe(Fields& fields) override;

    bool IsLoanPaid() const { return currentLoanPaid >= startingLoan; }
    int GetLoanLeft() const { return startingLoan - currentLoanPaid; }
    /// Takes no more than is left, and does nothing when the wallet cannot cover that.
    void PayLoan(int payAmt);

    int Save() const { return currentLoanPaid; }
    void Load(int loan) { currentLoanPaid = loan; }

private:
    int startingLoan = 0;
    int currentLoanPaid = 0;
};

} // namespace quellora
