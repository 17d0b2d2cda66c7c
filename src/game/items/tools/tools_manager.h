#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/items/item_price.h"
#include "game/items/tool_type.h"

namespace quellora {

class BuildItem;
struct ToolsSaveData;

struct ToolsTiers {
    void Describe(Fields& fields);

    /// An item id.
    std::string itemData;
    ItemPrice unlockPrice;
};

/// One of the player's tools. Each of its tiers is another item.
struct ToolsContainerClass {
    static constexpr int kNotOwned = -1;

    void Describe(Fields& fields);

    bool IsOwned() const { return currTier != kNotOwned; }
    bool IsToolMaxTier() const { return std::ssize(tiers) == currTier + 1; }
    /// False only while the player's level is too low for the next tier.
    bool IsToolUpgradeable() const;
    /// Null at the last tier.
    const ToolsTiers* GetNextTierStats() const;
    /// Null while it is not owned.
    BuildItem* GetCurrTool() const { return GetTier(currTier - 1); }
    /// The item of the tier after that one, or null.
    BuildItem* GetTier(int tier) const;
    /// Puts the current tier into the tool's slot. Any other item that lies there is moved aside.
    void RefreshToolInInventory() const;

    ToolTypeEnum typeEnum{};
    /// In the Hand list, beyond the slots of the hotbar.
    int slotIdx = 0;
    std::vector<ToolsTiers> tiers;
    int defaultTier = kNotOwned;
    int currTier = kNotOwned;
    /// Its text has "{stat}".
    std::string upgradeAttributeStringID;
};

/// Keeps the tier of each tool, sells the next one, and keeps the tools in their slots of the hand.
class ToolsManager final : public SingletonSceneSpecific<ToolsManager> {
public:
    void Describe(Fields& fields) override;

    /// Only the first call counts.
    void Load(const std::vector<ToolsSaveData>& saveData);
    std::vector<ToolsSaveData> Save() const;

    void UnlockTool(ToolTypeEnum typeEnum);
    /// A tool found rather than bought: its first tier, for nothing. Answers whether the player now has it.
    bool GiveTool(ToolTypeEnum typeEnum);
    bool UpgradeTool(ToolTypeEnum typeEnum);
    /// Lowers the tools above that tier. The hand and the save do not follow.
    void ResetToolsTier(int tierToReset);
    ToolsContainerClass* GetToolContainer(ToolTypeEnum typeEnum);
    int GetToolCurrTier(ToolTypeEnum typeEnum);

    std::vector<ToolsContainerClass> toolsList;

private:
    bool BuyNextTier(ToolsContainerClass& tool);
    void CheckAchievementUpgradeAllTools() const;

    bool hasInit = false;
};

} // namespace quellora
