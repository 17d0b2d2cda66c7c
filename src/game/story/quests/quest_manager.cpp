/*
 * Keeps the progress of quests, which are grouped in chains and linked by the id of the next
 * quest. Definitions come from the chain assets; loading checks them and builds one record per
 * quest from the definition and the saved log, and saving writes the records back. A quest is
 * started, progressed and claimed in that order, with an event for listeners at each stage. One
 * quest at a time can be tracked, and its id lives in the save slot together with a marker on the
 * map. Look-ups go by id and search the chains in order.
 */
#include "game/story/quests/quest_manager.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/ui/map/map_screen_script.h"

#include <set>

namespace quellora {
namespace {

PlayerData_Storage_Per_Slot& Slot() { return OfflineDataManager::Instance()->slot; }

} // namespace

REGISTER_COMPONENT(QuestManager);

// Can be asked in scenes without a quest manager, where the answer is false.
bool QuestManager::InTutorial() { return HasInstance() && Existing()->isInTutorial; }

bool QuestManager::IsClaimed(std::string_view id) { return HasInstance() && Existing()->IsCompletedQuestClaimed(id); }

void QuestManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("isInTutorial", isInTutorial);
    fields.Value("_questNPCHolderList", _questNPCHolderList);
    fields.Value("questLogItemColor", questLogColors.item);
    fields.Value("questLogNPCColor", questLogColors.npc);
    fields.Value("questLogNormalColor", questLogColors.normal);
    fields.Value("questLogImportantColor", questLogColors.important);
    fields.Value("questLogPlaceColor", questLogColors.place);
    fields.Value("questLogLpColor", questLogColors.lp);
    fields.Value("questLogCrystalColor", questLogColors.crystal);
    fields.Value("questHUDItemColor", questHUDColors.item);
    fields.Value("questHUDNPCColor", questHUDColors.npc);
    fields.Value("questHUDNormalColor", questHUDColors.normal);
    fields.Value("questHUDImportantColor", questHUDColors.important);
    fields.Value("questHUDPlaceColor", questHUDColors.place);
    fields.Value("questHUDLpColor", questHUDColors.lp);
    fields.Value("questHUDCrystalColor", questHUDColors.crystal);
    fields.Operation("StartQuest", &QuestManager::StartQuest);
    fields.Operation("ClaimCompletedQuest", &QuestManager::ClaimCompletedQuest);
    fields.Operation("MarkQuestChain", [this](std::string questChainID) { MarkQuestChain(questChainID); });
    fields.Operation("SkipTutorial", &QuestManager::SkipTutorial);
    fields.Operation("SkipAllQuests", &QuestManager::SkipAllQuests);
}

// Other methods lean on what is checked here: they take the first quest of a chain without a test,
// and GetQuestDataOngoingProgress follows links until they end, which in a circle of claimed
// quests would be never.
void QuestManager::RefuseBrokenChains() {
    const auto faultOf = [&](const QuestNPCHolder& chain) -> std::string {
        if (chain.questNPCs.empty()) return "it has no quests";
        for (const QuestNPC& quest : chain.questNPCs) {
            if (LinksInACircle(quest)) return fmt::format("the links from \"{}\" run in a circle", quest.QuestID);
        }
        return {};
    };

    // Must come first, because the loop below dereferences each entry.
    std::erase(_questNPCHolderList, nullptr);
    std::vector<Ref<QuestNPCHolder>> sound;
    for (const Ref<QuestNPCHolder>& chain : _questNPCHolderList) {
        const std::string fault = faultOf(*chain);
        if (fault.empty()) {
            sound.push_back(chain);
        } else {
            LogError("quest chain {} is refused: {}", chain->AssetId(), fault);
        }
    }
    // Replaced only after all chains are judged, so links into another chain are followed the same
    // way whatever the order of the list.
    _questNPCHolderList = std::move(sound);
}

// Follows the links and remembers each quest passed. A to B to C and back to B is found when B
// comes up a second time; a link to an id that no quest has ends the walk with false.
bool QuestManager::LinksInACircle(const QuestNPC& from) const {
    std::set<const QuestNPC*> visited;
    // A quest that names itself is an ending, not a circle.
    for (const QuestNPC* quest = &from; quest && quest->NextQuestID != quest->QuestID;
         quest = GetQuestNPC(quest->NextQuestID)) {
        if (!visited.insert(quest).second) return true;
    }
    return false;
}

