#pragma once

#include "game/core/scene_instance.h"
#include "game/story/quests/quest_types.h"

namespace quellora {

class QuestMarkableScript;

/// The places of a scene that quests can lead to, beside those that the story's chapters bring.
class QuestMarkableListScript final : public SceneInstance<QuestMarkableListScript> {
public:
    void Describe(Fields& fields) override;
    /// The first active place with that id, or null.
    QuestMarkableScript* GetMarkablePos(QuestMarkableIDEnum id) const;

private:
    std::vector<Ref<QuestMarkableScript>> markableTargetsList;
};

} // namespace quellora
