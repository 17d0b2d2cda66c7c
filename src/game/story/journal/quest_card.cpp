/*
 * Builds and redraws cards of two kinds, for quests and for rank challenges. A quest card goes
 * from CreateForChain through AssignCard to UpdateChainStatuses, which settles the statuses and
 * redraws through UpdateStatus. A challenge card takes the other AssignCard and then
 * UpdateStatusRank. The paths must not be mixed: each AssignCard sets only its own source pointer,
 * and the update methods use that pointer without a test. Quests and challenges are held by
 * address, so their data has to stay in place while the card lives.
 */
#include "game/story/journal/quest_card.h"

#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/story/journal/quest_display.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(QuestCard);

using enum QuestCardStatus;

std::vector<Ref<QuestCard>> QuestCard::CreateForChain(const QuestNPCHolder& chain, const QuestCard& cardTemplate,
                                                      Entity* parent, bool isNumbered) {
    std::vector<Ref<QuestCard>> cards;
    for (const QuestNPC& quest : chain.questNPCs) {
        const QuestData* record = QuestManager::Instance()->GetQuestData(quest.QuestID);
        // A quest without a record gets no card and uses up no number. If the first of three
        // quests has none, the second becomes card 1 and counts as the first of the line.
        if (!record) continue;
        QuestCard* card = Instantiate(&cardTemplate, parent);
        card->firstQuestLine = cards.empty();
        card->AssignCard(quest, *record, isNumbered ? static_cast<int>(cards.size()) + 1 : kNoNumber);
        // Only a friend's chain is sure to have a portrait for its icon.
        if (quest.questType == QuestType::RelationshipQuest) card->npcIcon->SetSprite(chain.questChainIcon);
        cards.emplace_back(card);
    }
    return cards;
}

// Works in two passes. The first gives each card the status that its own quest supports and
// collects the cards left invisible. The second lets each claimed card raise its successor from
// that collection to Upcoming. In a chain of A, B and C with only A claimed, B is raised, and C
// stays hidden because B is not claimed.
std::vector<QuestCard*> QuestCard::UpdateChainStatuses(const std::vector<Ref<QuestCard>>& cards) {
    std::vector<QuestCard*> hidden;
    for (QuestCard* card : cards) {
        card->UpdateStatus(card->OwnStatus());
        if (card->CurrentStatus == Invisible) hidden.push_back(card);
    }

    // Only a card that shows as claimed brings on the next one, so a quest kept off the log brings on none.
    std::vector<QuestCard*> promoted;
    for (const QuestCard* claimed : cards) {
        if (claimed->CurrentStatus != Inactive) continue;
        const auto next = std::find_if(hidden.begin(), hidden.end(), [&](const QuestCard* card) {
            return card->questID == claimed->questNPC->NextQuestID;
        });
        if (next == hidden.end()) continue;
        (*next)->UpdateStatus(Upcoming);
        promoted.push_back(*next);
        // Once taken out, a card cannot be raised twice when two claimed quests name the same
        // successor. The erase also ends the use of the iterator, so the card has to be stored
        // before it.
        hidden.erase(next);
    }
    return promoted;
}

void QuestCard::Describe(Fields& fields) {
    fields.Required("npcIcon", npcIcon);
    fields.Required("questName", questName);
    fields.Required("questDescription", questDescription);
    fields.Required("objectiveImages", objectiveImages);
    fields.Required("questProgress", questProgress);
    fields.Required("questProgressBar", questProgressBar);
    fields.Required("progressPanel", progressPanel);
    fields.Required("inactivePanel", inactivePanel);
    fields.Value("questNum", questNum);
    fields.Value("questNumInactivePanel", questNumInactivePanel);
    fields.Required("levelLockedPanel", levelLockedPanel);
    fields.Required("levelLockedText", levelLockedText);
}

void QuestCard::AssignCard(const QuestNPC& quest, const QuestData& questData, int number) {
    questNPC = &quest;
    questID = questData.QuestID;
    hideOnQuestLog = !quest.showQuestOnQuestLog;
    ShowNumber(number);
    ShowObjectiveIcons(objectiveImages, quest.GetQuestIcons());
    ShowLevelLock(*levelLockedPanel, *levelLockedText, quest.minLevelRequirement);
}

// Claimed is asked before started, so a claimed quest is Inactive even if it still counts as
// started. Of the untouched quests, only the first of the line can be Upcoming by itself, once the
// quests it needs are completed. Later ones answer Invisible and wait for UpdateChainStatuses to
// raise them.
QuestCardStatus QuestCard::OwnStatus() const {
    const QuestManager& quests = *QuestManager::Instance();
    if (quests.IsCompletedQuestClaimed(questID)) return Inactive;
    if (quests.IsQuestStarted(questID)) return Active;
    return firstQuestLine && questNPC->IsQuestsNeededCompleted() ? Upcoming : Invisible;
}

