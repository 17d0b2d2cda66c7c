/*
 * Shows one tab: a sorted list of chains, and the quest cards of the chain selected in it. Chain
 * cards are made once by Initialize and afterwards only refreshed and regrouped, while quest cards
 * are made anew on each selection. RefreshAndSortCards fills the groups from which DefaultChain
 * picks, so it must run before a default is chosen. A click on a chain card and the default choice
 * both end in SelectQuestChain, and the track button passes the chain's current quest up to the
 * journal.
 */
#include "game/story/journal/quest_journal_panel.h"

#include "engine/scene/templates.h"
#include "engine/ui/scroll_view.h"
#include "game/story/journal/quest_card.h"
#include "game/story/journal/quest_chain_card.h"
#include "game/story/journal/quest_display.h"
#include "game/story/journal/quest_journal.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {
namespace {

template <class Card>
void Append(const std::vector<Ref<Card>>& cards) {
    // Sending each card to the end in turn leaves them in list order, behind whatever was appended
    // before.
    for (Card* card : cards) card->GetEntity()->SetAsLastSibling();
}

void AppendDivider(Entity& divider, bool isShown) {
    // The divider is moved even when hidden, so the siblings keep one fixed order of groups and
    // dividers.
    divider.SetActive(isShown);
    divider.SetAsLastSibling();
}

} // namespace

REGISTER_COMPONENT(QuestJournalMainSideQuestPanel);

void QuestJournalMainSideQuestPanel::Describe(Fields& fields) {
    fields.Required("chainCardTemplate", chainCardTemplate);
    fields.Required("questCardTemplate", questCardTemplate);
    fields.Required("questChainParent", questChainParent);
    fields.Required("questChainScrollRect", questChainScrollRect);
    fields.Required("questChainDivider", questChainDivider);
    fields.Required("questCardParent", questCardParent);
    fields.Required("questCardScrollRect", questCardScrollRect);
    fields.Required("detailPanel", detailPanel);
    fields.Required("nothingSelectedHint", nothingSelectedHint);
    fields.Required("chainDescription", chainDescription);
    fields.Required("trackBtn", trackBtn);
    fields.Operation("OnClickTrackBtn", &QuestJournalMainSideQuestPanel::OnClickTrackBtn);
}

void QuestJournalMainSideQuestPanel::Initialize(const std::vector<const QuestNPCHolder*>& chains) {
    for (const QuestNPCHolder* chain : chains) {
        // Cards are added to those already there, so a second call with the same chains would
        // double them.
        questChainCardsList.emplace_back(Instantiate(chainCardTemplate, questChainParent.Get()));
        questChainCardsList.back()->Init(*chain, *this);
    }
}

void QuestJournalMainSideQuestPanel::RefreshAndSortCards() {
    activeCardGroups.clear();
    upcomingCardGroups.clear();
    completedCardGroups.clear();
    for (QuestChainCard* card : questChainCardsList) {
        card->RefreshCard();
        // A chain whose first quest is not available is hidden and joins no group, so it can't
        // become the default either.
        card->SetActive(card->IsFirstQuestAvailable());
        if (!card->IsFirstQuestAvailable()) continue;
        // A completed chain still counts as active, so the completed test below must have the last
        // word: a finished chain gets activeCardGroups here and yet lands in completedCardGroups.
        auto& ongoing = card->IsQuestChainActive() ? activeCardGroups : upcomingCardGroups;
        (card->IsQuestChainCompleted() ? completedCardGroups : ongoing).emplace_back(card);
    }
    // Stable, so both halves keep their earlier order: with A and C locked, A B C D becomes B D A
    // C.
    std::stable_partition(upcomingCardGroups.begin(), upcomingCardGroups.end(),
                          [](const QuestChainCard* card) { return card->IsFirstQuestLevelRequirementMet(); });

    Append(activeCardGroups);
    // Both dividers border the upcoming group, so both are hidden when it is empty.
    AppendDivider(*questChainDivider.at(0), !activeCardGroups.empty() && !upcomingCardGroups.empty());
    Append(upcomingCardGroups);
    AppendDivider(*questChainDivider.at(1), !upcomingCardGroups.empty() && !completedCardGroups.empty());
    Append(completedCardGroups);
}

