#pragma once

#include "game/core/scene_instance.h"
#include "game/save/records/progress_records.h"

#include <deque>

namespace quellora {

/// Saves hold these numbers.
enum class LaundryStatTypeEnum {
    CurrentDay,
    ClothesCustomersServed,
    AutoCustomersServed,
    JasCustomersServed,
    CostumeCustomersServed,
    SepreiCustomersServed,
    MoneyGained,
    TipGained,
    LaundryIroned,
    LaundryFolded,
    LeftoverClothesCleaned,
    GhostSighting,
    Vomitting,
    Smoking,
    WantedPersonReported,
    WrenchUsed,
    MopUsed,
    RollerUsed,
    MinishopCustServed,
    ShirtPrintingCustServed,
    DeliveryCustServed,
    AutoMoneyGained,
    MinishopMoneyGained,
    MinishopTipGained,
    ShirtPrintingMoneyGained,
    ShirtPrintingTipGained,
    BaksoCustServed,
    BaksoMoneyGained,
    BaksoTipGained,
    DeliveryMoneyGained,
    VendingCustServed,
    VendingMoneyGained,
    DeliveryTipGained,
    BombyCleared,
    ShoeCustServed,
    ShoeMoneyGained,
    ShoeTipGained,
    CarpetCustServed,
    CarpetMoneyGained,
    CarpetTipGained,
};

struct LaundryStatContainer {
    LaundryStatTypeEnum type{};
    float value = 0;
};

/// The shop's counters, each as a lifetime total and as today's figure. Reading a missing one creates it.
class LaundryStatTrackingSystem final : public SceneInstance<LaundryStatTrackingSystem> {
public:
    using Type = LaundryStatTypeEnum;

    void Describe(Fields& fields) override;

    /// The reference lasts until the next reset or load.
    LaundryStatContainer& GetTotalStat(Type type);
    /// The day counter is the same in both views.
    LaundryStatContainer& GetDailyStat(Type type);
    /// Rounded to two decimals.
    float GetTotalStatValue(Type type);
    float GetDailyStatValue(Type type);
    /// The number of the day, from 1.
    int CurrentDay() { return RoundToInt(GetTotalStatValue(Type::CurrentDay)); }

    void AddTotalStat(Type type, float valueAdded) { SetTotalStat(type, GetTotalStat(type).value + valueAdded); }
    void AddDailyStat(Type type, float valueAdded) { SetDailyStat(type, GetDailyStat(type).value + valueAdded); }
    void AddTotalAndDailyStat(Type type, float valueAdded);
    void SetTotalStat(Type type, float value);
    void SetDailyStat(Type type, float value);
    void ResetDailyStat() { dailyStats.clear(); }

    std::vector<LaundryStatSaveData> SaveTotalStat() const { return Save(totalStats); }
    std::vector<LaundryStatSaveData> SaveDailyStat() const { return Save(dailyStats); }
    void LoadTotalStat(const std::vector<LaundryStatSaveData>& list) { totalStats = Load(list); }
    void LoadDailyStat(const std::vector<LaundryStatSaveData>& list) { dailyStats = Load(list); }

    /// With the new value.
    Event<Type, float> OnTotalStatChanged;
    Event<Type, float> OnDailyStatChanged;

private:
    /// A deque, because a read may append while a reference to another counter is held.
    using Counters = std::deque<LaundryStatContainer>;

    static std::vector<LaundryStatSaveData> Save(const Counters& counters);
    static Counters Load(const std::vector<LaundryStatSaveData>& list);

    Counters totalStats;
    Counters dailyStats;
};

} // namespace quellora
