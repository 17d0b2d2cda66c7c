#pragma once

#include "engine/scene/component.h"

namespace quellora {

class LanguageText;
class QuestCard;
class QuestChainCard;
class QuestNPCHolder;
class ScrollView;

/// One tab of the journal: its chains on the left, and the quests of the selected one on the right.
class QuestJournalMainSideQuestPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const std::vector<const QuestNPCHolder*>& chains);
    /// Active chains, then upcoming ones with the level-locked last, then completed ones.
    void RefreshAndSortCards();
    /// Keeps an earlier selection unless forced.
    void ChangedTabToThis(bool forceRefresh);
    virtual void SelectQuestChain(const QuestNPCHolder& holder);

protected:
    /// Null for none.
    virtual QuestChainCard* DefaultChain() const;

    std::vector<Ref<QuestChainCard>> completedCardGroups;

private:
    /// Offers the selected chain's current quest to the journal.
    void OnClickTrackBtn();

    Ref<QuestChainCard> chainCardTemplate;
    Ref<QuestCard> questCardTemplate;
    Ref<Entity> questChainParent;
    Ref<ScrollView> questChainScrollRect;
    /// Above the upcoming chains, and above the completed ones.
    std::vector<Ref<Entity>> questChainDivider;
    Ref<Entity> questCardParent;
    Ref<ScrollView> questCardScrollRect;
    /// The right side, and what stands in for it while no chain is selected.
    Ref<Entity> detailPanel;
    Ref<Entity> nothingSelectedHint;
    Ref<LanguageText> chainDescription;
    Ref<Entity> trackBtn;

    std::vector<Ref<QuestChainCard>> questChainCardsList;
    std::vector<Ref<QuestCard>> questCardsList;
    std::vector<Ref<QuestChainCard>> activeCardGroups;
    std::vector<Ref<QuestChainCard>> upcomingCardGroups;
    const QuestNPCHolder* selectedChain = nullptr;
};

} // namespace quellora
