/*
 * Keeps the shop's rating as one running total and derives the level and the bar from it. Gains
 * and losses adjust the total and the bar together, and the level table is walked again only when
 * the bar leaves its range. LoadLevel sets the ceiling, applies the saved total and then tells
 * listeners; later changes raise the same event.
 */
#include "game/progression/level/rating_manager.h"

#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/hundredths.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

constexpr float kCustomerXP = 2;
constexpr float TOILET_ADD_RATING = 1;

} // namespace

REGISTER_COMPONENT(RatingManager);

void RatingManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    DescribeLadder(fields);
    fields.Required("ratingLevels", ratingLevels);
    fields.Value("defaultXPIncrease", defaultXPIncrease);
    fields.Value("currRatingLevel", currRatingLevel);
    fields.Operation("CustomerSelesaiAddXP", &RatingManager::CustomerSelesaiAddXP);
    fields.Operation("ReduceXP", &RatingManager::ReduceXP);
}

void RatingManager::InitializeAwake() {
    if (ratingLevels.empty()) return;
    currRatingLevel = ratingLevels.front().level;
    currXPRequired = ratingLevels.front().requiredXPThisLevel;
}

void RatingManager::LoadLevel(float totalExp) {
    // Both sums are refreshed on each call, even when the total below is no longer applied.
    RecalculateXPIncrease();
    RecalculateXPMultiplier();
    if (std::exchange(hasLoaded, true)) return;

    // Must come before the clamp: maxXPLimit starts at 0 and would wipe out the saved total.
    CalculateCurrMaxXP(ratingLevels);
    totalXP = std::min(maxXPLimit, totalExp);
    CalculateCurrLevel(true);
    OnXPChanged.Invoke(currXPThisLevel);
}

void RatingManager::CustomerSelesaiAddXP(bool custUsedToilet) {
    // With no increase, a toilet visit and a multiplier of 1.25 this is (2 + 0 + 1) * 1.25 = 3.75,
    // which AddXP doubles by default to 7.5.
    AddXP((kCustomerXP + currXPIncrease + (custUsedToilet ? TOILET_ADD_RATING : 0)) * xpMultiplier);
}

void RatingManager::AddXP(float xpToAdd, bool doubleXP) {
    float amount = doubleXP ? xpToAdd * 2 : xpToAdd;
    // Limits the amount after doubling, so the last level's bar can't fill: at 150 of 200, at most
    // 49 is added.
    if (IsLastLevel(currRatingLevel, ratingLevels)) amount = LimitXPToAddThisLevel(amount);
    amount = RoundToHundredths(amount);
    if (amount <= 0) return;

    totalXP += amount;
    currXPThisLevel += amount;
    if (currXPThisLevel >= currXPRequired) CalculateCurrLevel(false);
    OnXPChanged.Invoke(currXPThisLevel);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

void RatingManager::ReduceXP(float xpToReduce) {
    float amount = std::abs(xpToReduce);
    // The lowest level has nothing to fall back to, so the loss stops at an empty bar.
    if (ratingLevels.empty() || currRatingLevel <= ratingLevels.front().level) {
        amount = std::min(amount, currXPThisLevel);
    }
    // A loss of several levels at once must not leave a negative total either.
    amount = RoundToHundredths(std::min(amount, totalXP));
    if (amount <= 0) return;

    totalXP -= amount;
    currXPThisLevel -= amount;
    // A negative bar means that the level is lost. With 100 needed for level 1, level 2 with 10 XP
    // losing 30 leaves a total of 80, which the walk turns into level 1 with 80.
    if (currXPThisLevel < 0) CalculateCurrLevel(false);
    OnXPChanged.Invoke(currXPThisLevel);
}

// Spends the total row by row from level 1. With rows of 100 and 200, a total of 150 passes the
// first and leaves 50 of 200 at level 2. currRatingLevel follows the walk, so it can take lower
// values before it settles.
void RatingManager::CalculateCurrLevel(bool onLoad) {
    float remaining = totalXP;
    int level = 1;
    for (const LevelProperty& row : ratingLevels) {
        if (level < row.level) return;
        const bool passed = remaining >= row.requiredXPThisLevel;
        if (passed) ++level;
        if (currRatingLevel != level) {
            currRatingLevel = level;
            if (!onLoad) CheckAchievementsRating();
        }
        if (!passed) {
            currXPRequired = row.requiredXPThisLevel;
            currXPThisLevel = remaining;
            return;
        }
        remaining -= row.requiredXPThisLevel;
    }
}

void RatingManager::CheckAchievementsRating() const {
    constexpr int kHighestRatedRank = 7;
    AchievementManager::CreditRanksUpTo(std::min(currRatingLevel, kHighestRatedRank));
}

void RatingManager::AddXPIncrease(std::string_view itemID, int instanceID, float xpIncrease) {
    // Further copies leave the sum as it is, so only the first needs a recalculation.
    if (activeXPItems.Add(itemID, instanceID, xpIncrease)) RecalculateXPIncrease();
}

void RatingManager::RemoveXPIncrease(std::string_view itemID, int instanceID) {
    if (activeXPItems.Remove(itemID, instanceID)) RecalculateXPIncrease();
}

float RatingManager::GetCurrRatingLevelDecimal() const {
    if (currXPRequired <= 0) return currRatingLevel;
    // Whole XP only, with the fraction rounded up to hundredths: 51 of 200 is 25.5 percent and
    // adds 0.26.
    return currRatingLevel + std::ceil(std::floor(currXPThisLevel) / currXPRequired * 100) / 100;
}

} // namespace quellora