void QuestCard::UpdateStatus(QuestCardStatus newStatus) {
    // The stored status can differ from the one asked for, so callers read CurrentStatus
    // afterwards instead of relying on what they passed.
    CurrentStatus = hideOnQuestLog ? Invisible : newStatus;
    SetActive(CurrentStatus != Invisible);
    if (CurrentStatus == Invisible) return;

    SetDimmed(CurrentStatus == Inactive);
    // A card that was made at a lower level must not keep its cover once the quest is played.
    ShowLevelLock(*levelLockedPanel, *levelLockedText, questNPC->minLevelRequirement);
    if (CurrentStatus == Upcoming) return ShowUpcoming();

    ShowTexts();
    // This matters for a quest that hides its progress, since UpdateProgress sets the icons again
    // by its own rule.
    ShowObjectiveIcons(objectiveImages, questNPC->GetQuestIcons());
    questNPC->hideProgress ? SetCountShown(false) : UpdateProgress();
}

void QuestCard::UpdateProgress() {
    const QuestData* record = QuestManager::Instance()->GetQuestData(questID);
    const bool isStarted = record && record->IsQuestStarted();
    SetCountShown(isStarted);
    // A quest that has not started loses its icons together with its count.
    ShowObjectiveIcons(objectiveImages, isStarted ? questNPC->GetQuestIcons() : std::vector<Sprite>());
    if (!isStarted) return;
    const int maximum = questNPC->MaxProgress;
    // A claimed quest shows a full count whatever its record holds: a claimed 3 of 5 reads as 5 of
    // 5.
    ShowQuestCount(*questProgress, *questProgressBar, record->isClaimed ? maximum : record->CurrentProgress, maximum);
}

void QuestCard::ShowTexts() {
    questName->SetStringID(questNPC->questNameStringID);
    ShowObjectiveText(*questDescription, *questNPC, QuestManager::Instance()->questLogColors);
    npcIcon->SetColor({1, 1, 1, 1});
}

void QuestCard::ShowUpcoming() {
    ShowObjectiveIcons(objectiveImages, {});
    SetCountShown(false);
    if (questNPC->showDetailsOnUpcomingQuest) return ShowTexts();
    questName->SetStringID("upcoming_quest_name");
    questDescription->SetStringID("upcoming_quest_desc");
    // The portrait is blacked out until ShowTexts sets the tint back to white.
    npcIcon->SetColor({0, 0, 0, 1});
}

void QuestCard::AssignCard(int rank, const LaundryTierChallengeContainer& challenge, int number) {
    laundryRank = rank;
    laundryChallenge = &challenge;
    ShowNumber(number);
    ShowObjectiveIcons(objectiveImages, {LaundryTierSystem::Instance()->GetChallengeIcon(challenge.type)});
}

void QuestCard::UpdateStatusRank() {
    SetActive(true);
    // The target as a bare number, also for tips: the count below shows them as money.
    questDescription->SetStringIDText(laundryChallenge->DescriptionID(),
                                      {{"{value}", std::to_string(laundryChallenge->maxProgressMobile)}});
    UpdateProgressRank();
    // The challenge leads to the rank after laundryRank, so reaching that rank settles it whatever
    // its own progress: a card of rank 2 is dimmed once rank 3 is achieved.
    SetDimmed(LaundryTierSystem::Instance()->IsLaundryTierAchieved(laundryRank + 1) || laundryChallenge->IsComplete());
}

void QuestCard::UpdateProgressRank() {
    const LaundryTierChallengeContainer& challenge = *laundryChallenge;
    const auto maximum = static_cast<float>(challenge.maxProgressMobile);
    const bool isPassed = LaundryTierSystem::Instance()->IsLaundryTierAchieved(laundryRank + 1);
    const float current = isPassed ? maximum : challenge.currProgress;
    const auto money = [](float amount) {
        return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount);
    };
    const bool isMoney = challenge.type == LaundryTierObjTypeEnum::GetTip;
    const std::string target = isMoney ? money(maximum) : std::to_string(challenge.maxProgressMobile);
    // A count is written as it stands, so a part way along is not rounded off.
    const std::string reached = isPassed ? target : isMoney ? money(current) : fmt::format("{}", current);
    questProgress->SetText(reached + "/" + target);
    // A target of zero gives a full bar instead of a division by zero. Otherwise 3 of 4 fills it
    // to 0.75.
    questProgressBar->SetFillAmount(maximum > 0 ? current / maximum : 1);
    SetCountShown(true);
}

void QuestCard::ShowNumber(int number) {
    // The number label is optional, and kNoNumber leaves its text as it was.
    if (questNum && number != kNoNumber) questNum->SetText(std::to_string(number));
}

void QuestCard::SetDimmed(bool isDimmed) {
    inactivePanel->SetActive(isDimmed);
    if (questNumInactivePanel) questNumInactivePanel->SetActive(isDimmed);
}

void QuestCard::SetCountShown(bool isShown) { progressPanel->SetActive(isShown); }

} // namespace quellora
