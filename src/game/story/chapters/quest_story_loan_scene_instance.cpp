/*
 * Hands in the loan's quest and shows its popup, both bound as named operations on top of what the
 * base chapter describes.
 */
#include "game/story/chapters/quest_story_loan_scene_instance.h"

#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestStoryLoanSceneInstance);

void QuestStoryLoanSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("PayLoanQ1", &QuestStoryLoanSceneInstance::PayLoanQ1);
    fields.Operation("ShowPopupQ3", &QuestStoryLoanSceneInstance::ShowPopupQ3);
}

void QuestStoryLoanSceneInstance::PayLoanQ1() {
    // PayLoanQ1 may be called again after the quest is complete; this return keeps it from being
    // handed in twice.
    if (QuestManager::Instance()->IsQuestComplete(kQuestID)) return;
    StartAndAutoCompleteQuest(std::string(kQuestID));
}

void QuestStoryLoanSceneInstance::ShowPopupQ3() { ShowTutorial(OneTimePopUpTypeEnum::StoryHutangBayarUnlockBakso); }

} // namespace quellora
