#pragma once

#include "game/core/pooled_component.h"

namespace quellora {

class Image;
class Label;
class LanguageText;
class Rectangle;
enum class DailyChallengeObjEnum;
struct DailyChallengeInProgressClass;

/// One daily challenge in the phone's app.
class TaskCard final : public Component {
public:
    void Describe(Fields& fields) override;
    void AssignCard(const DailyChallengeInProgressClass& challenge);
    void OnClickClaimRewardBtn() { onClaim.Invoke(objective); }

    Event<DailyChallengeObjEnum> onClaim;

private:
    Ref<Image> objIcon;
    Ref<LanguageText> questName;
    Ref<Label> questProgress;
    Ref<Image> questProgressBar;
    Ref<Label> rewardText;
    Ref<Entity> completedPanel;
    Ref<Entity> claimRewardBtn;
    Ref<Entity> rewardClaimedIndicator;
    DailyChallengeObjEnum objective{};
};

/// Says when the daily challenges change, and offers to track them.
class TaskCardGroupHeader final : public Component {
public:
    void Describe(Fields& fields) override;
    void RefreshHeader();

private:
    Ref<LanguageText> questDesc;
    Ref<Entity> trackBtn;
    Ref<Entity> trackedIndicator;
    Ref<Entity> completeIndicator;
};

/// The daily challenges under their header.
class TaskCardGroup final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Shows exactly one card for each active challenge.
    void SortCard();

    Event<DailyChallengeObjEnum> onClaim;

private:
    void SetLine();

    Ref<TaskCardGroupHeader> header;
    Ref<Entity> questCardPanel;
    Ref<TaskCard> dailyChallengeCardTemplate;
    /// Runs down beside the cards as far as the last.
    Ref<Rectangle> line;
    PooledComponent<TaskCard> questCardsList;
};

} // namespace quellora
