#pragma once

#include "engine/base/event.h"
#include "game/progression/level/level_xp_data.h"

namespace quellora {

/// The multipliers of the items that stand in the shop. An item counts once, however many copies there are.
class ActiveXPItems {
public:
    /// True for the item's first copy.
    bool Add(std::string_view itemID, int instanceID, float multiplier);
    /// True when that was the item's last copy.
    bool Remove(std::string_view itemID, int instanceID);
    void Clear() { items.clear(); }
    float Sum() const;

private:
    struct ActiveMultiplierItem {
        std::string itemID;
        float multiplier = 0;
        std::vector<int> currActiveItems;
    };

    std::vector<ActiveMultiplierItem> items;
};

/// What the player's level and the shop's rating share: XP counted along a level table, and multiplier items.
class XPLadder {
public:
    int GetCurrXPNeeded() const { return currXPRequired; }
    int GetCurrXPForCurrLvl() const { return FloorToInt(currXPThisLevel); }
    bool IsCurrXPMaxed() const { return totalXP >= maxXPLimit - 1; }
    /// Stops one short of the next level.
    float LimitXPToAddThisLevel(float expToAdd) const;

    /// The only value that is saved; the others follow from it.
    float totalXP = 0;
    float currXPThisLevel = 0;
    int currXPRequired = 0;
    int maxLevel = 20;
    float maxXPLimit = 0;
    float xpMultiplier = 1;
    /// With currXPThisLevel.
    Event<float> OnXPChanged;

protected:
    void DescribeLadder(Fields& fields);
    void CalculateCurrMaxXP(const std::vector<LevelProperty>& levels);
    bool IsLastLevel(float level, const std::vector<LevelProperty>& levels) const;

    void AddMultiplier(std::string_view itemID, int instanceID, float multiplier, bool isOnLoaded);
    void RemoveMultiplier(std::string_view itemID, int instanceID);
    void RecalculateXPMultiplier() { xpMultiplier = 1 + activeXPMultiplierItems.Sum(); }

    ActiveXPItems activeXPMultiplierItems;
    bool hasLoaded = false;
};

} // namespace quellora
