#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/progression/level/xp_ladder.h"

namespace quellora {

/// The shop's popularity, which decides the groups of customers that come.
class RatingManager final : public SingletonSceneSpecific<RatingManager>, public XPLadder {
public:
    void Describe(Fields& fields) override;

    /// The total is applied only the first time.
    void LoadLevel(float totalExp);
    /// The XP of one finished customer.
    void CustomerSelesaiAddXP(bool custUsedToilet = false);
    void AddXP(float xpToAdd, bool doubleXP = true);
    /// May drop the level.
    void ReduceXP(float xpToReduce);

    /// One copy of an item that raises what each customer gives. For an entity, `GetHandle().slot` serves as the id.
    void AddXPIncrease(std::string_view itemID, int instanceID, float xpIncrease);
    void RemoveXPIncrease(std::string_view itemID, int instanceID);
    void AddXPMultiplierItem(std::string_view itemID, int instanceID, float multiplier, bool isOnLoaded) {
        AddMultiplier(itemID, instanceID, multiplier, isOnLoaded);
    }
    void RemoveXPMultiplierItem(std::string_view itemID, int instanceID) { RemoveMultiplier(itemID, instanceID); }

    bool IsRequiredLevelMet(int requiredLvl) const { return requiredLvl <= currRatingLevel; }
    bool IsCurrLevelWithinRange(Vec2 range) const { return range.x <= currRatingLevel && currRatingLevel <= range.y; }
    /// Level 3 with 50 of 200 XP reads 3.25.
    float GetCurrRatingLevelDecimal() const;

    int currRatingLevel = 1;
    float currXPIncrease = 0;

private:
    void InitializeAwake() override;

    void RecalculateXPIncrease() { currXPIncrease = defaultXPIncrease + activeXPItems.Sum(); }
    void CalculateCurrLevel(bool onLoad);
    void CheckAchievementsRating() const;

    std::vector<LevelProperty> ratingLevels;
    int defaultXPIncrease = 0;
    ActiveXPItems activeXPItems;
};

} // namespace quellora
