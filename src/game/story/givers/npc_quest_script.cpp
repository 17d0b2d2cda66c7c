/*
 * Leads a quest giver through a chain of quests: offer, progress, hand-in, then the next one.
 * InteractQuestNPC picks the step from the state held by the quest manager, while _currentQuest
 * caches the entry the character is dealing with and is null when there is none. The refresh
 * methods look that entry up again and set triggers, hand-overs and markers to match. Initialize
 * has to run first, once the game manager is ready.
 */
#include "game/story/givers/npc_quest_script.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/player/interaction/generic_triggers.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/givers/npc_quest_utility.h"
#include "game/story/quests/quest_items.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

QuestManager& Quests() { return *QuestManager::Instance(); }

// Looks at the entity's own switch, which tells whether this hand-over is currently offered.
bool IsOn(const Component* interaction) { return interaction && interaction->GetEntity()->IsActiveSelf(); }

} // namespace

REGISTER_COMPONENT(NPCQuestScript);
REGISTER_COMPONENT(OnTriggerEnterNPCQuest);

void NPCQuestScript::Describe(Fields& fields) {
    fields.Value("storyID", storyID);
    fields.Required("startingQuestID", startingQuestID);
    fields.Required("questUtility", questUtility);
    fields.Value("onFinishQuest", onFinishQuest);
    fields.Operation("ProgressQuestGiveItem", &NPCQuestScript::ProgressQuestGiveItem);
    fields.Operation("ProgressQuestPayMoney", &NPCQuestScript::ProgressQuestPayMoney);
    fields.Operation("RefreshCurrQuest", &NPCQuestScript::RefreshCurrQuest);
}

void NPCQuestScript::OnCreate() {
    GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
}

void NPCQuestScript::Initialize() {
    if (!FindCurrentQuest()) {
        onFinishQuest.Invoke();
    } else if (storyID.empty()) {
        questUtility->SetInteractionTrigger(true);
        RefreshMarkers();
    }
    if (!storyID.empty()) StoryReferenceManager::SetStoryInitialize(storyID, GetCurrQuestID());
}

// The starting id stands for the whole chain, and the quest returned may be a later one. The
// result is an empty id when the manager finds none.
std::string NPCQuestScript::GetCurrQuestID() const {
    const QuestData* current = Quests().GetQuestDataOngoingProgress(startingQuestID);
    return current ? current->QuestID : std::string();
}

bool NPCQuestScript::IsQuestStarted() const { return Quests().IsQuestStarted(GetCurrQuestID()); }

// Besides looking up, this replaces _currentQuest and makes the character unapproachable when
// nothing is found, so callers can simply return on false.
bool NPCQuestScript::FindCurrentQuest() {
    _currentQuest = Quests().GetQuestNPC(GetCurrQuestID());
    if (!_currentQuest) questUtility->SetApproachable(false);
    return _currentQuest != nullptr;
}

// The order matters: not started is offered, complete is handed in, and only a quest in between
// reaches the hand-overs, of which those switched on are tried.
void NPCQuestScript::InteractQuestNPC() {
    if (!_currentQuest) return;
    if (!Quests().IsQuestStarted(_currentQuest->QuestID)) return StartCurrentQuest();
    if (Quests().IsQuestComplete(_currentQuest->QuestID)) return HandInCurrentQuest();
    if (IsOn(questUtility->giveItemInteraction)) questUtility->giveItemInteraction->CheckAndGiveItem();
    if (IsOn(questUtility->payMoneyInteraction)) questUtility->payMoneyInteraction->CheckAndPayMoney();
}

void NPCQuestScript::StartCurrentQuest() {
    const QuestNPC& quest = *_currentQuest;
    // Returns before anything has changed, so the player can try again later.
    if (!Quests().IsQuestLevelRequirementMet(quest)) return ShowLeftPopupText("quest_level_not_met");

    AudioManager::Instance()->PlaySFX("Quest Interact");
    Quests().StartQuest(quest.QuestID);
    questUtility->MarkInProgress(quest.QuestID);
    // Played last, when the quest has started and its marker is set. Without a chapter instance
    // the quest starts with no cut-scene.
    if (auto* chapter = StoryReferenceManager::GetStoryInstance(storyID)) chapter->StartStartingCutscene(quest.QuestID);
}

