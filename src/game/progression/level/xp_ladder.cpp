/*
 * Holds the arithmetic shared by the level and the rating: a list of active items whose bonuses
 * are summed, and a ceiling computed from the level table. Adding or removing an item recalculates
 * the multiplier and shows a notice only when the item's first copy arrives or its last one goes.
 */
#include "game/progression/level/xp_ladder.h"

#include "game/core/collections.h"
#include "game/ui/notices/notices.h"

namespace quellora {

bool ActiveXPItems::Add(std::string_view itemID, int instanceID, float multiplier) {
    if (ActiveMultiplierItem* item = FindBy(items, &ActiveMultiplierItem::itemID, itemID)) {
        // The multiplier passed with a later copy is ignored; the first copy's value stays.
        item->currActiveItems.push_back(instanceID);
        return false;
    }
    items.push_back({std::string(itemID), multiplier, {instanceID}});
    return true;
}

bool ActiveXPItems::Remove(std::string_view itemID, int instanceID) {
    ActiveMultiplierItem* item = FindBy(items, &ActiveMultiplierItem::itemID, itemID);
    if (!item) return false;
    std::vector<int>& copies = item->currActiveItems;
    if (const auto copy = std::find(copies.begin(), copies.end(), instanceID); copy != copies.end()) copies.erase(copy);
    // No entry outlives its last copy, so only the item just handled can be empty here. An unknown
    // instance id removes nothing and gives false.
    return std::erase_if(items, [](const ActiveMultiplierItem& each) { return each.currActiveItems.empty(); }) > 0;
}

float ActiveXPItems::Sum() const {
    float sum = 0;
    // Bonuses add up and do not compound: 0.25 and 0.5 make a multiplier of 1.75, not 1.875.
    for (const ActiveMultiplierItem& item : items) sum += item.multiplier;
    return sum;
}

void XPLadder::DescribeLadder(Fields& fields) {
    fields.Value("maxLevel", maxLevel);
    fields.Value("totalXP", totalXP);
    fields.Value("OnXPChanged", OnXPChanged);
}

float XPLadder::LimitXPToAddThisLevel(float expToAdd) const {
    // Can be zero or negative once the bar is within one of full, so a caller has to check the
    // result before adding it.
    return std::min(expToAdd, currXPRequired - currXPThisLevel - 1);
}

void XPLadder::CalculateCurrMaxXP(const std::vector<LevelProperty>& levels) {
    const int rows = static_cast<int>(levels.size());
    maxXPLimit = 0;
    int level = 1;
    for (int row = 0; row < std::min(maxLevel, rows); ++row) {
        if (levels[row].level > level) continue;
        maxXPLimit += levels[row].requiredXPThisLevel;
        // Taking one off after the last row keeps that level unfinished: rows of 100, 200 and 300
        // give 599, which reads as 299 of 300 at level 3.
        if (++level > rows) maxXPLimit -= 1;
    }
}

bool XPLadder::IsLastLevel(float level, const std::vector<LevelProperty>& levels) const {
    // The empty test comes first because back() needs a row.
    return levels.empty() || level >= levels.back().level || level >= maxLevel;
}

void XPLadder::AddMultiplier(std::string_view itemID, int instanceID, float multiplier, bool isOnLoaded) {
    if (!activeXPMultiplierItems.Add(itemID, instanceID, multiplier)) return;
    RecalculateXPMultiplier();
    if (!isOnLoaded) ShowNotice("popularity-rating-multiplier-increased");
}

void XPLadder::RemoveMultiplier(std::string_view itemID, int instanceID) {
    if (!activeXPMultiplierItems.Remove(itemID, instanceID)) return;
    RecalculateXPMultiplier();
    ShowNotice("popularity-rating-multiplier-removed");
}

} // namespace quellora
