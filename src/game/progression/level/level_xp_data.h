#pragma once

#include "engine/base/asset.h"
#include "game/core/money_type.h"

namespace quellora {

/// One row of a level table. Row k holds level k + 1.
struct LevelProperty {
    void Describe(Fields& fields);

    int level = 1;
    /// From this level to the next.
    int requiredXPThisLevel = 0;
    /// Paid on reaching this level.
    MoneyType mobileRewardMoneyType = MoneyType::Crystal;
    float mobileReward = 0;
};

/// The player's level table: `progression/level/levels`.
class LevelXpData final : public Asset {
public:
    void Describe(Fields& fields) override { fields.Required("levels", levels); }

    /// The level that this much XP reaches.
    int CalculateCurrLevel(float totalXP) const;

    std::vector<LevelProperty> levels;
};

} // namespace quellora