// Only the first call has an effect, so a later one cannot overwrite progress made since. Every
// defined quest gets a record, saved or not, while saved entries without a definition are dropped.
// The maximum progress comes from the definition, not from the save.
void QuestManager::LoadQuestData(const std::vector<Quest_Data>& saved) {
    if (std::exchange(hasLoadedSave, true)) return;
    // A log that was not read whole has lost entries. A quest whose reward was taken was claimed, and is not begun
    // again.
    const bool isLogDamaged = !WasReadWhole("questDataList");
    RefuseBrokenChains();
    for (const QuestNPCHolder* chain : _questNPCHolderList) {
        // Searched anew for each chain, since adding a holder can move the others in memory.
        // Chains that share an id share one holder.
        QuestDataHolder* holder = FindBy(QuestDatas, &QuestDataHolder::questChain, chain->questChainStringID);
        if (!holder) holder = &QuestDatas.emplace_back(QuestDataHolder{chain->questChainStringID});
        for (const QuestNPC& quest : chain->questNPCs) {
            // Every look-up finds an id's first definition, so a second one gets no record of its own.
            if (GetQuestData(quest.QuestID)) {
                LogError("quest \"{}\" is defined twice; its first definition is used", quest.QuestID);
                continue;
            }
            const Quest_Data* stored = FindBy(saved, &Quest_Data::questID, quest.QuestID);
            // Noted because a missing entry is ambiguous in a damaged log: the quest may never
            // have begun or its entry may be lost. ClaimWhatTheLogLost settles it later.
            if (isLogDamaged && !stored) lostFromLog.push_back(quest.QuestID);
            QuestData& loaded =
                holder->QuestDatas.emplace_back(quest.QuestID, stored ? stored->currProgress : QuestData::kNotStarted,
                                                quest.MaxProgress, stored && stored->isClaimed);
            // Only a claimed quest gives its reward, which is noted apart.
            if (isLogDamaged && !loaded.isClaimed && IsRewardRedeemed(quest.QuestID)) {
                // Raises the progress to the maximum but never lowers a higher saved value.
                loaded.CurrentProgress = std::max(loaded.CurrentProgress, loaded.maxProgress);
                loaded.isClaimed = true;
            }
        }
    }
    // Calculated once at the end, when the claims of all chains are known.
    CalculateTotalStatBuff();
}

// Marks as claimed those quests in the chain of the given one that were missing from a damaged
// log. Quests that the log did hold keep their state. No event is raised and no reward is given,
// since this only restores the record.
void QuestManager::ClaimWhatTheLogLost(std::string_view questID) {
    const QuestNPCHolder* chain = GetQuestChain(questID);
    if (!chain) return;
    for (const QuestNPC& quest : chain->questNPCs) {
        QuestData* record = Contains(lostFromLog, quest.QuestID) ? Record(quest.QuestID) : nullptr;
        if (!record || record->isClaimed) continue;
        record->CurrentProgress = std::max(record->CurrentProgress, record->maxProgress);
        record->isClaimed = true;
    }
    CalculateTotalStatBuff();
}

void QuestManager::SaveQuestData() const {
    // Before loading there are no records, and writing them would empty the saved log.
    if (!hasLoadedSave) return;
    std::vector<Quest_Data>& saved = Slot().questDataList;
    saved.clear();
    for (const QuestData* quest : GetAllQuestDatas())
        saved.push_back({quest->QuestID, quest->CurrentProgress, quest->isClaimed});
}

// Returns null for an id without a record, which the query methods below turn into false.
const QuestData* QuestManager::GetQuestData(std::string_view id) const {
    for (const QuestDataHolder& holder : QuestDatas) {
        if (const QuestData* quest = holder.GetQuestData(id)) return quest;
    }
    return nullptr;
}

const QuestDataHolder* QuestManager::GetQuestDataHolder(std::string_view questChainId) const {
    return FindBy(QuestDatas, &QuestDataHolder::questChain, questChainId);
}

// The pointers lead into the records themselves and hold only as long as no record is added.
std::vector<const QuestData*> QuestManager::GetAllQuestDatas() const {
    std::vector<const QuestData*> all;
    for (const QuestDataHolder& holder : QuestDatas) {
        for (const QuestData& quest : holder.QuestDatas) all.push_back(&quest);
    }
    return all;
}

