/*
 * Keeps the list of bought skills and derives the buff totals that the rest of the game reads. The
 * totals are never edited on their own: a purchase or a load changes unlockedSkillList, and
 * CalculateTotalStatBuff then rebuilds them from it. The assets must be in skillDataList before
 * that, because an id without its asset adds no buff. Only a purchase announces the change and
 * saves the game.
 */
#include "game/progression/skills/skill_manager.h"

#include "engine/platform/analytics.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/purchase.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

REGISTER_COMPONENT(SkillManager);

// The first match is the whole total, since CalculateTotalStatBuff keeps a single entry for each
// pair of type and value type.
float SkillManager::Total(SkillStatBuffTypeEnum type, SkillStatBuffValueType valueType) {
    if (!HasInstance()) return 0;
    for (const SkillStatBuff& buff : Existing()->totalStatBuff) {
        if (buff.type == type && buff.valueType == valueType) return buff.value;
    }
    return 0;
}

void SkillManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Operation("BuySkill", &SkillManager::BuySkill);
}

const SkillData* SkillManager::GetSkillData(SkillIDEnum idEnum) const {
    const auto found = std::ranges::find(skillDataList, idEnum, &SkillData::skillID);
    return found == skillDataList.end() ? nullptr : *found;
}

bool SkillManager::IsSkillUnlocked(SkillIDEnum idEnum) const { return Contains(unlockedSkillList, idEnum); }

// An id without an asset fails. The list of required skills counts only when
// requiresPreviousSkillUnlocked is set, and then each skill in it must be owned; an empty list
// passes.
bool SkillManager::IsSkillUnlockedRequirementMet(SkillIDEnum idEnum) const {
    const SkillData* skill = GetSkillData(idEnum);
    if (!skill) return false;
    if (!skill->requiresPreviousSkillUnlocked) return true;
    return std::ranges::all_of(skill->skillUnlockedRequirement, [this](SkillIDEnum id) { return IsSkillUnlocked(id); });
}

bool SkillManager::IsSkillLevelRequirementMet(SkillIDEnum idEnum) const {
    const SkillData* skill = GetSkillData(idEnum);
    return skill && LevelXPManager::Instance()->IsRequiredLevelMet(skill->price.levelRequiredToBuy);
}

std::vector<SkillStatBuff> SkillManager::GetStatBuff(SkillStatBuffTypeEnum type) const {
    std::vector<SkillStatBuff> buffs = totalStatBuff;
    std::erase_if(buffs, [type](const SkillStatBuff& buff) { return buff.type != type; });
    return buffs;
}

bool SkillManager::BuySkill(SkillIDEnum idEnum) {
    if (IsSkillUnlocked(idEnum) || !IsSkillUnlockedRequirementMet(idEnum)) return false;
    // The lookup cannot be null here, because the requirement test above has already refused an id
    // without an asset.
    const SkillData& skill = *GetSkillData(idEnum);
    // Payment is the last condition, so a purchase refused by the tests above costs nothing.
    if (!PayForUpgrade(skill.price)) return false;

    unlockedSkillList.push_back(idEnum);
    AudioManager::Instance()->PlaySFX("Buy");
    Service<Analytics>().NewDesignEvent(fmt::format("Skill:{0}:Unlock", EnumName(idEnum)));
    // Must follow the push into unlockedSkillList, from which the totals are rebuilt.
    CheckAndCalculateStatBuff(skill);
    OfflineDataManager::Instance()->SaveAllData();
    return true;
}

void SkillManager::CheckAndCalculateStatBuff(const SkillData& skill) {
    CalculateTotalStatBuff();
    // Raised after the rebuild, so a listener that reads Percentage or Points gets the new total.
    // A skill with two buffs of one type raises the event twice.
    for (const SkillStatBuff& buff : skill.statBuff) OnTotalStatBuffChanged.Invoke(buff.type);
}

void SkillManager::CalculateTotalStatBuff() {
    totalStatBuff.clear();
    for (SkillIDEnum id : unlockedSkillList) {
        const SkillData* skill = GetSkillData(id);
        if (!skill) continue;
        for (const SkillStatBuff& buff : skill->statBuff) {
            const auto total = std::ranges::find_if(totalStatBuff, [&](const SkillStatBuff& each) {
                return each.type == buff.type && each.valueType == buff.valueType;
            });
            // Buffs never add up: each step of a line carries its full value.
            if (total == totalStatBuff.end()) {
                totalStatBuff.push_back(buff);
            } else {
                // With buffs of 5 and 10 percent of the same type the total is 10, in whichever
                // order the skills were bought. A point value and a percentage of one type stay in
                // separate entries.
                total->value = std::max(total->value, buff.value);
            }
        }
    }
}

std::vector<std::string> SkillManager::SaveUnlockedSkills() const {
    std::vector<std::string> names;
    for (SkillIDEnum id : unlockedSkillList) names.emplace_back(EnumName(id));
    return names;
}

void SkillManager::LoadUnlockedSkills(const std::vector<std::string>& list) {
    for (const std::string& name : list) {
        // A name that matches no enumerator is skipped, and so is absent from the next save.
        if (const auto id = ParseEnum<SkillIDEnum>(name)) AddOnce(unlockedSkillList, *id);
    }
    CalculateTotalStatBuff();
}

} // namespace quellora
