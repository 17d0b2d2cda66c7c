/*
 * Reads the level table and turns a total of XP into a level.
 */
#include "game/progression/level/level_xp_data.h"

namespace quellora {

REGISTER_ASSET(LevelXpData);

void LevelProperty::Describe(Fields& fields) {
    fields.Required("level", level);
    fields.Required("requiredXPThisLevel", requiredXPThisLevel);
    fields.Value("mobileRewardMoneyType", mobileRewardMoneyType);
    fields.Value("mobileReward", mobileReward);
}

// Each row's cost is taken off in turn. With costs of 100, 150 and 200, a total of 260 leaves 160,
// then 10, and gives level 3. A gap in the level numbers ends the count.
int LevelXpData::CalculateCurrLevel(float totalXP) const {
    int level = 1;
    for (const LevelProperty& row : levels) {
        if (level < row.level || totalXP < row.requiredXPThisLevel) break;
        totalXP -= row.requiredXPThisLevel;
        ++level;
    }
    return level;
}

} // namespace quellora