// Steps from the given quest over claimed ones to the first that is not. With A and B claimed and
// C open, asking for A returns C. If everything is claimed, the result is null, or the last quest
// itself when it names itself as its next.
const QuestData* QuestManager::GetQuestDataOngoingProgress(std::string_view id) const {
    const QuestData* quest = GetQuestData(id);
    while (quest && quest->isClaimed) {
        const std::string next = GetQuestNext(quest->QuestID);
        if (next == quest->QuestID) break;
        quest = GetQuestData(next);
    }
    return quest;
}

const QuestNPC* QuestManager::GetQuestNPC(std::string_view id) const {
    const QuestNPCHolder* chain = GetQuestChain(id);
    return chain ? FindBy(chain->questNPCs, &QuestNPC::QuestID, id) : nullptr;
}

// Takes the id of a quest, whereas FindChain takes the id of the chain.
const QuestNPCHolder* QuestManager::GetQuestChain(std::string_view questId) const {
    for (const QuestNPCHolder* chain : _questNPCHolderList) {
        if (chain && FindBy(chain->questNPCs, &QuestNPC::QuestID, questId)) return chain;
    }
    return nullptr;
}

const QuestNPCHolder* QuestManager::FindChain(std::string_view questChainID) const {
    for (const QuestNPCHolder* chain : _questNPCHolderList) {
        if (chain && chain->questChainStringID == questChainID) return chain;
    }
    return nullptr;
}

std::string QuestManager::GetQuestChainName(std::string_view id) const {
    const QuestNPCHolder* chain = GetQuestChain(id);
    return chain ? chain->questChainStringID : std::string();
}

// An id without a definition gives -1, so callers must not divide by the result unchecked.
float QuestManager::GetMaxProgress(const QuestData& quest) const {
    const QuestNPC* definition = GetQuestNPC(quest.QuestID);
    return static_cast<float>(definition ? definition->MaxProgress : -1);
}

std::vector<Sprite> QuestManager::GetQuestIcon(std::string_view id) const {
    const QuestNPC* quest = GetQuestNPC(id);
    return quest ? quest->GetQuestIcons() : std::vector<Sprite>();
}

bool QuestManager::IsQuestStarted(std::string_view id) const {
    const QuestData* quest = GetQuestData(id);
    return quest && quest->IsQuestStarted();
}

bool QuestManager::IsQuestComplete(std::string_view id) const {
    const QuestData* quest = GetQuestData(id);
    return quest && quest->IsQuestComplete();
}

bool QuestManager::IsCompletedQuestClaimed(std::string_view id) const {
    const QuestData* quest = GetQuestData(id);
    return quest && quest->isClaimed;
}

bool QuestManager::IsQuestLevelRequirementMet(std::string_view id) const {
    const QuestNPC* quest = GetQuestNPC(id);
    return quest && IsQuestLevelRequirementMet(*quest);
}

bool QuestManager::IsQuestLevelRequirementMet(const QuestNPC& quest) const {
    return LevelXPManager::Instance()->IsRequiredLevelMet(quest.minLevelRequirement);
}

bool QuestManager::IsQuestAvailableTime(std::string_view id) const {
    const QuestNPC* quest = GetQuestNPC(id);
    return quest && quest->IsQuestAvailableTime();
}

// The first quest must be available in either case; beyond that, a reward waiting to be claimed or
// an active chain is enough.
bool QuestManager::IsAnyQuestAvailable() const {
    return std::any_of(_questNPCHolderList.begin(), _questNPCHolderList.end(), [this](const QuestNPCHolder* chain) {
        return chain->IsFirstQuestAvailable() && (IsRewardAvailableToClaim(*chain) || chain->IsQuestChainActive());
    });
}

// Safe to repeat: a quest already begun is neither advanced nor announced again, but its marker is
// set or cleared anew.
void QuestManager::StartQuest(std::string id) {
    QuestData* quest = Record(id);
    if (!quest) return;
    if (!quest->IsQuestStarted()) {
        // Moved before the event, so that listeners read the new progress.
        quest->AddProgress(1);
        OnQuestStart.Invoke(id);
    }

    // Records are made only from definitions in the list, so a quest with a record has a
    // definition to dereference.
    const QuestNPC& definition = *GetQuestNPC(id);
    if (definition.hideProgress) {
        CheckClearQuestMarker(id, true);
    } else if (definition.markableType != QuestMarkableTypeEnum::NotMarkable && definition.IsQuestAvailableTime()) {
        Track(definition);
    }
}

