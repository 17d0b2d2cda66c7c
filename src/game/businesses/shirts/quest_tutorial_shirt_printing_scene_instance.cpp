/*
 * Moves the shirt printing lesson along its numbered quests. The printer and the customer ask
 * AtStep for the instance and call a step's method only when they get one, while
 * EnterTriggerPickUpAreaQ3 tests the claims itself.
 */
#include "game/businesses/shirts/quest_tutorial_shirt_printing_scene_instance.h"

#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialShirtPrintingSceneInstance);

QuestTutorialShirtPrintingSceneInstance* QuestTutorialShirtPrintingSceneInstance::AtStep(int step) {
    // AtStep(4) answers only while tutorial-printing-3 is claimed and tutorial-printing-4 is not,
    // so a step already claimed is not offered again.
    if (QuestManager::IsClaimed(fmt::format("tutorial-printing-{}", step))) return nullptr;
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-printing-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialShirtPrintingSceneInstance>();
}

void QuestTutorialShirtPrintingSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnlockPrintingRoomQ1", &QuestTutorialShirtPrintingSceneInstance::UnlockPrintingRoomQ1);
    fields.Operation("EnterTriggerPickUpAreaQ3", &QuestTutorialShirtPrintingSceneInstance::EnterTriggerPickUpAreaQ3);
}

void QuestTutorialShirtPrintingSceneInstance::EnterTriggerPickUpAreaQ3() {
    // Entering the area before step 2 is claimed, or again after step 3 is, does nothing.
    if (!QuestManager::IsClaimed("tutorial-printing-2") || QuestManager::IsClaimed("tutorial-printing-3")) return;
    StartAndAutoCompleteQuest("tutorial-printing-3");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialPrintingQ3InkCartridge);
}

void QuestTutorialShirtPrintingSceneInstance::CustArrivedQ5() {
    StartAndAutoCompleteQuest("tutorial-printing-5");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialPrintingQ5PrintingUi);
}

} // namespace quellora
