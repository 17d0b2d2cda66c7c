/*
 * Keeps the shop's counters in two lists, lifetime and daily, and announces changes through one
 * event for each list. Reads and writes of a single counter go through GetTotalStat or
 * GetDailyStat, which create a missing one on the way. The day number lives in the lifetime list,
 * and daily calls for it are led there. Save and Load turn the lists into plain numbers and back.
 */
#include "game/progression/records/laundry_stat_tracking_system.h"

#include "game/core/collections.h"
#include "game/progression/hundredths.h"

namespace quellora {

REGISTER_COMPONENT(LaundryStatTrackingSystem);

void LaundryStatTrackingSystem::Describe(Fields& fields) {
    fields.Value("OnTotalStatChanged", OnTotalStatChanged);
    fields.Value("OnDailyStatChanged", OnDailyStatChanged);
}

LaundryStatContainer& LaundryStatTrackingSystem::GetTotalStat(Type type) {
    if (LaundryStatContainer* stat = FindBy(totalStats, &LaundryStatContainer::type, type)) return *stat;
    LaundryStatContainer& stat =
        totalStats.emplace_back(LaundryStatContainer{type, type == Type::CurrentDay ? 1.0f : 0.0f});
    OnTotalStatChanged.Invoke(type, stat.value);
    return stat;
}

LaundryStatContainer& LaundryStatTrackingSystem::GetDailyStat(Type type) {
    if (type == Type::CurrentDay) return GetTotalStat(type);
    if (LaundryStatContainer* stat = FindBy(dailyStats, &LaundryStatContainer::type, type)) return *stat;
    LaundryStatContainer& stat = dailyStats.emplace_back(LaundryStatContainer{type, 0});
    OnDailyStatChanged.Invoke(type, 0);
    return stat;
}

// Rounds only the returned copy; the stored value keeps its fraction, so small additions still add
// up.
float LaundryStatTrackingSystem::GetTotalStatValue(Type type) { return RoundToHundredths(GetTotalStat(type).value); }

float LaundryStatTrackingSystem::GetDailyStatValue(Type type) { return RoundToHundredths(GetDailyStat(type).value); }

// With CurrentDay both calls reach the same counter: adding 1 on day 1 would give 3.
void LaundryStatTrackingSystem::AddTotalAndDailyStat(Type type, float valueAdded) {
    AddTotalStat(type, valueAdded);
    AddDailyStat(type, valueAdded);
}

void LaundryStatTrackingSystem::SetTotalStat(Type type, float value) {
    // On a missing counter two events fire: setting MoneyGained to 5 announces 0 from the creation
    // and then 5.
    GetTotalStat(type).value = value;
    OnTotalStatChanged.Invoke(type, value);
}

void LaundryStatTrackingSystem::SetDailyStat(Type type, float value) {
    GetDailyStat(type).value = value;
    OnDailyStatChanged.Invoke(type, value);
}

std::vector<LaundryStatSaveData> LaundryStatTrackingSystem::Save(const Counters& counters) {
    std::vector<LaundryStatSaveData> list;
    for (const LaundryStatContainer& stat : counters) list.push_back({static_cast<int>(stat.type), stat.value});
    return list;
}

// Fires no events, so listeners have to read the loaded values themselves. A number that the enum
// lacks is kept as it is.
LaundryStatTrackingSystem::Counters LaundryStatTrackingSystem::Load(const std::vector<LaundryStatSaveData>& list) {
    Counters counters;
    for (const LaundryStatSaveData& saved : list) counters.push_back({static_cast<Type>(saved.type), saved.value});
    return counters;
}

} // namespace quellora
