#include "game/story/chapters/side/side_stories.h"

#include "engine/render/mesh_renderer.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/menu/main_menu_manager.h"

namespace quellora {
namespace {

template <class Chapter>
void Forward(void (Chapter::*step)()) {
    if (auto* chapter = StoryReferenceManager::GetStoryInstance<Chapter>()) (chapter->*step)();
}

} // namespace

REGISTER_COMPONENT(QuestNatalSceneInstance);
REGISTER_COMPONENT(QuestBlackMarketSceneInstance);
REGISTER_COMPONENT(QuestComicBookSceneInstance);
REGISTER_COMPONENT(QuestDJDovrinSceneInstance);
REGISTER_COMPONENT(QuestKuntiSceneInstance);
REGISTER_COMPONENT(QuestMissingBlackEyedKidSceneInstance);
REGISTER_COMPONENT(QuestMissingSmileySceneInstance);
REGISTER_COMPONENT(QuestPoliceSceneInstance);
REGISTER_COMPONENT(QuestSlendermanSceneInstance);
REGISTER_COMPONENT(QuestSpySceneInstance);
REGISTER_COMPONENT(QuestTokoCatSceneInstance);
REGISTER_COMPONENT(QuestWarshUnionSceneInstance);
REGISTER_COMPONENT(QuestWorkingBadutSceneInstance);
REGISTER_COMPONENT(ChangeMaterialScript);
REGISTER_COMPONENT(TimelineSignalScript);

void QuestNatalSceneInstance::Describe(Fields& fields) {
    using Self = QuestNatalSceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("timelineQ2", timelineQ2);
    fields.Value("timelineQ8", timelineQ8);
    fields.Value("timelineQ9", timelineQ9);
    fields.Value("OnQ2CutsceneFinished", OnQ2CutsceneFinished);
    fields.Value("OnQ8CutsceneFinished", OnQ8CutsceneFinished);
    fields.Value("OnQ9CutsceneFinished", OnQ9CutsceneFinished);
    fields.Operation("EnterTriggerQ2", &Self::EnterTriggerQ2);
    fields.Operation("InteractSuratQ7", &Self::InteractSuratQ7);
    fields.Operation("StartTimelineQ2", &Self::StartTimelineQ2);
    fields.Operation("StartTimelineQ8", &Self::StartTimelineQ8);
    fields.Operation("StartTimelineQ9", &Self::StartTimelineQ9);
    fields.Operation("TimelineQ2Finished", &Self::TimelineQ2Finished);
    fields.Operation("TimelineQ8Finished", &Self::TimelineQ8Finished);
    fields.Operation("TimelineQ9Finished", &Self::TimelineQ9Finished);
}

void BasketStorySceneInstance::Describe(Fields& fields) {
    using Self = BasketStorySceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Required("basketSpawnPos", basketSpawnPos);
    fields.Required("basketToSpawn", basketToSpawn);
    fields.Operation("OnSpawnLaundryBasket", &Self::OnSpawnLaundryBasket);
    fields.Operation("RespawnLaundryBasketNextDay", &Self::RespawnLaundryBasketNextDay);
    fields.Operation("OnCheckingLaundryState", [this](Entity* given) { OnCheckingLaundryState(given); });
}

void QuestComicBookSceneInstance::Describe(Fields& fields) {
    BasketStorySceneInstance::Describe(fields);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("CheckReward", &QuestComicBookSceneInstance::CheckReward);
}

void QuestDJDovrinSceneInstance::Describe(Fields& fields) {
    BasketStorySceneInstance::Describe(fields);
    fields.Value("Q2CrateItems", Q2CrateItems);
    fields.Value("rightChoice", rightChoice);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("CheckReward", &QuestDJDovrinSceneInstance::CheckReward);
}

void QuestMissingBlackEyedKidSceneInstance::Describe(Fields& fields) {
    using Self = QuestMissingBlackEyedKidSceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("timelineQ1", timelineQ1);
    fields.Value("timelineQ7", timelineQ7);
    fields.Value("OnQ1CutsceneFinished", OnQ1CutsceneFinished);
    fields.Value("OnQ7CutsceneFinished", OnQ7CutsceneFinished);
    fields.Operation("StartTimelineQ1", &Self::StartTimelineQ1);
    fields.Operation("StartTimelineQ7", &Self::StartTimelineQ7);
    fields.Operation("TimelineQ1Finished", &Self::TimelineQ1Finished);
    fields.Operation("TimelineQ7Finished", &Self::TimelineQ7Finished);
    fields.Operation("CheckReward", &Self::CheckReward);
}

void QuestMissingBlackEyedKidSceneInstance::CheckReward() {
    PlacedObjectStorage::WaitUntilInitialize(this, [] {
        QuestManager& quests = *QuestManager::Instance();
        if (!quests.IsRewardAvailableToClaim("missing-kid")) return;
        if (InventoryManager::Instance()->CheckInventoryIsFull(InventoryTypeEnum::GlobalBag, 1)) return;
        quests.ClaimAllAvailableQuestRewards("missing-kid");
    });
}

void QuestMissingSmileySceneInstance::Describe(Fields& fields) {
    using Self = QuestMissingSmileySceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("timelineQ4", timelineQ4);
    fields.Value("timelineQ10", timelineQ10);
    fields.Value("OnQ4CutsceneFinished", OnQ4CutsceneFinished);
    fields.Value("OnQ10CutsceneFinished", OnQ10CutsceneFinished);
    fields.Operation("StartTimelineQ4", &Self::StartTimelineQ4);
    fields.Operation("StartTimelineQ10", &Self::StartTimelineQ10);
    fields.Operation("TimelineQ4Finished", &Self::TimelineQ4Finished);
    fields.Operation("TimelineQ10Finished", &Self::TimelineQ10Finished);
}

void QuestPoliceSceneInstance::Describe(Fields& fields) {
    using Self = QuestPoliceSceneInstance;
    BasketStorySceneInstance::Describe(fields);
    fields.Value("timelineQ3", timelineQ3);
    fields.Value("OnQ3CutsceneFinished", OnQ3CutsceneFinished);
    fields.Operation("StartTimelineQ3", &Self::StartTimelineQ3);
    fields.Operation("TimelineQ3Finished", &Self::TimelineQ3Finished);
}

void QuestPoliceSceneInstance::OnCheckingLaundryState(Entity* given) {
    // After the basket, each hand-over moves the case on by one step, whatever is handed.
    if (!QuestManager::IsClaimed("police-2")) return BasketStorySceneInstance::OnCheckingLaundryState(given);
    if (!QuestManager::IsClaimed("police-3")) return StartAndAutoCompleteQuest("police-3");
    if (!QuestManager::IsClaimed("police-6")) StartAndAutoCompleteQuest("police-6");
}

void QuestSlendermanSceneInstance::Describe(Fields& fields) {
    using Self = QuestSlendermanSceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("Q2CrateItems", Q2CrateItems);
    fields.Value("slenderGift", slenderGift);
    fields.Value("rightChoice", rightChoice);
    fields.Operation("OnSetChoice", &Self::OnSetChoice);
    fields.Operation("OnCheckingAnswer", &Self::OnCheckingAnswer);
}

void QuestSlendermanSceneInstance::InitializeStory(std::string questID) {
    if (IsInitialized()) return;
    const bool isTutorialDone = QuestManager::IsClaimed("Story0-15");
    QuestManager::Instance()->isInTutorial = !isTutorialDone;
    ActivateObjectsAfterChapterComplete(isTutorialDone);
    SideStorySceneInstance::InitializeStory(std::move(questID));
}

void QuestSlendermanSceneInstance::OnCheckingAnswer() {
    if (rightChoice && slenderGift) slenderGift->SetActive(true);
}

void QuestSpySceneInstance::Describe(Fields& fields) {
    using Self = QuestSpySceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("timelineQ8", timelineQ8);
    fields.Value("OnQ8CutsceneFinished", OnQ8CutsceneFinished);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("CleaningStains", &Self::CleaningStains);
    fields.Operation("StartTimelineQ8", &Self::StartTimelineQ8);
    fields.Operation("TimelineQ8Finished", &Self::TimelineQ8Finished);
    fields.Operation("CheckReward", &Self::CheckReward);
}

void QuestSpySceneInstance::OnStart() {
    SideStorySceneInstance::OnStart();
    const LaundryManager* laundry = LaundryManager::Existing();
    if (events::EventChanceSpawnStains* stains = laundry ? laundry->spawnStainManager.Get() : nullptr)
        stains->onTrashRemoved.Add(this, [this](Entity*) {
            // Reported as any other step: only once the step before it is handed in.
            if (QuestManager::IsClaimed("spy-6") && !QuestManager::IsClaimed("spy-7")) CleaningStains();
        });
}

void QuestSpySceneInstance::CleaningStains() {
    ++_stainCleaned;
    // Every sweep after the sixth would hand the quest in again, replaying its cut-scene and its count.
    if (_stainCleaned >= kStainsToClean && !QuestManager::IsClaimed("spy-7")) StartAndAutoCompleteQuest("spy-7");
}

void QuestTokoCatSceneInstance::Describe(Fields& fields) {
    using Self = QuestTokoCatSceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("timelineQ3", timelineQ3);
    fields.Value("OnQ3CutsceneFinished", OnQ3CutsceneFinished);
    fields.Operation("StartTimelineQ3", &Self::StartTimelineQ3);
    fields.Operation("TimelineQ3Finished", &Self::TimelineQ3Finished);
}

void QuestWarshUnionSceneInstance::Describe(Fields& fields) {
    using Self = QuestWarshUnionSceneInstance;
    SideStorySceneInstance::Describe(fields);
    fields.Value("timelineQ2", timelineQ2);
    fields.Value("OnQ2CutsceneFinished", OnQ2CutsceneFinished);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("StartTimelineQ2", &Self::StartTimelineQ2);
    fields.Operation("TimelineQ2Finished", &Self::TimelineQ2Finished);
    fields.Operation("CheckReward", &Self::CheckReward);
}

void QuestWorkingBadutSceneInstance::Describe(Fields& fields) {
    SideStorySceneInstance::Describe(fields);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("CheckReward", &QuestWorkingBadutSceneInstance::CheckReward);
}

void ChangeMaterialScript::Describe(Fields& fields) {
    fields.Required("skinnedMeshRenderer", skinnedMeshRenderer);
    fields.Value("index", index);
    fields.Required("materialToChange", materialToChange);
    fields.Operation("ChangeMaterial", &ChangeMaterialScript::ChangeMaterial);
}

void ChangeMaterialScript::ChangeMaterial() {
    if (!skinnedMeshRenderer || index < 0 || index >= skinnedMeshRenderer->MaterialCount()) return;
    skinnedMeshRenderer->SetMaterial(materialToChange.Get(), index);
}

void TimelineSignalScript::Describe(Fields& fields) {
    fields.Operation("TimelinePlayMainMenu", [] {
        if (auto* menu = MainMenuManager::Existing()) menu->PlayTimelineEvent();
    });
    fields.Operation("TimelineDoneUpgradeLaundry", [] {
        if (auto* upgrades = LaundryUpgradeManager::Existing()) upgrades->UnlockTimelineFinished();
    });
    fields.Operation("TimelineNatalQ2Finished", [] { Forward(&QuestNatalSceneInstance::TimelineQ2Finished); });
    fields.Operation("TimelineNatalQ8Finished", [] { Forward(&QuestNatalSceneInstance::TimelineQ8Finished); });
    fields.Operation("TimelineNatalQ9Finished", [] { Forward(&QuestNatalSceneInstance::TimelineQ9Finished); });
    fields.Operation("TimelineTokoCatQ3Finished", [] { Forward(&QuestTokoCatSceneInstance::TimelineQ3Finished); });
    fields.Operation("TimelineMissingKidQ1Finished",
                     [] { Forward(&QuestMissingBlackEyedKidSceneInstance::TimelineQ1Finished); });
    fields.Operation("TimelineMissingKidQ7Finished",
                     [] { Forward(&QuestMissingBlackEyedKidSceneInstance::TimelineQ7Finished); });
    fields.Operation("TimelineSmileyQ4Finished", [] { Forward(&QuestMissingSmileySceneInstance::TimelineQ4Finished); });
    fields.Operation("TimelineSmileyQ10Finished",
                     [] { Forward(&QuestMissingSmileySceneInstance::TimelineQ10Finished); });
    fields.Operation("TimelineSpyFinished", [] { Forward(&QuestSpySceneInstance::TimelineQ8Finished); });
    fields.Operation("TimelineBrantelFinished", [] { Forward(&QuestWarshUnionSceneInstance::TimelineQ2Finished); });
    fields.Operation("TimelineMoneyQ4Finished", [] { Forward(&QuestMoneyLaunderingSceneInstance::TimelineQ4Finish); });
    fields.Operation("TimelineMoneyQ5Finished", [] { Forward(&QuestMoneyLaunderingSceneInstance::TimelineQ5Finish); });
}

} // namespace quellora
