/*
 * Builds, orders and unfolds the cards under one header, for a quest chain or a shop rank. Init
 * hands the source to the header, and AddCards reads it back from there, so Init has to come
 * first. SortCard serves chains and SortChallengeCard ranks; both refresh the cards and then have
 * the header ask this group whether it is finished. They also leave behind the card that
 * ShowQuestCardPanel measures its line to, so a sort belongs before unfolding.
 */
#include "game/story/journal/quest_card_group.h"

#include "engine/scene/templates.h"
#include "engine/ui/rectangle.h"
#include "game/core/collections.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/story/journal/quest_display.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(QuestCardGroup);

using enum QuestCardStatus;

void QuestCardGroup::Describe(Fields& fields) {
    fields.Required("header", header);
    fields.Required("questCardPanel", questCardPanel);
    fields.Required("line", line);
}

void QuestCardGroup::Init(const QuestNPCHolder& holder, IQuestCardHost* app) {
    questJournal = app;
    header->AssignCard(holder, *this);
}

void QuestCardGroup::Init(int level, const LaundryTierContainer* tier, IQuestCardHost* app) {
    questJournal = app;
    header->AssignCard(level, tier, *this);
}

void QuestCardGroup::AddCards(const QuestCard& cardTemplate) {
    if (header->questNpcHolder) {
        questCardsList = QuestCard::CreateForChain(*header->questNpcHolder, cardTemplate, questCardPanel, true);
    }
    if (!header->laundryTier) return;
    for (const LaundryTierChallengeContainer& challenge : header->laundryTier->challenges) {
        // The card joins the list before it is numbered, so the size already counts it and the
        // first challenge gets 1.
        questCardsList.emplace_back(Instantiate(&cardTemplate, questCardPanel.Get()));
        questCardsList.back()->AssignCard(header->laundryLevel, challenge, static_cast<int>(questCardsList.size()));
    }
}

// Moving each shown card to the end in list order puts them in chain order, and the raised ones
// then follow behind. If quest 1 is claimed, 2 is raised and 3 is started, the order becomes 1, 3,
// 2. The line ends at 3, because raised cards never become lastCard.
void QuestCardGroup::SortCard() {
    const std::vector<QuestCard*> promoted = QuestCard::UpdateChainStatuses(questCardsList);
    for (QuestCard* card : questCardsList) {
        if (card->CurrentStatus == Invisible || Contains(promoted, card)) continue;
        card->GetEntity()->SetAsLastSibling();
        lastCard = card;
    }
    for (QuestCard* card : promoted) card->GetEntity()->SetAsLastSibling();
    header->SetInactiveStatus();
}

void QuestCardGroup::SortChallengeCard() {
    for (QuestCard* card : questCardsList) {
        card->UpdateStatusRank();
        lastCard = card;
    }
    header->SetInactiveStatus();
}

void QuestCardGroup::ShowQuestCardPanel() {
    questCardPanel->SetActive(true);
    // The cards must be laid out again once the panel is on, as the line's length is measured from
    // their positions.
    Rectangle::Of(this).Relayout();
    const auto heightOf = [this](const Component* part) { return entity->InverseTransformPoint(part->Position()).y; };
    // Both heights are taken in the group's own space: a line at -40 and a last card at -300 give
    // a length of 260.
    line->SetHeight(lastCard ? std::abs(heightOf(line) - heightOf(lastCard)) : 0);
}

void QuestCardGroup::HideQuestCardPanel() {
    questCardPanel->SetActive(false);
    line->SetHeight(0);
}

void QuestCardGroup::ToggleQuestCardPanel() {
    questCardPanel->IsActive() ? HideQuestCardPanel() : ShowQuestCardPanel();
}

bool QuestCardGroup::IsQuestChainCompleted() const {
    // Cards kept off the log are excused, since they can never become Inactive. An empty list
    // counts as completed.
    return std::all_of(questCardsList.begin(), questCardsList.end(),
                       [](const QuestCard* card) { return card->HideOnQuestLog() || card->CurrentStatus == Inactive; });
}

bool QuestCardGroup::IsQuestChainActive() const {
    return std::any_of(questCardsList.begin(), questCardsList.end(), [](const QuestCard* card) {
        // A claimed quest counts too, so a chain stays active between handing in one quest and
        // starting the next.
        return card->CurrentStatus == Active || card->CurrentStatus == Inactive;
    });
}

bool QuestCardGroup::IsFirstQuestLevelRequirementMet() const {
    return FirstQuest() && IsPlayerLevelMet(FirstQuest()->minLevelRequirement);
}

bool QuestCardGroup::IsFirstQuestAvailable() const {
    const QuestNPC* first = FirstQuest();
    return first && first->showQuestOnQuestLog && first->IsLaundryRankRequirementMet() &&
           first->IsPlatformAvailable() && first->IsQuestsNeededCompleted();
}

bool QuestCardGroup::IsCurrentTier() const { return header->laundryLevel == LaundryTierSystem::Instance()->CurrRank(); }

bool QuestCardGroup::IsTierCompleted() const {
    // With a current rank of 3, the group of rank 2 is completed, that of rank 3 is current, and
    // that of rank 4 is neither.
    return header->laundryLevel < LaundryTierSystem::Instance()->CurrRank();
}

const QuestNPC* QuestCardGroup::FirstQuest() const {
    // Null for a group without cards and for a rank, whose cards have no quest, so the checks on
    // the first quest answer false there.
    return questCardsList.empty() ? nullptr : questCardsList.front()->Quest();
}

} // namespace quellora
