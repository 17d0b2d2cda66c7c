/*
 * Reads a skill's settings from its asset and takes the skill's identity from the asset's name, so
 * the id is not among the described fields.
 */
#include "game/progression/skills/skill_data.h"

#include "game/ui/localization/language_library_manager.h"

namespace quellora {

REGISTER_ASSET(SkillData);

void SkillStatBuff::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Value("valueType", valueType);
    fields.Required("value", value);
}

void SkillData::Describe(Fields& fields) {
    fields.Value("skillLevel", skillLevel);
    fields.Value("skillDesc", skillDesc);
    fields.Value("skillIconSprite", skillIconSprite);
    fields.Value("iconColor", iconColor);
    fields.Value("requiresPreviousSkillUnlocked", requiresPreviousSkillUnlocked);
    fields.Value("skillUnlockedRequirement", skillUnlockedRequirement);
    fields.Value("price", price);
    fields.Value("statBuff", statBuff);
}

void SkillData::OnLoad() {
    // An asset named TipIncrease2 gets the id TipIncrease2. A name that matches no enumerator logs
    // an error and leaves skillID at its default, the first enumerator.
    const std::optional<SkillIDEnum> id = ParseEnum<SkillIDEnum>(AssetName());
    if (!id) return LogError("{} is named after no skill", AssetId());
    skillID = *id;
}

void SkillData::CheckContent() {
    // NameID is built from skillID, so this check relies on OnLoad having run.
    LanguageLibraryManager::CheckId(NameID(), *this);
    LanguageLibraryManager::CheckId(skillDesc, *this);
}

} // namespace quellora
