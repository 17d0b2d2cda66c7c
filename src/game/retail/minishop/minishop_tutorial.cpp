/*
 * Advances the mini shop lesson, whose progress lives in the claimed state of the quests
 * "tutorial-minishop-N" and not in this component. Game code asks AtStep for the lesson and gets
 * null unless that step is due, then calls the step's method.
 */
#include "game/retail/minishop/minishop_tutorial.h"

#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialMinishopSceneInstance);

QuestTutorialMinishopSceneInstance* QuestTutorialMinishopSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-minishop-{}", step))) return nullptr;
    // AtStep(4) needs step 3 claimed and step 4 unclaimed. Step 1 skips this test, as there is no
    // step 0.
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-minishop-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialMinishopSceneInstance>();
}

void QuestTutorialMinishopSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnlockMinishopQ1", &QuestTutorialMinishopSceneInstance::UnlockMinishopQ1);
    fields.Operation("EnterTriggerPickUpAreaQ3", &QuestTutorialMinishopSceneInstance::EnterTriggerPickUpAreaQ3);
}

void QuestTutorialMinishopSceneInstance::EnterTriggerPickUpAreaQ3() {
    // The trigger can be entered repeatedly, so a claimed step must not show its pop-up again.
    if (QuestManager::IsClaimed("tutorial-minishop-3")) return;
    StartAndAutoCompleteQuest("tutorial-minishop-3");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialMinishopQ3StockUp);
}

// Does no check of its own; ShelfRow reaches it through AtStep(4).
void QuestTutorialMinishopSceneInstance::StockUpQ4() {
    StartAndAutoCompleteQuest("tutorial-minishop-4");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialMinishopQ4SetPrice);
}

} // namespace quellora
