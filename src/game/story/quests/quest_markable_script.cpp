/*
 * Reads the settings of a marker target from content and picks the colour of its on-screen
 * indicator. Three of the colour types take a colour that is shared through the game manager, so a
 * change there reaches all their users, and Custom takes the component's own.
 */
#include "game/story/quests/quest_markable_script.h"

#include "game/core/game_manager.h"

namespace quellora {

REGISTER_COMPONENT(QuestMarkableScript);

void QuestMarkableScript::Describe(Fields& fields) {
    fields.Required("markableIDEnum", markableIDEnum);
    fields.Value("useOnScreenIndicator", useOnScreenIndicator);
    fields.Value("onScreenIndicatorColorType", onScreenIndicatorColorType);
    fields.Value("onScreenIndicatorColor", onScreenIndicatorColor);
    fields.Value("onScreenIndicatorOffsetPos", onScreenIndicatorOffsetPos);
}

Color QuestMarkableScript::OnScreenIndicatorColor() const {
    using Type = QuestMarkableOnScreenIndicatorColorTypeEnum;
    switch (onScreenIndicatorColorType) {
    case Type::MainQuest: return GameManager::Instance()->onScreenIndicatorMarkerMainQuestColor;
    case Type::SideQuest: return GameManager::Instance()->onScreenIndicatorMarkerSideQuestColor;
    case Type::Challenges: return GameManager::Instance()->onScreenIndicatorMarkerChallengeColor;
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case Type::Custom: break;
    }
    return onScreenIndicatorColor;
}

} // namespace quellora
