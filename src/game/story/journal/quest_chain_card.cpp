/*
 * Fills a card from one quest chain and keeps it in step with the player's progress. Init stores
 * the addresses of the chain and the owning panel, and every later call reads them, so it has to
 * come first. A click hands the chain to the panel, whose SelectQuestChain in turn tells its cards
 * which chain is selected. The relationship card adds a bar on top of the same refresh.
 */
#include "game/story/journal/quest_chain_card.h"

#include "engine/ui/image.h"
#include "game/story/journal/quest_display.h"
#include "game/story/journal/quest_journal_panel.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(QuestChainCard);
REGISTER_COMPONENT(RelationshipQuestChainCard);

void QuestChainCard::Describe(Fields& fields) {
    fields.Required("questChainIcon", questChainIcon);
    fields.Required("questChainName", questChainName);
    fields.Required("iconNamePanel", iconNamePanel);
    fields.Required("selectedIndicator", selectedIndicator);
    fields.Required("levelLockedPanel", levelLockedPanel);
    fields.Required("levelLockedText", levelLockedText);
    fields.Required("chainCompletedPanel", chainCompletedPanel);
    fields.Operation("OnBtnClicked", &QuestChainCard::OnBtnClicked);
}

void QuestChainCard::Init(const QuestNPCHolder& holder, QuestJournalMainSideQuestPanel& owner) {
    questNpcHolder = &holder;
    panel = &owner;
    // A chain without an icon hides the image, and SetSprite is skipped for it.
    questChainIcon->SetActive(static_cast<bool>(holder.questChainIcon));
    if (holder.questChainIcon) questChainIcon->SetSprite(holder.questChainIcon);
    questChainName->SetStringID(holder.questChainStringID);
    RefreshCard();
}

void QuestChainCard::RefreshCard() {
    // The first quest's level stands for the whole chain; front() needs a chain with at least one
    // quest.
    const int minLevel = questNpcHolder->questNPCs.front().minLevelRequirement;
    // The lock cover and the icon with the name exclude each other: if the first quest needs level
    // 5 and the player is below it, ShowLevelLock shows the cover and returns true, which hides
    // iconNamePanel.
    iconNamePanel->SetActive(!ShowLevelLock(*levelLockedPanel, *levelLockedText, minLevel));
    chainCompletedPanel->SetActive(IsQuestChainCompleted());
}

void QuestChainCard::OnBtnClicked() { panel->SelectQuestChain(*questNpcHolder); }

void QuestChainCard::SetSelectedIndicator(const QuestNPCHolder* selectedHolder) {
    // Compares addresses, not contents, so the caller must pass the very holder given to Init.
    selectedIndicator->SetActive(selectedHolder == questNpcHolder);
}

bool QuestChainCard::IsFirstQuestLevelRequirementMet() const {
    return IsPlayerLevelMet(questNpcHolder->questNPCs.front().minLevelRequirement);
}

bool QuestChainCard::IsQuestChainCompleted() const { return questNpcHolder->IsQuestChainCompleted(); }

bool QuestChainCard::IsQuestChainActive() const { return questNpcHolder->IsQuestChainStarted(); }

bool QuestChainCard::IsFirstQuestAvailable() const { return questNpcHolder->IsFirstQuestAvailable(); }

void RelationshipQuestChainCard::Describe(Fields& fields) {
    QuestChainCard::Describe(fields);
    fields.Required("friendshipBar", friendshipBar);
}

void RelationshipQuestChainCard::RefreshCard() {
    QuestChainCard::RefreshCard();
    friendshipBar->SetFillAmount(questNpcHolder->GetChainCompletionPercentage());
}

} // namespace quellora
