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

/// Where an item is obtained.
enum class MarkablePlaceEnum {
    NotMarkable,
    TokoBatu,
    TokoJar,
    TokoArtifact,
    OrientPlatformNormal,
    OrientPlatformUnknown,
    OrientPlatformFire,
    ForestPlatformGrass,
    ForestPlatformWater,
};

class MarkablePlaceScript final : public Component {
public:
    void Describe(Fields& fields) override;

    MarkablePlaceEnum markablePlaceIDEnum = MarkablePlaceEnum::NotMarkable;
};

/// The places of a scene at which items are obtained.
class MarkablePlaceListScript final : public SceneInstance<MarkablePlaceListScript> {
public:
    void Describe(Fields& fields) override;
    /// The first such place, active or not, or null.
    Entity* GetMarkablePos(MarkablePlaceEnum id) const;

private:
    std::vector<Ref<MarkablePlaceScript>> markableTargetsList;
};

} // namespace quellora
