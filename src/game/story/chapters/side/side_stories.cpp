/*
 * Holds the side chapters' code that goes beyond a plain step report, and two small scene scripts.
 * The Describe methods add timelines, fields and operations to those of the base chapter, so that
 * content can bind to them. TimelineSignalScript takes named signals from cut-scenes and passes
 * them through Forward to the chapter concerned. Other progress comes from play: hand-overs move
 * the police case on, and swept stains the spy's. QuestManager's claims decide whether such a
 * report still counts.
 */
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

// Calls one step on the scene's chapter of that type. The type is deduced from the method pointer,
// so a signal names only the method, and one that arrives while the chapter is absent is dropped.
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
    SideStorySceneInstance::Describe(fields);
    // The number, the timeline and the event belong to the same step, so change the three
    // together. Step 2 goes with timelineQ2 and OnQ2CutsceneFinished.
    DescribeTimelineStep<2>(fields, timelineQ2, OnQ2CutsceneFinished);
    DescribeTimelineStep<8>(fields, timelineQ8, OnQ8CutsceneFinished);
    DescribeTimelineStep<9>(fields, timelineQ9, OnQ9CutsceneFinished);
    fields.Operation("EnterTriggerQ2", &QuestNatalSceneInstance::EnterTriggerQ2);
    fields.Operation("InteractSuratQ7", &QuestNatalSceneInstance::InteractSuratQ7);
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
    SideStorySceneInstance::Describe(fields);
    DescribeTimelineStep<1>(fields, timelineQ1, OnQ1CutsceneFinished);
    DescribeTimelineStep<7>(fields, timelineQ7, OnQ7CutsceneFinished);
    fields.Operation("CheckReward", &QuestMissingBlackEyedKidSceneInstance::CheckReward);
}

void QuestMissingBlackEyedKidSceneInstance::CheckReward() {
    // The reward waits until placed objects are initialized. The callback may therefore run later
    // than this call, which is why it looks up the managers and tests the reward itself.
    PlacedObjectStorage::WaitUntilInitialize(this, [] {
        QuestManager& quests = *QuestManager::Instance();
        if (!quests.IsRewardAvailableToClaim("missing-kid")) return;
        // With no room in the bag the reward is left unclaimed, so a later CheckReward can still
        // hand it out.
        if (InventoryManager::Instance()->CheckInventoryIsFull(InventoryTypeEnum::GlobalBag, 1)) return;
        quests.ClaimAllAvailableQuestRewards("missing-kid");
    });
}

void QuestMissingSmileySceneInstance::Describe(Fields& fields) {
    SideStorySceneInstance::Describe(fields);
    DescribeTimelineStep<4>(fields, timelineQ4, OnQ4CutsceneFinished);
    DescribeTimelineStep<10>(fields, timelineQ10, OnQ10CutsceneFinished);
}

void QuestPoliceSceneInstance::Describe(Fields& fields) {
    BasketStorySceneInstance::Describe(fields);
    DescribeTimelineStep<3>(fields, timelineQ3, OnQ3CutsceneFinished);
}

void QuestPoliceSceneInstance::OnCheckingLaundryState(Entity* given) {
    // After the basket, each hand-over moves the case on by one step, whatever is handed.
    if (!QuestManager::IsClaimed("police-2")) return BasketStorySceneInstance::OnCheckingLaundryState(given);
    // The return limits a hand-over to one step. Without it, the call that completes police-3
    // could go straight on to police-6. Once both are claimed, a hand-over does nothing.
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
    // Keeps a repeated call from writing the tutorial flag again after play has changed it.
    if (IsInitialized()) return;
    const bool isTutorialDone = QuestManager::IsClaimed("Story0-15");
    // This is the same flag that QuestTutorialSceneInstance sets, so it affects every InTutorial
    // test and not just this chapter. It is off once Story0-15 is claimed.
    QuestManager::Instance()->isInTutorial = !isTutorialDone;
    ActivateObjectsAfterChapterComplete(isTutorialDone);
    SideStorySceneInstance::InitializeStory(std::move(questID));
}

void QuestSlendermanSceneInstance::OnCheckingAnswer() {
    // Any other choice leaves the gift as it is; nothing here hides it again.
    if (rightChoice && slenderGift) slenderGift->SetActive(true);
}

