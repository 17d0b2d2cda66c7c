#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/progression/skills/skill_data.h"

namespace quellora {

/// The skills that the player has bought, folded into one list of buffs.
class SkillManager final : public SingletonSceneSpecific<SkillManager> {
public:
    /// The total of a buff, in percent or in points; 0 without such a buff or without a manager.
    static float Percentage(SkillStatBuffTypeEnum type) { return Total(type, SkillStatBuffValueType::Percentage); }
    static float Points(SkillStatBuffTypeEnum type) { return Total(type, SkillStatBuffValueType::Point); }

    void Describe(Fields& fields) override;

    /// Null when no asset has that id.
    const SkillData* GetSkillData(SkillIDEnum idEnum) const;
    bool IsSkillUnlocked(SkillIDEnum idEnum) const;
    bool IsAllSkillUnlocked() const { return unlockedSkillList.size() == skillDataList.size(); }
    bool IsSkillUnlockedRequirementMet(SkillIDEnum idEnum) const;
    bool IsSkillLevelRequirementMet(SkillIDEnum idEnum) const;
    /// At most one entry for each value type.
    std::vector<SkillStatBuff> GetStatBuff(SkillStatBuffTypeEnum type) const;

    bool BuySkill(SkillIDEnum idEnum);

    std::vector<std::string> SaveUnlockedSkills() const;
    /// Raises no event: whoever applies a buff reads it once the game is initialized.
    void LoadUnlockedSkills(const std::vector<std::string>& list);

    Event<SkillStatBuffTypeEnum> OnTotalStatBuffChanged;

private:
    static float Total(SkillStatBuffTypeEnum type, SkillStatBuffValueType valueType);

    void InitializeAwake() override { skillDataList = AllAssets<SkillData>(); }
    void CheckAndCalculateStatBuff(const SkillData& skill);
    void CalculateTotalStatBuff();

    std::vector<SkillData*> skillDataList;
    /// In the order of purchase.
    std::vector<SkillIDEnum> unlockedSkillList;
    std::vector<SkillStatBuff> totalStatBuff;
};

} // namespace quellora
