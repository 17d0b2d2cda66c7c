/*
 * Keeps the player's XP and level, and pays for each new level. AddXP scales and limits an amount,
 * adds it to the total and, when the level is full, has CalculateCurrLevel work out the level from
 * that total. LoadLevel takes the same path without the celebration. Both raise OnXPChanged last,
 * so listeners read settled values. Items in the laundry scene add a multiplier, which LoadLevel
 * resets there.
 */
#include "game/progression/level/level_xp_manager.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/level/player_progression_ui.h"
#include "game/progression/skills/skill_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(LevelXPManager);

void LevelXPManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    DescribeLadder(fields);
    fields.Value("laundryScene", laundryScene);
    fields.Required("levelData", levelData);
    fields.Value("currPlayerLevel", currPlayerLevel);
    fields.Value("xpPopupIcon", xpPopupIcon);
    fields.Value("xp_WashingMachineUsed", xp_WashingMachineUsed);
    fields.Value("xp_DryingMachineUsed", xp_DryingMachineUsed);
    fields.Value("xp_IroningUsed", xp_IroningUsed);
    fields.Value("xp_FoldingUsed", xp_FoldingUsed);
    fields.Value("xp_BroomUsed", xp_BroomUsed);
    fields.Value("xp_WrenchUsed", xp_WrenchUsed);
    fields.Value("xp_RollerUsed", xp_RollerUsed);
    fields.Value("xp_BajuKetinggalanSolved", xp_BajuKetinggalanSolved);
    fields.Value("xp_GrafitiSolved", xp_GrafitiSolved);
    fields.Value("xp_MuntahSolved", xp_MuntahSolved);
    fields.Value("xp_SmokingSolved", xp_SmokingSolved);
    fields.Value("xp_BombySolved", xp_BombySolved);
    fields.Value("xp_ObstacleNakedSolved", xp_ObstacleNakedSolved);
    // The bound operation passes only the amount, so doubleXP stays at its default.
    fields.Operation("AddXP", [this](float amount) { AddXP(amount); });
}

// Gives the level and its requirement usable values before a save is loaded. Without a table they
// stay as described.
void LevelXPManager::InitializeAwake() {
    if (Levels().empty()) return;
    currPlayerLevel = Levels().front().level;
    currXPRequired = Levels().front().requiredXPThisLevel;
}

const std::vector<LevelProperty>& LevelXPManager::Levels() const {
    // The bare manager of a scene that allows none has no table.
    static const std::vector<LevelProperty> none;
    // A reference is returned, so the empty list has to outlive the call and is static.
    return levelData ? levelData->levels : none;
}

bool LevelXPManager::IsInLaundryScene() const { return Scenes().Active().Name() == laundryScene; }

// Returns what was really added, which the limits may have cut. A result of 0 or less means that
// nothing changed. Doubling comes first, so 10 XP doubled, with a skill of 10 percent and a
// multiplier of 1.5, gives 20, then 22, then 33.
float LevelXPManager::AddXP(float xpToAdd, bool doubleXP) {
    float amount = doubleXP ? xpToAdd * 2 : xpToAdd;
    amount += amount * SkillManager::Percentage(SkillStatBuffTypeEnum::PlayerXpIncrease) / 100;
    // The items that stand in the shop scale what the skill leaves, before the limits.
    amount *= xpMultiplier;
    if (IsLastLevel(currPlayerLevel, Levels())) amount = LimitXPToAddThisLevel(amount);
    amount = std::min(amount, maxXPLimit - totalXP);
    if (amount <= 0) return amount;

    totalXP += amount;
    currXPThisLevel += amount;
    // The total has to be raised before this, because the new level is worked out from it.
    if (currXPThisLevel >= currXPRequired) CalculateCurrLevel(false);
    OnXPChanged.Invoke(currXPThisLevel);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    return amount;
}

void LevelXPManager::LoadLevel(float totalExp) {
    // The placed items register again as they are loaded.
    if (IsInLaundryScene()) {
        activeXPMultiplierItems.Clear();
        RecalculateXPMultiplier();
    }
    // The XP is taken from the save only on the first call. Later calls just reset the multiplier,
    // so that they do not overwrite XP earned since.
    if (std::exchange(hasLoaded, true)) return;

    // The limit has to be known before the loaded total is cut to it.
    CalculateCurrMaxXP(Levels());
    totalXP = std::min(maxXPLimit, totalExp);
    CalculateCurrLevel(true);
    OnXPChanged.Invoke(currXPThisLevel);
}

// Walks the table from level 1 with the whole total. With costs of 100, 150 and 200 and a total of
// 260, a player at level 1 passes levels 2 and 3 and ends with 10 of 200.
void LevelXPManager::CalculateCurrLevel(bool isCalledOnLoad) {
    const int levelBefore = currPlayerLevel;
    float remaining = totalXP;
    int level = 1;
    for (const LevelProperty& row : Levels()) {
        if (row.level > level) return;
        if (remaining < row.requiredXPThisLevel) {
            currXPRequired = row.requiredXPThisLevel;
            currXPThisLevel = remaining;
            return;
        }
        remaining -= row.requiredXPThisLevel;
        // Levels already held are passed over without a celebration, and the level never goes down
        // here.
        if (currPlayerLevel >= ++level) continue;
        currPlayerLevel = level;
        // Each level gained is celebrated, but only the first with the sound, so a jump over
        // several plays it once. On loading there is none, or old rewards would be paid again.
        if (!isCalledOnLoad) CelebrateLevel(level == levelBefore + 1);
    }
}

void LevelXPManager::CelebrateLevel(bool withSound) {
    if (auto* popUp = PlayerProgressionUI::Existing()) popUp->ShowLevelUp(currPlayerLevel, 2);
    if (withSound) AudioManager::Instance()->PlaySFX("Level Up");
    if (auto* quests = QuestManager::Existing()) quests->LeveledUpCheckQuest(currPlayerLevel);
    // Index 0 holds level 1, so reaching level 3 pays the reward of index 2. currPlayerLevel must
    // already be the new level.
    const LevelProperty& row = Levels().at(currPlayerLevel - 1);
    GameManager::Instance()->AddCurrency(row.mobileRewardMoneyType, row.mobileReward, false);
}

void LevelXPManager::AddXPMultiplierItem(std::string_view itemID, int instanceID, float multiplier, bool isOnLoaded) {
    // Outside the laundry scene items are ignored, both here and on removal.
    if (IsInLaundryScene()) AddMultiplier(itemID, instanceID, multiplier, isOnLoaded);
}

void LevelXPManager::RemoveXPMultiplierItem(std::string_view itemID, int instanceID) {
    if (IsInLaundryScene()) RemoveMultiplier(itemID, instanceID);
}

} // namespace quellora