void QuestSpySceneInstance::Describe(Fields& fields) {
    using Self = QuestSpySceneInstance;
    SideStorySceneInstance::Describe(fields);
    DescribeTimelineStep<8>(fields, timelineQ8, OnQ8CutsceneFinished);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("CleaningStains", &Self::CleaningStains);
    fields.Operation("CheckReward", &Self::CheckReward);
}

void QuestSpySceneInstance::OnStart() {
    // The base class starts first, and the listener below is added on top of what it sets up.
    SideStorySceneInstance::OnStart();
    const LaundryManager* laundry = LaundryManager::Existing();
    // Without a laundry or its stain manager there is nothing to listen to, and only the
    // CleaningStains operation can then raise the count.
    if (events::EventChanceSpawnStains* stains = laundry ? laundry->spawnStainManager.Get() : nullptr)
        stains->onTrashRemoved.Add(this, [this](Entity*) {
            // Reported as any other step: only once the step before it is handed in.
            if (QuestManager::IsClaimed("spy-6") && !QuestManager::IsClaimed("spy-7")) CleaningStains();
        });
}

void QuestSpySceneInstance::CleaningStains() {
    // Counts before testing, so the sweep that reaches kStainsToClean hands the quest in itself.
    // The listener filters by spy-6 before it calls, but the operation bound in Describe comes
    // here directly and counts at any time.
    ++_stainCleaned;
    // Every sweep after the sixth would hand the quest in again, replaying its cut-scene and its count.
    if (_stainCleaned >= kStainsToClean && !QuestManager::IsClaimed("spy-7")) StartAndAutoCompleteQuest("spy-7");
}

void QuestTokoCatSceneInstance::Describe(Fields& fields) {
    SideStorySceneInstance::Describe(fields);
    DescribeTimelineStep<3>(fields, timelineQ3, OnQ3CutsceneFinished);
}

void QuestWarshUnionSceneInstance::Describe(Fields& fields) {
    SideStorySceneInstance::Describe(fields);
    DescribeTimelineStep<2>(fields, timelineQ2, OnQ2CutsceneFinished);
    fields.Value("questRewardToCheck", questRewardToCheck);
    fields.Operation("CheckReward", &QuestWarshUnionSceneInstance::CheckReward);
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
    // Valid indices run from 0 to MaterialCount() - 1: with 2 materials, 0 and 1 pass while 2 and
    // -1 are ignored. The renderer is tested first because the count is read from it.
    if (!skinnedMeshRenderer || index < 0 || index >= skinnedMeshRenderer->MaterialCount()) return;
    skinnedMeshRenderer->SetMaterial(materialToChange.Get(), index);
}

// The strings are the names that signals are bound by, so renaming one cuts off the content that
// uses it. The operations need no state of this component: they look up their target at the moment
// of the signal, and one that is not there is skipped.
void TimelineSignalScript::Describe(Fields& fields) {
    fields.Operation("TimelinePlayMainMenu", [] {
        if (auto* menu = MainMenuManager::Existing()) menu->PlayTimelineEvent();
    });
    fields.Operation("TimelineDoneUpgradeLaundry", [] {
        // Reports that the upgrade's cut-scene is over; the upgrade manager does the unlocking.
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
    // The name carries no step number, yet it stands for step 8, the only timeline the spy chapter
    // describes.
    fields.Operation("TimelineSpyFinished", [] { Forward(&QuestSpySceneInstance::TimelineQ8Finished); });
    // Goes to the Warsh Union chapter, although the signal has another name.
    fields.Operation("TimelineBrantelFinished", [] { Forward(&QuestWarshUnionSceneInstance::TimelineQ2Finished); });
    // The signal ends in "Finished" like the others, but this chapter's methods end in "Finish".
    // They invoke the same events that StartTimelineQ4 and StartTimelineQ5 are given.
    fields.Operation("TimelineMoneyQ4Finished", [] { Forward(&QuestMoneyLaunderingSceneInstance::TimelineQ4Finish); });
    fields.Operation("TimelineMoneyQ5Finished", [] { Forward(&QuestMoneyLaunderingSceneInstance::TimelineQ5Finish); });
}

} // namespace quellora
