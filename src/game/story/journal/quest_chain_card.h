/*
 * Declares the card for a chain in the journal's list and its variant with a friendship bar, both
 * driven by the panel that creates them.
 */
#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Image;
class LanguageText;
class QuestJournalMainSideQuestPanel;
class QuestNPCHolder;

/// One chain in the journal's list.
class QuestChainCard : public Component {
public:
    void Describe(Fields& fields) override;

    // Only the holder's address is kept, so the holder must outlive the card.
    void Init(const QuestNPCHolder& holder, QuestJournalMainSideQuestPanel& owner);
    // Virtual because Init calls it too, which fills the friendship bar of a relationship card
    // from the start.
    virtual void RefreshCard();
    void OnBtnClicked();
    void SetSelectedIndicator(const QuestNPCHolder* selectedHolder);

    bool IsFirstQuestLevelRequirementMet() const;
    bool IsQuestChainCompleted() const;
    /// Also true once it is completed.
    bool IsQuestChainActive() const;
    bool IsFirstQuestAvailable() const;

protected:
    // Null until Init; the methods read it without a test.
    const QuestNPCHolder* questNpcHolder = nullptr;

private:
    Ref<Image> questChainIcon;
    Ref<LanguageText> questChainName;
    Ref<Entity> iconNamePanel;
    Ref<Entity> selectedIndicator;
    Ref<Entity> levelLockedPanel;
    Ref<LanguageText> levelLockedText;
    Ref<Entity> chainCompletedPanel;
    Ref<QuestJournalMainSideQuestPanel> panel;
};

/// A neighbour, with how far the friendship has come.
class RelationshipQuestChainCard final : public QuestChainCard {
public:
    void Describe(Fields& fields) override;

    void RefreshCard() override;

private:
    Ref<Image> friendshipBar;
};

} // namespace quellora
