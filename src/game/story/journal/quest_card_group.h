#pragma once

#include "game/story/journal/quest_card.h"

namespace quellora {

class QuestCardGroup;
class Rectangle;
struct LaundryTierContainer;

/// The screen that lists card groups, to which their buttons hand the player's requests. It outlives its groups.
class IQuestCardHost {
public:
    virtual ~IQuestCardHost() = default;

    virtual void TrackQuest(const QuestNPCHolder& holder) = 0;
    virtual void ClaimReward(const QuestNPCHolder& holder) = 0;
    virtual void TrackChallenge() = 0;
    virtual void ClaimRank() = 0;
    virtual void UntrackBtn() = 0;
};

/// Names a chain or a rank, folds its cards away, and offers tracking and claiming.
class QuestCardGroupHeader final : public Component {
public:
    void Describe(Fields& fields) override;

    void AssignCard(const QuestNPCHolder& holder, QuestCardGroup& group);
    void AssignCard(int level, const LaundryTierContainer* tier, QuestCardGroup& group);
    void RefreshHeader();
    void SetInactiveStatus();

    void OnClickTrackBtn();
    void OnClickUntrackBtn();
    void OnClickClaimRewardBtn();

    Ref<Entity> claimRewardBtn;
    /// Null for a rank.
    const QuestNPCHolder* questNpcHolder = nullptr;
    int laundryLevel = 0;
    /// Null for a chain and for the top rank.
    const LaundryTierContainer* laundryTier = nullptr;

private:
    struct Controls {
        bool canTrack = false;
        bool isTracked = false;
        bool canClaim = false;
        bool isClaimed = false;
    };

    void OnClickShowHideBtn();
    bool CanUnfold() const;
    void RefreshChain();
    void RefreshRank();
    void ShowTopRank();
    void Show(const Controls& controls);

    Ref<Image> npcIcon;
    Ref<LanguageText> questName;
    Ref<LanguageText> questDesc;
    Ref<Entity> inactivePanel;
    Ref<Entity> trackBtn;
    Ref<Entity> trackedIndicator;
    Ref<Entity> rewardClaimedIndicator;
    Ref<Entity> levelLockedPanel;
    Ref<LanguageText> levelLockedText;
    Ref<QuestCardGroup> questCardGroup;
    int minLevelRequirement = 0;
};

/// The cards of one quest chain or one shop rank under a header. It refreshes nothing by itself.
class QuestCardGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const QuestNPCHolder& holder, IQuestCardHost* app);
    /// The tier holds the challenges that lead from `level` to the next rank; the top rank has none.
    void Init(int level, const LaundryTierContainer* tier, IQuestCardHost* app);
    /// After Init: a numbered card for each quest or challenge.
    void AddCards(const QuestCard& cardTemplate);

    void SortCard();
    void SortChallengeCard();
    void ShowQuestCardPanel();
    void HideQuestCardPanel();
    void ToggleQuestCardPanel();

    // These two go by the statuses of the latest sort.
    bool IsQuestChainCompleted() const;
    bool IsQuestChainActive() const;
    bool IsFirstQuestLevelRequirementMet() const;
    bool IsFirstQuestAvailable() const;
    bool IsCurrentTier() const;
    bool IsTierCompleted() const;

    Ref<QuestCardGroupHeader> header;
    Ref<Entity> questCardPanel;
    std::vector<Ref<QuestCard>> questCardsList;
    IQuestCardHost* questJournal = nullptr;

private:
    const QuestNPC* FirstQuest() const;

    /// Runs down beside the cards as far as `lastCard`.
    Ref<Rectangle> line;
    Ref<QuestCard> lastCard;
};

} // namespace quellora
