/*
 * Describes an achievement as content: the counter that feeds it, the amount it needs and the
 * rewards it pays. Progress and the claimed mark are kept apart, in the manager's save records,
 * which are matched to these entries by `Key`.
 */
#pragma once

#include "game/progression/achievements/achievement_group.h"
#include "game/progression/rewards/reward_data.h"

namespace quellora {

/// The names are the keys in saves and on the platform. The name of a group's first is the text id of its title.
enum class AchievementID {
    NONE,
    // The digit at the end is the tier. Saves go by name, so the order here does not matter to
    // them, but a renamed entry no longer finds its old record and starts again from zero.
    achievementBuyDecoration1,
    achievementBuyDecoration2,
    achievementBuyDecoration3,
    achievementServeCustomer1,
    achievementServeCustomer2,
    achievementServeCustomer3,
    achievementSpendMoney1,
    achievementSpendMoney2,
    achievementSpendMoney3,
    achievementBombDefuser1,
    achievementBombDefuser2,
    achievementBombDefuser3,
    achievementServeFamousPerson1,
    achievementServeFamousPerson2,
    achievementServeFamousPerson3,
    achievementUseMop1,
    achievementUseMop2,
    achievementUseMop3,
    achievementPukingCustomer1,
    achievementPukingCustomer2,
    achievementPukingCustomer3,
    achievementSmokingCustomer1,
    achievementSmokingCustomer2,
    achievementSmokingCustomer3,
    achievementServeSuitCustomer1,
    achievementServeSuitCustomer2,
    achievementServeSuitCustomer3,
    achievementServeSheetCustomer1,
    achievementServeSheetCustomer2,
    achievementServeSheetCustomer3,
    achievementServeCoinLaundry1,
    achievementServeCoinLaundry2,
    achievementServeCoinLaundry3,
    achievementServeCostumeCustomer1,
    achievementServeCostumeCustomer2,
    achievementServeCostumeCustomer3,
    achievementServeMiniShopCustomer1,
    achievementServeMiniShopCustomer2,
    achievementServeMiniShopCustomer3,
    achievementServePrintingCustomer1,
    achievementServePrintingCustomer2,
    achievementServePrintingCustomer3,
    achievementIroning1,
    achievementIroning2,
    achievementIroning3,
    achievementUseDryer1,
    achievementUseDryer2,
    achievementUseDryer3,
    achievementUseWrench1,
    achievementUseWrench2,
    achievementUseWrench3,
    achievementServeDelivery1,
    achievementServeDelivery2,
    achievementServeDelivery3,
    achievementUseRoller1,
    achievementUseRoller2,
    achievementUseRoller3,
    achievementSodaVending1,
    achievementSodaVending2,
    achievementSodaVending3,
    achievementWaterVending1,
    achievementWaterVending2,
    achievementWaterVending3,
    achievementBakso1,
    achievementBakso2,
    achievementBakso3,
    // No tiers from here on: each of these has a counter of its own in `AchievementGroup`, and the
    // digit in the rank names is part of the name.
    achievementMaxLaundry,
    achievementUpgradeAllTools,
    achievementUnlockAllStaff,
    achievementRank2,
    achievementRank3,
    achievementRank4,
    achievementRank5,
    achievementRank6,
    achievementRank7,
    achievementRank8,
};

struct AchievementData {
    void Describe(Fields& fields);
    // Builds a new string on each call, so a view of the result must not outlive the expression.
    std::string Key() const { return std::string(EnumName(achievementID)); }

    AchievementID achievementID = AchievementID::NONE;
    std::string AchievementDescriptionID;
    // Entries with the same group all advance on the same credit, each up to its own maximum.
    AchievementGroup group = AchievementGroup::NONE;
    // Complete from this progress on. Must be above 0, because the row divides by it to fill its
    // bar.
    int achievementMax = 1;
    // Needs at least one; the row previews the first, and a claim pays all.
    std::vector<RewardData> rewards;
    /// The last achievement of a group decides for the group's card.
    bool isHidden = false;
    // Matters only together with `isHidden`; without it a hidden achievement stays hidden even
    // when complete.
    bool showHiddenWhenComplete = false;
    /// Reads 0/1 or 1/1 instead of the count.
    bool hideProgress = false;
};

} // namespace quellora
