#pragma once

#include "engine/scene/component.h"
#include "game/story/quests/quest_types.h"

namespace quellora {

enum class QuestMarkableOnScreenIndicatorColorTypeEnum { MainQuest, SideQuest, Challenges, Custom };

/// A place in the world that a tracked quest can lead to.
class QuestMarkableScript final : public Component {
public:
    void Describe(Fields& fields) override;

    Color OnScreenIndicatorColor() const;

    QuestMarkableIDEnum markableIDEnum = QuestMarkableIDEnum::ch0Banker;
    bool useOnScreenIndicator = true;
    Vec3 onScreenIndicatorOffsetPos;

private:
    QuestMarkableOnScreenIndicatorColorTypeEnum onScreenIndicatorColorType =
        QuestMarkableOnScreenIndicatorColorTypeEnum::Custom;
    Color onScreenIndicatorColor;
};

} // namespace quellora