// Goes through SetQuestProgressValue, so its conditions and events apply here too.
void QuestManager::AddQuestProgress(std::string id, int val) {
    if (const QuestData* quest = GetQuestData(id)) SetQuestProgressValue(id, quest->CurrentProgress + val);
}

// Ignored for a quest that is not begun, already complete or claimed, so completion is announced
// once and progress cannot fall back after it. The value is stored without a cap: at 2 of 3,
// adding 5 stores 7.
void QuestManager::SetQuestProgressValue(std::string id, int val) {
    QuestData* quest = Record(id);
    if (!quest || !quest->IsQuestStarted() || quest->IsQuestComplete() || quest->isClaimed) return;
    quest->CurrentProgress = val;
    if (quest->IsQuestComplete()) {
        // On the finishing step listeners hear of the completion first and of the progress second.
        OnQuestFinish.Invoke(id);
        OfflineDataManager::Instance()->MarkSaveIsRequired();
    }
    OnAddProgress.Invoke(id);
}

// To be called once per quest, as each call raises the event and adds to the counters of completed
// quests. Whether the quest is complete is for the caller to check.
void QuestManager::ClaimCompletedQuest(std::string id) {
    QuestData* quest = Record(id);
    if (!quest) return;
    // Set before the event, so that a listener asking for the ongoing quest already gets the next
    // one.
    quest->isClaimed = true;
    OnQuestClaimed.Invoke(id);

    const QuestNPC& definition = *GetQuestNPC(id);
    if (definition.autoClaimReward) Redeem(definition);
    CheckClearQuestMarker(id, true);
    CheckAndCalculateStatBuff(id);
    if (definition.questType == QuestType::MainQuest) ++Slot().mainQuestCompleted;
    if (definition.questType == QuestType::SideQuest) ++Slot().sideQuestCompleted;
    // Saved last, so that the claim, the reward, the cleared marker and the counters go into the
    // same save.
    OfflineDataManager::Instance()->SaveAllData();
}

// Touches only the record: no event is raised, and the counters of completed quests and the
// tracked quest stay as they are.
void QuestManager::ResetQuestProgress(std::string_view id) {
    QuestData* quest = Record(id);
    if (!quest) return;
    quest->CurrentProgress = QuestData::kNotStarted;
    quest->isClaimed = false;
}

// Takes at most one quest per holder in a call, so a chain of several sleep quests moves on by one
// each time.
void QuestManager::CompleteCurrentSleepQuests() {
    for (const QuestDataHolder& holder : QuestDatas) {
        // A claimed last quest means the chain is done.
        if (holder.QuestDatas.empty() || holder.QuestDatas.back().isClaimed) continue;
        const QuestData* current = GetQuestDataOngoingProgress(holder.QuestDatas.front().QuestID);
        if (!current || !IsQuestProgressedBySleeping(current->QuestID)) continue;

        const std::string id = current->QuestID;
        // Starting comes first because progress is ignored on a quest that has not begun. Adding
        // the whole maximum then reaches or passes it from any progress of 0 or more.
        StartQuest(id);
        AddQuestProgress(id, current->maxProgress);
        ClaimCompletedQuest(id);
        MarkNextQuest(id, GetQuestNext(id), false);
        OnQuestCompletedBySleeping.Invoke(id);
    }
}

// Compares for equality, so it must be called for each level gained: a quest that needs level 5 is
// not announced by a call with 6.
void QuestManager::LeveledUpCheckQuest(int playerLevel) {
    for (const QuestNPCHolder* chain : _questNPCHolderList) {
        for (const QuestNPC& quest : chain->questNPCs) {
            if (quest.minLevelRequirement == playerLevel) OnNewQuestLevelReached.Invoke(quest.QuestID);
        }
    }
}

void QuestManager::SkipTutorial() {
    isInTutorial = false;
    if (auto* laundry = LaundryManager::Existing()) laundry->SetLaundryOpen(false);
    // It would be saved without its customer, and can be neither thrown nor put down.
    if (const auto* spawner = CustomerSpawnerScript::Existing())
        InventoryManager::Instance()->DestroyItemTypeAll(*spawner->laundryBasketTutorial, InventoryTypeEnum::Hand);
    for (std::string_view id : QuestTutorialSceneInstance::kQuestIDs) {
        // The records are written directly, so the tutorial's quests raise no events, give no
        // rewards and do not count as completed quests.
        QuestData* quest = Record(id);
        if (!quest) continue;
        quest->CurrentProgress = 1;
        quest->isClaimed = true;
    }
    if (auto* stats = LaundryStatTrackingSystem::Existing()) stats->AddTotalStat(LaundryStatTypeEnum::CurrentDay, 1);
    ClearTracking();
}

