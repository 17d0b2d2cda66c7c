/*
 * Decides which customer groups may come at this moment and draws one of them. ChooseCustomerGroup
 * puts each group through CanCustomerGroupSpawn, sorts those that pass into special and ordinary
 * ones, and picks from one of the two lists. The number of customers present is only read here, so
 * a group's limit holds only as far as the code that spawns and releases them keeps
 * currSpawnThisGroup right.
 */
#include "game/laundry/customers/rating_based_customer.h"

#include "engine/base/random.h"
#include "game/core/clock/day_night_manager.h"
#include "game/progression/level/rating_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

void RatingBasedCustomer::Describe(Fields& fields) {
    fields.Value("requiredRatingLevel", requiredRatingLevel);
    fields.Value("spawnTime", spawnTime);
    fields.Value("laundryType", laundryType);
    fields.Value("limitSpawnInThisGroup", limitSpawnInThisGroup);
    fields.Value("canSpawnWhenNPCComplexityLow", canSpawnWhenNPCComplexityLow);
    fields.Value("onlySpawnWhenQuestComplete", onlySpawnWhenQuestComplete);
    fields.Value("isSpecialGroup", isSpecialGroup);
    fields.Value("templates", templates);
}

bool RatingBasedCustomer::CanCustomerGroupSpawn(ClothesType wantedType) const {
    if (templates.empty()) return false;
    if (!canSpawnWhenNPCComplexityLow && OfflineDataManager::Instance()->global.npcComplexity == 0) return false;
    const bool isNight = DayNightManager::Instance()->IsNight();
    // Compares with the opposite time: at night a DaytimeOnly group is ruled out, by day a
    // NighttimeOnly one, and AllTheTime passes both.
    if (spawnTime == (isNight ? QuestAvailableTime::DaytimeOnly : QuestAvailableTime::NighttimeOnly)) return false;
    // The types are bit sets. Wanting 0b011 from a group that brings 0b001 leaves 0b010, so the
    // group fails: it must bring every wanted type, not just one.
    const int typesNotBrought = static_cast<int>(wantedType) & ~static_cast<int>(laundryType);
    if (wantedType != ClothesType::None && typesNotBrought != 0) return false;
    return IsQuestComplete() && IsLevelRequirementMet() && !IsSpawnedReachedLimit();
}

bool RatingBasedCustomer::IsQuestComplete() const {
    return onlySpawnWhenQuestComplete.empty() || QuestManager::IsClaimed(onlySpawnWhenQuestComplete);
}

bool RatingBasedCustomer::IsLevelRequirementMet() const {
    if (requiredRatingLevel < 1) return true;
    const RatingManager* rating = RatingManager::Existing();
    // While there is no rating manager, a group that asks for a level stays away.
    return rating && rating->IsRequiredLevelMet(requiredRatingLevel);
}

RatingBasedCustomer* ChooseCustomerGroup(std::vector<RatingBasedCustomer>& groups, ClothesType wantedType,
                                         float specialChance) {
    // The pointers lead into `groups`, so the result is good only until that vector grows or is
    // rebuilt.
    std::vector<RatingBasedCustomer*> special, ordinary;
    for (RatingBasedCustomer& group : groups) {
        if (group.CanCustomerGroupSpawn(wantedType)) (group.isSpecialGroup ? special : ordinary).push_back(&group);
    }
    if (special.empty()) return ordinary.empty() ? nullptr : Random().Pick(ordinary);
    // With no ordinary group a special one is taken without a draw, so `specialChance` counts only
    // when both lists have entries.
    const bool takesSpecial = ordinary.empty() || static_cast<float>(Random().Range(0, 100)) <= specialChance;
    return Random().Pick(takesSpecial ? special : ordinary);
}

} // namespace quellora
