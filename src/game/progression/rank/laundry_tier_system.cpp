/*
 * Runs the shop's climb through the ranks. AddXP fills the bar for the next tier, a full bar lets
 * AddChallengesProgress count, and CheckTierUp moves to the next rank once the challenges are
 * complete, empties the bar and tells listeners. Load restores the rank, the bar and the challenge
 * progress, then raises the same events so that listeners catch up.
 */
#include "game/progression/rank/laundry_tier_system.h"

#include "engine/scene/templates.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/skills/skill_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/map/map_screen_script.h"

namespace quellora {

REGISTER_COMPONENT(LaundryTierSystem);

void LaundryTierChallengeContainer::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Required("maxProgressMobile", maxProgressMobile);
    fields.Value("currProgress", currProgress);
}

std::string LaundryTierChallengeContainer::DescriptionID() const {
    // The enumerator's name is part of the id, so renaming an enumerator changes which text is
    // looked up.
    return fmt::format("laundry-rank-challenge-{}", EnumName(type));
}

std::string LaundryTierChallengeContainer::Format(float amount) const {
    // Rounded down, so a figure never looks complete early: 9.8 reads as 9.
    if (type != LaundryTierObjTypeEnum::GetTip) return std::to_string(FloorToInt(amount));
    return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount);
}

void LaundryTierContainer::Describe(Fields& fields) {
    fields.Value("xpNeeded", xpNeeded);
    fields.Value("challenges", challenges);
}

int LaundryTierContainer::GetCompletedChallenges() const {
    return static_cast<int>(std::ranges::count_if(challenges, &LaundryTierChallengeContainer::IsComplete));
}

void LaundryRankChallengeIcon::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Required("icon", icon);
}

void LaundryTierSystem::Describe(Fields& fields) {
    fields.Required("tiers", tiers);
    fields.Required("maxTier", maxTier);
    fields.Value("rankChallengeIcons", rankChallengeIcons);
    fields.Value("currTierIdx", currTierIdx);
    fields.Value("currTierCurrXp", currTierCurrXp);
    fields.Value("xp_CustLaundryServed", xp_CustLaundryServed);
    fields.Value("xp_CustMiniShopServed", xp_CustMiniShopServed);
    fields.Value("xp_CustVendingServed", xp_CustVendingServed);
    fields.Value("xp_CustDeliveryServed", xp_CustDeliveryServed);
    fields.Value("xp_CustAutoLaundryServed", xp_CustAutoLaundryServed);
    fields.Value("xp_CustPrintingServed", xp_CustPrintingServed);
    fields.Value("xp_CustBaksoServed", xp_CustBaksoServed);
    fields.Value("xp_CustShoeServed", xp_CustShoeServed);
    fields.Value("xp_CustCarpetServed", xp_CustCarpetServed);
    fields.Operation("AddXP", &LaundryTierSystem::AddXP);
    fields.Operation("AddAllChallengesProgress", &LaundryTierSystem::AddAllChallengesProgress);
    fields.Operation("CheckTierUp", &LaundryTierSystem::CheckTierUp);
}

const LaundryTierContainer* LaundryTierSystem::GetNextTierProgression() const {
    // While ranks are capped this may be the first unavailable tier: its bar fills, but it cannot be claimed.
    return CurrRank() < std::ssize(tiers) ? &tiers[CurrRank()] : nullptr;
}

int LaundryTierSystem::XpRequired() const {
    const LaundryTierContainer* next = GetNextTierProgression();
    // Any XP from 0 up counts as maxed against -1, so AddXP stops when there is no next tier.
    return next ? next->xpNeeded : -1;
}

bool LaundryTierSystem::IsTierUpReady() const {
    // Also ensures that the pointer below isn't null, because being under the last available rank
    // means that a next tier exists.
    if (!IsChallengesAvailable()) return false;
    // A tier without challenges is ready as soon as its bar is full.
    return std::ranges::all_of(GetNextTierProgression()->challenges, &LaundryTierChallengeContainer::IsComplete);
}

Sprite LaundryTierSystem::GetChallengeIcon(LaundryTierObjTypeEnum type) const {
    const LaundryRankChallengeIcon* entry = FindBy(rankChallengeIcons, &LaundryRankChallengeIcon::type, type);
    return entry ? entry->icon : Sprite();
}

void LaundryTierSystem::AddXP(int xpAdded) {
    if (IsCurrLevelXpMaxed()) return;
    const int amount = 2 * xpAdded;
    // The skill's bonus is taken from the doubled amount and rounded down: 5 XP with 25 percent
    // gives 10 + 2 = 12.
    const int bonus = FloorToInt(SkillManager::Percentage(SkillStatBuffTypeEnum::LaundryXpIncrease) / 100 * amount);
    // XP beyond the bar is dropped and not carried into the next rank.
    currTierCurrXp = std::min(currTierCurrXp + amount + bonus, XpRequired());
    // Full bars return at the top, so AddXP sets the marker only in the call that fills the bar.
    if (auto* map = MapScreenScript::Existing(); map && IsChallengesAvailable()) map->SetMapMarkerForRankChallenge();
    OnXpChanged.Invoke(currTierCurrXp);
}

