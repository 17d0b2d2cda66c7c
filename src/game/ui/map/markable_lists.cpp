/*
 * Looks up a scene's places by id, walking lists filled through Describe; empty entries are passed
 * over, and the list's order decides between places with the same id.
 */
#include "game/ui/map/markable_lists.h"

#include "game/story/quests/quest_markable_script.h"

namespace quellora {

REGISTER_COMPONENT(QuestMarkableListScript);
REGISTER_COMPONENT(MarkablePlaceScript);
REGISTER_COMPONENT(MarkablePlaceListScript);

void QuestMarkableListScript::Describe(Fields& fields) { fields.Value("markableTargetsList", markableTargetsList); }

QuestMarkableScript* QuestMarkableListScript::GetMarkablePos(QuestMarkableIDEnum id) const {
    for (QuestMarkableScript* place : markableTargetsList) {
        // An inactive place does not end the search, so a later active one with the same id is
        // still found.
        if (place && place->GetEntity()->IsActive() && place->markableIDEnum == id) return place;
    }
    return nullptr;
}

void MarkablePlaceScript::Describe(Fields& fields) { fields.Value("markablePlaceIDEnum", markablePlaceIDEnum); }

void MarkablePlaceListScript::Describe(Fields& fields) { fields.Value("markableTargetsList", markableTargetsList); }

Entity* MarkablePlaceListScript::GetMarkablePos(MarkablePlaceEnum id) const {
    for (MarkablePlaceScript* place : markableTargetsList) {
        // NotMarkable gets no special treatment: asking for it returns the first place left at
        // that default.
        if (place && place->markablePlaceIDEnum == id) return place->GetEntity();
    }
    return nullptr;
}

} // namespace quellora
