#include "game/ui/map/markable_lists.h"

#include "game/story/quests/quest_markable_script.h"

namespace quellora {

REGISTER_COMPONENT(QuestMarkableListScript);

void QuestMarkableListScript::Describe(Fields& fields) { fields.Value("markableTargetsList", markableTargetsList); }

QuestMarkableScript* QuestMarkableListScript::GetMarkablePos(QuestMarkableIDEnum id) const {
    for (QuestMarkableScript* place : markableTargetsList) {
        if (place && place->GetEntity()->IsActive() && place->markableIDEnum == id) return place;
    }
    return nullptr;
}

} // namespace quellora
