#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Image;
class Label;
class LanguageText;
class QuestNPCHolder;
struct LaundryTierChallengeContainer;
struct QuestData;
struct QuestNPC;

enum class QuestCardStatus {
    Active,
    /// Next to do, but not started.
    Upcoming,
    /// Claimed.
    Inactive,
    Invisible,
};

/// One quest of a chain, or one challenge of a shop rank, in a list.
class QuestCard final : public Component {
public:
    static constexpr int kNoNumber = -1;

    /// A card for each quest of the chain, in its order.
    static std::vector<Ref<QuestCard>> CreateForChain(const QuestNPCHolder& chain, const QuestCard& cardTemplate,
                                                      Entity* parent, bool isNumbered);
    /// Gives each card of a chain its status. Answers those that are upcoming because the quest before is claimed.
    static std::vector<QuestCard*> UpdateChainStatuses(const std::vector<Ref<QuestCard>>& cards);

    void Describe(Fields& fields) override;

    /// The texts are written by the first status update.
    void AssignCard(const QuestNPC& quest, const QuestData& questData, int number);
    void UpdateStatus(QuestCardStatus newStatus);
    void UpdateProgress();

    /// The challenge leads from `rank` to the next, and must outlive the card.
    void AssignCard(int rank, const LaundryTierChallengeContainer& challenge, int number);
    void UpdateStatusRank();
    void UpdateProgressRank();

    bool HideOnQuestLog() const { return hideOnQuestLog; }
    /// Null on a challenge's card.
    const QuestNPC* Quest() const { return questNPC; }

    std::string questID;
    QuestCardStatus CurrentStatus = QuestCardStatus::Invisible;
    bool firstQuestLine = false;

private:
    QuestCardStatus OwnStatus() const;
    void ShowNumber(int number);
    void ShowTexts();
    void ShowUpcoming();
    void SetDimmed(bool isDimmed);
    void SetCountShown(bool isShown);

    Ref<Image> npcIcon;
    Ref<LanguageText> questName;
    Ref<LanguageText> questDescription;
    std::vector<Ref<Image>> objectiveImages;
    Ref<Label> questProgress;
    Ref<Image> questProgressBar;
    /// Holds the count and the bar.
    Ref<Entity> progressPanel;
    Ref<Entity> inactivePanel;
    Ref<Label> questNum;
    Ref<Entity> questNumInactivePanel;
    Ref<Entity> levelLockedPanel;
    Ref<LanguageText> levelLockedText;

    bool hideOnQuestLog = false;
    const QuestNPC* questNPC = nullptr;
    int laundryRank = 0;
    const LaundryTierChallengeContainer* laundryChallenge = nullptr;
};

} // namespace quellora
