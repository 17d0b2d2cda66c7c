#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Image;
class Label;
class LanguageText;
struct AchievementData;

/// One achievement: its bar, and its first reward as a preview, a claim button or a tick.
class UIAchievementObjective final : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(const AchievementData& achievement, Color barColor);
    void RefreshObjective();
    void OnClaimClickButton();
    bool IsClaimed() const;
    /// Whether a card that ends with this row is listed.
    bool IsRevealed() const;

    Event<> OnClaimAchievement;

private:
    int Progress() const;

    Ref<Image> sliderFillImage;
    Ref<Label> sliderText;
    Ref<Entity> rewardButton;
    Ref<Entity> claimedButton;
    Ref<Entity> claimButton;
    std::vector<Ref<Image>> iconReward;
    std::vector<Ref<Label>> textReward;
    /// The manager's, which outlives the screen.
    const AchievementData* data = nullptr;
};

/// The achievements of one group.
class UIAchievementCard final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetUp(const std::vector<const AchievementData*>& achievements);
    void RefreshCard();
    bool IsComplete() const;
    bool IsRevealed() const { return objectiveList.back()->IsRevealed(); }

    Event<> onClaimed;

private:
    Ref<LanguageText> titleText;
    Ref<LanguageText> objectiveTitle;
    Ref<Entity> objectivePanel;
    Ref<UIAchievementObjective> objectiveTemplate;
    Ref<Entity> finishPanel;
    /// Of the bars, from the first row on.
    std::vector<Color> colorList;
    std::vector<Ref<UIAchievementObjective>> objectiveList;
};

} // namespace quellora
