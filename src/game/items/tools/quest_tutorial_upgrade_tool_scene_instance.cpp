/*
 * Hands out the tools lesson when one of its steps is due and completes its two quests in order.
 * The claimed quests are the only progress it reads, apart from the wrench's tier.
 */
#include "game/items/tools/quest_tutorial_upgrade_tool_scene_instance.h"

#include "game/items/tool_type.h"
#include "game/items/tools/tools_manager.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"

#include <fmt/format.h>

namespace quellora {

REGISTER_COMPONENT(QuestTutorialUpgradeToolSceneInstance);

QuestTutorialUpgradeToolSceneInstance* QuestTutorialUpgradeToolSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-upgrade-tools-{}", step))) return nullptr;
    // AtStep(2) gives null until the first quest is claimed; step 1 has no predecessor to ask
    // about.
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-upgrade-tools-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialUpgradeToolSceneInstance>();
}

void QuestTutorialUpgradeToolSceneInstance::Describe(Fields& fields) { BaseStorySceneInstance::Describe(fields); }

void QuestTutorialUpgradeToolSceneInstance::OpenPcProgressQ1() {
    StartAndAutoCompleteQuest("tutorial-upgrade-tools-1");
    // An upgrade made before the first step was claimed did not count, because AtStep(2) gave null
    // then, so it is made up for here.
    if (ToolsManager::Instance()->GetToolCurrTier(ToolTypeEnum::Wrench) > 0) UpgradeWrenchProgressQ2();
}

} // namespace quellora
