/*
 * Gates the vending lesson by claimed quests, so that AtStep gives the lesson only for the step
 * that is due next.
 */
#include "game/retail/vending/vending_tutorial.h"

#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialVendingSceneInstance);

QuestTutorialVendingSceneInstance* QuestTutorialVendingSceneInstance::AtStep(int step) {
    // With steps 1 and 2 claimed, AtStep(3) gives the lesson; AtStep(2) stops here, and AtStep(4)
    // stops below because 3 is unclaimed.
    if (QuestManager::IsClaimed(fmt::format("tutorial-vending-{}", step))) return nullptr;
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-vending-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialVendingSceneInstance>();
}

void QuestTutorialVendingSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnlockVendingQ1", &QuestTutorialVendingSceneInstance::UnlockVendingQ1);
    fields.Operation("EnterTriggerPickUpAreaQ3", &QuestTutorialVendingSceneInstance::EnterTriggerPickUpAreaQ3);
}

void QuestTutorialVendingSceneInstance::EnterTriggerPickUpAreaQ3() {
    // Entering the area again after the claim must not show the pop-up a second time. Step 2 is
    // not asked for here.
    if (QuestManager::IsClaimed("tutorial-vending-3")) return;
    StartAndAutoCompleteQuest("tutorial-vending-3");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialVendingQ3);
}

} // namespace quellora