void NPCQuestScript::HandInCurrentQuest() {
    const QuestNPC& quest = *_currentQuest;
    Quests().ClaimCompletedQuest(quest.QuestID);
    if (auto* chapter = StoryReferenceManager::GetStoryInstance(storyID)) chapter->StartEndingCutscene(quest.QuestID);

    // The next quest is only offered here; the player has to interact again to start it. At the
    // end of the chain the character stops being approachable.
    _currentQuest = Quests().GetQuestNPC(quest.NextQuestID);
    if (_currentQuest) {
        questUtility->MarkAvailable();
    } else {
        questUtility->SetApproachable(false);
    }
}

void NPCQuestScript::ProgressQuestGiveItem() {
    if (!_currentQuest || !Quests().IsQuestStarted(_currentQuest->QuestID)) return;
    // A copy, because RefreshCurrQuest looks _currentQuest up again and the lines below still need
    // the quest that got the item.
    const std::string id = _currentQuest->QuestID;
    Quests().AddQuestProgress(id, 1);
    RefreshCurrQuest();
    AudioManager::Instance()->PlaySFX("GiveItemQuest");
    // Set after the refresh, which switches the trigger itself. For a quest that needs 3 items,
    // giving stays on after the first two, and after the third it goes off and talking comes on
    // for the hand-in.
    questUtility->SetActiveGiveItemInteraction(!Quests().IsQuestComplete(id));
    questUtility->SetInteractionTrigger(Quests().IsQuestComplete(id));
}

void NPCQuestScript::ProgressQuestPayMoney() {
    if (!_currentQuest || !Quests().IsQuestStarted(_currentQuest->QuestID)) return;
    // One payment fills the whole progress, unlike items, which count one by one.
    Quests().AddQuestProgress(_currentQuest->QuestID, _currentQuest->MaxProgress);
    questUtility->SetActivePayMoneyInteraction(false);
    questUtility->SetInteractionTrigger(true);
}

void NPCQuestScript::RefreshMarkers() {
    if (IsQuestStarted()) {
        questUtility->MarkInProgress(GetCurrQuestID());
    } else {
        questUtility->MarkAvailable();
    }
}

void NPCQuestScript::RefreshCurrQuest() {
    if (!FindCurrentQuest()) return;
    const bool isComplete = Quests().IsQuestComplete(_currentQuest->QuestID);
    // Talking is possible when the quest can be started or handed in, and off while it is under
    // way.
    questUtility->SetInteractionTrigger(!IsQuestStarted() || isComplete);
    RefreshMarkers();
    questUtility->SetQuestCanvas(true);

    // Removed first so that repeated refreshes leave a single listener; a completed quest needs
    // none.
    Quests().OnQuestFinish.Remove(this);
    if (!isComplete) Quests().OnQuestFinish.Add(this, &NPCQuestScript::QuestCompleteListener);
}

void NPCQuestScript::QuestCompleteListener(std::string qID) {
    // The event reports every finished quest, and the current one may have changed since the
    // listener was added.
    if (!_currentQuest || qID != _currentQuest->QuestID) return;
    questUtility->SetApproachable(true);
    questUtility->MarkAvailable();
    Quests().OnQuestFinish.Remove(this);
}

void NPCQuestScript::RefreshHandOver(bool isItem) {
    if (!FindCurrentQuest()) return;
    const bool isComplete = Quests().IsQuestComplete(_currentQuest->QuestID);
    // Talking and the hand-over get opposite values, so the player can either deliver or hand in
    // the quest, not both.
    questUtility->SetInteractionTrigger(isComplete);
    if (isItem) {
        questUtility->SetActiveGiveItemInteraction(!isComplete);
    } else {
        questUtility->SetActivePayMoneyInteraction(!isComplete);
    }
    questUtility->MarkInProgress(_currentQuest->QuestID);
    questUtility->SetQuestCanvas(true);
}

void OnTriggerEnterNPCQuest::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Value("questScript", questScript);
    fields.Value("needEmptyInventorySlot", needEmptyInventorySlot);
    fields.Value("OnInteracted", OnInteracted);
    fields.Operation("SetActiveNeedEmptyHandToInteract", [this](bool value) { needEmptyHandToInteract = value; });
}

void OnTriggerEnterNPCQuest::Execute() {
    TriggerEventBaseClass::Execute();
    // Without room in the bag nothing below runs, so the demand and the listeners remain for the
    // next try.
    if (!questScript || !HasBagRoomOrTell(needEmptyInventorySlot)) return;
    // The demand for free slots holds until the first interaction that gets this far; later ones
    // need no room.
    needEmptyInventorySlot = 0;
    questScript->InteractQuestNPC();
    OnInteracted.Invoke();
    // The listeners are dropped after one call, so they hear of the first successful interaction
    // only.
    OnInteracted.RemoveAll();
}

} // namespace quellora