void LaundryTierSystem::AddChallengesProgress(LaundryTierObjTypeEnum type, float progress) {
    // Progress made before the bar is full is lost, not stored for later.
    if (!IsChallengesAvailable()) return;
    auto* challenge = FindBy(tiers[CurrRank()].challenges, &LaundryTierChallengeContainer::type, type);
    if (!challenge || challenge->IsComplete()) return;
    // The target is an int and the progress a float, hence the explicit type; the cap keeps
    // progress from passing the target.
    challenge->currProgress = std::min<float>(challenge->maxProgressMobile, challenge->currProgress + progress);
    OnChallengedProgressed.Invoke();
}

void LaundryTierSystem::AddAllChallengesProgress(int add) {
    const LaundryTierContainer* next = GetNextTierProgression();
    if (!next) return;
    // Goes through the single version, so nothing is added while the bar is unfilled.
    for (const LaundryTierChallengeContainer& challenge : next->challenges) AddChallengesProgress(challenge.type, add);
}

bool LaundryTierSystem::CheckTierUp() {
    if (!IsTierUpReady()) return false;
    // The rank and the bar change before the events, so listeners already read the new state.
    ++currTierIdx;
    storedTierIdx.reset();
    currTierCurrXp = 0;
    OnXpChanged.Invoke(0);
    OnLevelUp.Invoke();
    const bool isMarked = OfflineDataManager::Instance()->slot.playerMarkedQuestID == MapScreenScript::kRankChallengeID;
    // Clears the marker only when it belongs to the rank challenge; a marker for another quest
    // stays.
    if (auto* map = MapScreenScript::Existing(); map && isMarked) map->ClearMapMarker();
    CheckAchievementsRank();
    return true;
}

void LaundryTierSystem::CheckAchievementsRank() const { AchievementManager::CreditRanksUpTo(CurrRank()); }

std::vector<LaundryTierSaveData> LaundryTierSystem::SaveChallengeProgress() const {
    std::vector<LaundryTierSaveData> list;
    for (const LaundryTierContainer& tier : tiers) {
        std::vector<float>& progress = list.emplace_back().challengeProgressList;
        // Saved by position without ids, for all tiers. Load matches by position too, so
        // reordering tiers or challenges would give old progress to the wrong ones.
        for (const LaundryTierChallengeContainer& challenge : tier.challenges)
            progress.push_back(challenge.currProgress);
    }
    return list;
}

int LaundryTierSystem::LastPlayedRank() {
    const LaundryTierSystem* ranks = Existing();
    if (!ranks) {
        // Without a live system the template's tier table is read, as the result depends only on
        // authored values. With 8 tiers and maxTier 5 it is 4.
        const Entity* authored = FindTemplate("Managers/LaundryTierSystem");
        ranks = authored ? authored->Get<LaundryTierSystem>() : nullptr;
    }
    return ranks ? std::max(0, ranks->AvailableTiers() - 1) : 0;
}

void LaundryTierSystem::Load(int savedTierIdx, int currTierXp, const std::vector<LaundryTierSaveData>& proggressList) {
    // With 5 tiers available, a saved 6 is played as 4 and a negative index as 0. The outer max
    // also covers an empty table, where the last index would be -1.
    currTierIdx = std::max(0, std::min(savedTierIdx, AvailableTiers() - 1));
    // A later version's rank, or a damaged one: played as the last, kept as it was, and its achievements are left as
    // they were given.
    const bool isBeyondTheLast = savedTierIdx > currTierIdx;
    storedTierIdx = isBeyondTheLast ? std::optional(savedTierIdx) : std::nullopt;
    currTierCurrXp = std::max(0, currTierXp);
    // The shorter length wins at both levels: surplus saved values are ignored, and challenges
    // without a saved value keep their current progress.
    for (std::size_t tier = 0; tier < std::min(tiers.size(), proggressList.size()); ++tier) {
        std::vector<LaundryTierChallengeContainer>& challenges = tiers[tier].challenges;
        const std::vector<float>& saved = proggressList[tier].challengeProgressList;
        for (std::size_t i = 0; i < std::min(challenges.size(), saved.size()); ++i)
            challenges[i].currProgress = saved[i];
    }
    OnXpChanged.Invoke(currTierCurrXp);
    // Raised after all fields are restored, because listeners such as the rank activators read
    // CurrRank at once.
    OnLevelUp.Invoke();
    if (!isBeyondTheLast) CheckAchievementsRank();
}

} // namespace quellora
