#pragma once

#include "engine/ui/sprite.h"
#include "game/core/scene_instance.h"
#include "game/save/records/progress_records.h"

#include <optional>

namespace quellora {

enum class LaundryTierObjTypeEnum {
    ServeLaundryCust,
    /// Counted in money; the others count customers.
    GetTip,
    ServeAutoCust,
    ServeMinishopCust,
    ServePrintingCust,
    ServeDeliveryCust,
    ServeCarpetCust,
    ServeCustShoe,
};

struct LaundryTierChallengeContainer {
    void Describe(Fields& fields);

    int MaxProgress() const { return maxProgressMobile; }
    bool IsComplete() const { return currProgress >= maxProgressMobile; }
    /// The id of its description, whose "{value}" is the target.
    std::string DescriptionID() const;
    /// A figure of this challenge as the player reads it: money for tips, else a whole number.
    std::string Format(float amount) const;

    LaundryTierObjTypeEnum type{};
    int maxProgressMobile = 0;
    float currProgress = 0;
};

/// What leads to one rank from the one before.
struct LaundryTierContainer {
    void Describe(Fields& fields);

    int GetCompletedChallenges() const;

    int xpNeeded = 0;
    std::vector<LaundryTierChallengeContainer> challenges;
};

struct LaundryRankChallengeIcon {
    void Describe(Fields& fields);

    LaundryTierObjTypeEnum type{};
    Sprite icon;
};

/// The shop's rank. Serving fills a bar, the full bar opens the challenges, and the player claims the rank on the
/// phone.
class LaundryTierSystem final : public SceneInstance<LaundryTierSystem> {
public:
    void Describe(Fields& fields) override;

    /// From 1.
    int CurrRank() const { return currTierIdx + 1; }
    int CurrXp() const { return currTierCurrXp; }
    /// -1 without a next tier.
    int XpRequired() const;
    /// The tier being worked toward, or null.
    const LaundryTierContainer* GetNextTierProgression() const;
    bool IsLaundryTierAchieved(int tier) const { return CurrRank() >= tier; }
    bool IsMaxLevel() const { return currTierIdx >= AvailableTiers() - 1; }
    /// The index of the last rank that this version plays, also where the system is not in the scene, as in the menu.
    static int LastPlayedRank();
    bool IsLevelCapped() const { return maxTier < std::ssize(tiers); }
    bool IsCurrLevelXpMaxed() const { return currTierCurrXp >= XpRequired(); }
    bool IsChallengesAvailable() const { return IsCurrLevelXpMaxed() && !IsMaxLevel(); }
    bool IsTierUpReady() const;
    Sprite GetChallengeIcon(LaundryTierObjTypeEnum type) const;

    /// Call it before AddChallengesProgress, so that the customer who fills the bar already counts.
    void AddXP(int xpAdded);
    void AddChallengesProgress(LaundryTierObjTypeEnum type, float progress);
    void AddAllChallengesProgress(int add);
    /// The player's claim. False when the rank is not ready.
    bool CheckTierUp();

    /// A rank beyond those of this version goes back as it was stored, until the player claims another.
    int SaveCurrTierIdx() const { return storedTierIdx.value_or(currTierIdx); }
    int SaveCurrTierXP() const { return currTierCurrXp; }
    std::vector<LaundryTierSaveData> SaveChallengeProgress() const;
    void Load(int savedTierIdx, int currTierXp, const std::vector<LaundryTierSaveData>& proggressList);

    /// Tier i is rank i + 1.
    std::vector<LaundryTierContainer> tiers;
    /// Higher ranks are shown as coming soon.
    int maxTier = 0;

    Event<float> OnXpChanged;
    Event<> OnChallengedProgressed;
    /// Also raised on load.
    Event<> OnLevelUp;

    // Each business passes its amount to AddXP.
    int xp_CustLaundryServed = 0;
    int xp_CustMiniShopServed = 0;
    int xp_CustVendingServed = 0;
    int xp_CustDeliveryServed = 0;
    int xp_CustAutoLaundryServed = 0;
    int xp_CustPrintingServed = 0;
    int xp_CustBaksoServed = 0;
    int xp_CustShoeServed = 0;
    int xp_CustCarpetServed = 0;

private:
    int AvailableTiers() const { return std::min(maxTier, static_cast<int>(tiers.size())); }
    void CheckAchievementsRank() const;

    std::vector<LaundryRankChallengeIcon> rankChallengeIcons;
    int currTierIdx = 0;
    int currTierCurrXp = 0;
    /// The stored index, while it is beyond the last available one and the last stands in for it.
    std::optional<int> storedTierIdx;
};

} // namespace quellora
