/*
 * Names the content fields of marker targets and stat bonuses, and finds the record of a quest
 * within its chain by id. A marker target must name its place, while the other fields may be left
 * out and keep their defaults.
 */
#include "game/story/quests/quest_types.h"

#include "game/core/collections.h"

namespace quellora {

void QuestMarkableContainer::Describe(Fields& fields) {
    fields.Value("sceneLocation", sceneLocation);
    fields.Required("markableTargetIDEnum", markableTargetIDEnum);
}

void QuestStatBuff::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("valueType", valueType);
    fields.Value("value", value);
}

const QuestData* QuestDataHolder::GetQuestData(std::string_view id) const {
    return FindBy(QuestDatas, &QuestData::QuestID, id);
}

} // namespace quellora
