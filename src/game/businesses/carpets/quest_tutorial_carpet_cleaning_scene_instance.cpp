/*
 * Finds the carpet lesson for a given step and completes its quests. Game code asks AtStep at each
 * event and calls the step's method only if it gets an instance, so events out of turn do nothing.
 */
#include "game/businesses/carpets/quest_tutorial_carpet_cleaning_scene_instance.h"

#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialCarpetCleaningSceneInstance);

QuestTutorialCarpetCleaningSceneInstance* QuestTutorialCarpetCleaningSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-carpet-{}", step))) return nullptr;
    // For step 4 this needs quest 3 claimed and quest 4 not. Step 1 has no predecessor to ask for.
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-carpet-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialCarpetCleaningSceneInstance>();
}

void QuestTutorialCarpetCleaningSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnlockCarpetQ1", &QuestTutorialCarpetCleaningSceneInstance::UnlockCarpetQ1);
}

void QuestTutorialCarpetCleaningSceneInstance::InteractCustQ3() {
    StartAndAutoCompleteQuest("tutorial-carpet-3");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialCarpetQ4);
}

} // namespace quellora
