/*
 * Completes the quests tutorial-auto-washer-1 to -5 one after another and keeps no progress of its
 * own, so the claimed quests decide which step comes next and whether AtStep yields the lesson.
 */
#include "game/laundry/machines/quest_tutorial_auto_washer_scene_instance.h"

#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

#include <fmt/format.h>

namespace quellora {

REGISTER_COMPONENT(QuestTutorialAutoWasherSceneInstance);

// Callers must expect null: AtStep(3) gives it when quest 3 is claimed already or quest 2 is not
// yet.
QuestTutorialAutoWasherSceneInstance* QuestTutorialAutoWasherSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-auto-washer-{}", step))) return nullptr;
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-auto-washer-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialAutoWasherSceneInstance>();
}

void QuestTutorialAutoWasherSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnlockAutoWasherRoomQ1", &QuestTutorialAutoWasherSceneInstance::UnlockAutoWasherRoomQ1);
    fields.Operation("EnterTriggerPickUpAreaQ3", &QuestTutorialAutoWasherSceneInstance::EnterTriggerPickUpAreaQ3);
}

// The scene can call this operation directly, so it makes the same two checks as AtStep(3), and
// walking in again changes nothing once quest 3 is claimed.
void QuestTutorialAutoWasherSceneInstance::EnterTriggerPickUpAreaQ3() {
    if (!QuestManager::IsClaimed("tutorial-auto-washer-2") || QuestManager::IsClaimed("tutorial-auto-washer-3")) return;
    StartAndAutoCompleteQuest("tutorial-auto-washer-3");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialAutoWasherQ3);
}

void QuestTutorialAutoWasherSceneInstance::PlaceMachineQ4() {
    StartAndAutoCompleteQuest("tutorial-auto-washer-4");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialAutoWasherQ4);
}

} // namespace quellora