// Writes the records alone, without the events, rewards and counters that ClaimCompletedQuest
// brings.
void QuestManager::SkipAllQuests() {
    for (QuestDataHolder& holder : QuestDatas) {
        for (QuestData& quest : holder.QuestDatas) {
            quest.isClaimed = true;
            quest.CurrentProgress = quest.maxProgress;
        }
    }
    isInTutorial = false;
}

void QuestManager::PlayQuestStartSFX(std::string_view questID) const {
    if (IsQuestPlayStartSFX(questID)) AudioManager::Instance()->PlaySFX("Quest Mulai");
}

void QuestManager::PlayQuestFinishSFX(std::string_view questID) const {
    if (IsQuestPlayFinishSFX(questID)) AudioManager::Instance()->PlaySFX("Quest Finish");
}

// Clears the marker only if it belongs to this quest, and returns whether it did. Unless
// clearEvenIfAllTheTime is set, a quest that is available at the present time keeps its marker.
bool QuestManager::CheckClearQuestMarker(std::string_view id, bool clearEvenIfAllTheTime) {
    const QuestNPC* quest = GetQuestNPC(id);
    if (!quest || Slot().playerMarkedQuestID != id) return false;
    if (!clearEvenIfAllTheTime && quest->IsQuestAvailableTime()) return false;
    ClearTracking();
    return true;
}

void QuestManager::CheckClearAllQuestMarker() {
    for (const QuestDataHolder& holder : QuestDatas) {
        if (holder.QuestDatas.empty()) continue;
        const QuestData* current = GetQuestDataOngoingProgress(holder.QuestDatas.front().QuestID);
        // Only one quest is tracked at a time, so the search can end at the first marker cleared.
        if (current && CheckClearQuestMarker(current->QuestID, false)) return;
    }
}

// Moves the marker along a chain. An empty next id means that the chain has ended; then
// clearIfNextQuestIsEmpty decides whether the marker is dealt with at all.
void QuestManager::MarkNextQuest(std::string prevQuestID, std::string nextQuestID, bool clearIfNextQuestIsEmpty) {
    const QuestNPC* prev = GetQuestNPC(prevQuestID);
    if (!prev) return;
    if (nextQuestID.empty()) {
        if (!clearIfNextQuestIsEmpty) return;
        // The marker stays on a finished chain to lead the player to its reward.
        if (IsRewardAvailableToClaim(*GetQuestChain(prevQuestID))) return Track(*prev);
        CheckClearQuestMarker(prevQuestID, true);
        return;
    }

    const std::string& tracked = Slot().playerMarkedQuestID;
    // A marker on some other quest is the player's choice and stays. An empty one is fine, because
    // claiming the previous quest has usually cleared it already.
    if (!tracked.empty() && tracked != prevQuestID) return;
    const QuestNPC* next = GetQuestNPC(nextQuestID);
    if (next && next->markableType != QuestMarkableTypeEnum::NotMarkable) Track(*next);
}

// The chain must have at least one quest, which holds for the chains left after loading. When no
// quest is ongoing, the present marker stays.
void QuestManager::MarkQuestChain(const QuestNPCHolder& chain) {
    if (const QuestData* current = GetQuestDataOngoingProgress(chain.questNPCs.front().QuestID)) {
        Track(*GetQuestNPC(current->QuestID));
    }
}

void QuestManager::MarkQuestChain(std::string_view questChainID) {
    if (const QuestNPCHolder* chain = FindChain(questChainID)) MarkQuestChain(*chain);
}

// The tracked quest is saved with the slot, and a claim saves before the next quest of its chain is tracked, so the
// next autosave must write it.
void QuestManager::Track(const QuestNPC& quest) {
    // Written whether or not a map screen exists, so the choice is kept in scenes without a map.
    Slot().playerMarkedQuestID = quest.QuestID;
    if (auto* map = MapScreenScript::Existing()) map->SetMapMarkerForQuest(quest);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

// Drops whatever is tracked without asking which quest it is; CheckClearQuestMarker is the one
// that compares ids first.
void QuestManager::ClearTracking() {
    if (auto* map = MapScreenScript::Existing()) map->ClearMapMarker();
    Slot().playerMarkedQuestID.clear();
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

} // namespace quellora
