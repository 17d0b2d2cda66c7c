/*
 * Collects the chapters and quest places below its entity when it is created, and answers lookups
 * from those two lists. The static lookups go through the scene's instance, so gameplay code can
 * call them in a scene that has none and gets null. The same object also switches scenery for
 * timelines and shows the picture that closes a part.
 */
#include "game/story/chapters/story_reference_manager.h"

#include "game/story/quests/quest_markable_script.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

REGISTER_COMPONENT(StoryReferenceManager);

BaseStorySceneInstance* StoryReferenceManager::GetStoryInstance(std::string_view storyID) {
    if (!HasInstance()) return nullptr;
    for (BaseStorySceneInstance* chapter : Existing()->allStorySceneInstance) {
        if (chapter && chapter->IsStoryIDMatch(storyID)) return chapter;
    }
    return nullptr;
}

void StoryReferenceManager::SetStoryInitialize(std::string_view storyID, std::string questID) {
    // When no chapter matches the story ID, the quest ID is dropped and nothing is initialized.
    if (BaseStorySceneInstance* chapter = GetStoryInstance(storyID)) chapter->InitializeStory(std::move(questID));
}

void StoryReferenceManager::Describe(Fields& fields) {
    fields.Value("objectsToDeactivateDuringTimeline", objectsToDeactivateDuringTimeline);
    fields.Value("partCompleteScreen", partCompleteScreen);
    fields.Value("partCompleteScreenDur", partCompleteScreenDur);
    fields.Operation("SetObjectDuringTimeline", &StoryReferenceManager::SetObjectDuringTimeline);
    fields.Operation("ShowPartCompleteImage", &StoryReferenceManager::ShowPartCompleteImage);
}

void StoryReferenceManager::OnCreate() {
    SceneInstance::OnCreate();
    // The chapter list is filled only here, whereas the quest places can be collected again
    // through RefreshMarkableTargets.
    const auto chapters = entity->GetAllInChildren<BaseStorySceneInstance>(true);
    allStorySceneInstance.assign(chapters.begin(), chapters.end());
    RefreshMarkableTargets();
}

void StoryReferenceManager::SetObjectDuringTimeline(bool isActive) {
    SetAllActive(objectsToDeactivateDuringTimeline, isActive);
}

QuestMarkableScript* StoryReferenceManager::GetMarkablePos(QuestMarkableIDEnum e) const {
    for (QuestMarkableScript* place : markableTargetsList) {
        if (place && place->markableIDEnum == e && place->GetEntity()->IsActiveSelf()) return place;
    }
    return nullptr;
}

void StoryReferenceManager::RefreshMarkableTargets() {
    const auto places = entity->GetAllInChildren<QuestMarkableScript>(true);
    markableTargetsList.assign(places.begin(), places.end());
}

void StoryReferenceManager::ShowPartCompleteImage() {
    if (!partCompleteScreen) return;
    partCompleteScreen->SetActive(true);
    // With the default of 3 seconds, the fade starts 3 seconds after the picture appears, and the
    // picture is switched off about half a second later, when the fade-in is done.
    After(partCompleteScreenDur, [this] {
        UIUtilityManager::Instance()->FadeTransition({
            .onFadeInDone =
                [picture = partCompleteScreen] {
                    // The reference is tested again because the picture may have gone during the
                    // wait and the fade.
                    if (picture) picture->SetActive(false);
                },
            .fadeInDur = 0.5f,
            .fadeOutStartDelay = 1,
            .fadeOutDur = 1,
            .fadeOutType = TweenEaseType::easeInCubic,
        });
    });
}

} // namespace quellora
