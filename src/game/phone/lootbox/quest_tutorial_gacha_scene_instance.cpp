/*
 * Completes the gacha lesson's quests one step at a time and looks up the lesson's instance only
 * for the step that is due.
 */
#include "game/phone/lootbox/quest_tutorial_gacha_scene_instance.h"

#include "game/save/offline_data_manager.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"

#include <fmt/format.h>

namespace quellora {

REGISTER_COMPONENT(QuestTutorialGachaSceneInstance);

// The ids are built from the step number, so AtStep(3) needs tutorial-gacha-2 claimed and
// tutorial-gacha-3 unclaimed. Null means that the step is not due, so callers have to test the
// result.
QuestTutorialGachaSceneInstance* QuestTutorialGachaSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-gacha-{}", step))) return nullptr;
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-gacha-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialGachaSceneInstance>();
}

void QuestTutorialGachaSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnboxGachaQ3", &QuestTutorialGachaSceneInstance::UnboxGachaQ3);
}

void QuestTutorialGachaSceneInstance::BuyGachaQ2() {
    // The quest comes before the save so that its progress is part of what is written.
    StartAndAutoCompleteQuest("tutorial-gacha-2");
    OfflineDataManager::Instance()->SaveAllData({.saveToCloud = true, .forceSaveEvenWhenLaundryOpen = true});
}

void QuestTutorialGachaSceneInstance::UnboxGachaQ3() {
    // Claiming again would raise the claim and its rewards once more.
    if (QuestManager::IsClaimed("tutorial-gacha-3")) return;
    StartAndAutoCompleteQuest("tutorial-gacha-3");
}

} // namespace quellora