void QuestJournalMainSideQuestPanel::ChangedTabToThis(bool forceRefresh) {
    RefreshAndSortCards();
    questChainScrollRect->ScrollToTop();
    // The click runs the same path as the player's, ending in SelectQuestChain. With no default, a
    // forced refresh falls through and keeps the earlier selection, if there is one.
    if (QuestChainCard* first = DefaultChain(); first && (forceRefresh || !selectedChain)) return first->OnBtnClicked();
    // The selection stays, but its quests may have moved on since its cards were made.
    if (selectedChain) SelectQuestChain(*selectedChain);
}

QuestChainCard* QuestJournalMainSideQuestPanel::DefaultChain() const {
    if (!activeCardGroups.empty()) return activeCardGroups.front();
    return upcomingCardGroups.empty() ? nullptr : upcomingCardGroups.front().Get();
}

void QuestJournalMainSideQuestPanel::SelectQuestChain(const QuestNPCHolder& holder) {
    // Only the address is kept, for OnClickTrackBtn and later refreshes, so the holder must
    // outlive the panel's use of it.
    selectedChain = &holder;
    for (QuestChainCard* card : questChainCardsList) card->SetSelectedIndicator(&holder);
    detailPanel->SetActive(true);
    nothingSelectedHint->SetActive(false);
    chainDescription->SetStringID(holder.questChainDescStringID);
    trackBtn->SetActive(!holder.IsQuestChainCompleted());

    for (QuestCard* card : questCardsList) {
        // Hides the old card at once, whenever Destroy takes effect.
        card->SetActive(false);
        card->GetEntity()->Destroy();
    }
    questCardsList = QuestCard::CreateForChain(holder, *questCardTemplate, questCardParent, false);
    // Must precede the sort, which reads CurrentStatus.
    QuestCard::UpdateChainStatuses(questCardsList);
    // Pairs compare by status first, in the order of the enum's values, then false before true.
    // Among upcoming quests, one whose level is met ranks (Upcoming, false) and comes before a
    // locked one with (Upcoming, true). Other statuses always get false, so the stable sort leaves
    // them in their earlier order.
    const auto rank = [](const QuestCard* card) {
        const bool isUpcoming = card->CurrentStatus == QuestCardStatus::Upcoming;
        return std::pair(card->CurrentStatus, isUpcoming && !IsPlayerLevelMet(card->Quest()->minLevelRequirement));
    };
    std::stable_sort(questCardsList.begin(), questCardsList.end(),
                     [&](const QuestCard* a, const QuestCard* b) { return rank(a) < rank(b); });
    Append(questCardsList);
    questCardScrollRect->ScrollToTop();
}

void QuestJournalMainSideQuestPanel::OnClickTrackBtn() {
    const QuestManager& quests = *QuestManager::Instance();
    QuestJournal& journal = *GetInParent<QuestJournal>();
    // The chain is looked up by its first quest's ID, and the answer may name a later quest.
    // selectedChain is read without a test, so a chain must have been selected.
    const QuestData* current = quests.GetQuestDataOngoingProgress(selectedChain->questNPCs.front().QuestID);
    const QuestNPC* quest = current ? quests.GetQuestNPC(current->QuestID) : nullptr;
    // The null test comes first because the other two read the quest. A wrong time of day is no
    // refusal: it only changes the text of the question below.
    if (!quest || quest->markableType == QuestMarkableTypeEnum::NotMarkable ||
        !IsPlayerLevelMet(quest->minLevelRequirement)) {
        return journal.OpenMarkQuestNotAvailablePopUp();
    }
    journal.ShowMarkQuestPopup(quest->QuestID, quest->IsQuestAvailableTime());
}

} // namespace quellora
