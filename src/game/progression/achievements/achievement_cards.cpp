/*
 * Shows a group of achievements as a card with one row each. `SetUp` has to come first, since it
 * creates the rows and gives each its data; `RefreshCard` then fills them from the manager's
 * records. A successful claim travels from the row's event to the card, which refreshes all its
 * rows and then raises its own event.
 */
#include "game/progression/achievements/achievement_cards.h"

#include "engine/ui/image.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(UIAchievementObjective);
REGISTER_COMPONENT(UIAchievementCard);

void UIAchievementObjective::Describe(Fields& fields) {
    fields.Required("sliderFillImage", sliderFillImage);
    fields.Required("sliderText", sliderText);
    fields.Required("rewardButton", rewardButton);
    fields.Required("claimedButton", claimedButton);
    fields.Required("claimButton", claimButton);
    fields.Required("iconReward", iconReward);
    fields.Required("textReward", textReward);
    fields.Operation("OnClaimClickButton", &UIAchievementObjective::OnClaimClickButton);
}

// Only stores the data and colours the bar; the texts and buttons wait for `RefreshObjective`.
void UIAchievementObjective::Set(const AchievementData& achievement, Color barColor) {
    data = &achievement;
    sliderFillImage->SetColor(barColor);
}

void UIAchievementObjective::RefreshObjective() {
    // `at` throws on an empty list, so an achievement needs at least one reward. Further rewards
    // are not previewed, but a claim pays them too.
    const RewardData& reward = data->rewards.at(0);
    for (Image* icon : iconReward) icon->SetSprite(reward.spriteImg());
    for (Label* text : textReward) text->SetText(reward.nameFinal());

    const bool isReached = Progress() >= data->achievementMax;
    const int target = data->hideProgress ? 1 : data->achievementMax;
    // Progress can overshoot, so a reached row shows the target itself: with a maximum of 10,
    // progress 12 reads 10/10 and progress 4 reads 4/10, a fill of 0.4.
    const int shown = isReached ? target : data->hideProgress ? 0 : Progress();
    sliderFillImage->SetFillAmount(static_cast<float>(shown) / static_cast<float>(target));
    sliderText->SetText(fmt::format("{0}/{1}", shown, target));

    // Exactly one of the three is active. The claimed mark is tested first, so it wins even if the
    // progress was reset afterwards.
    claimedButton->SetActive(IsClaimed());
    claimButton->SetActive(!IsClaimed() && isReached);
    rewardButton->SetActive(!IsClaimed() && !isReached);
}

void UIAchievementObjective::OnClaimClickButton() {
    // A refused claim raises nothing, and the row stays as it was.
    if (AchievementManager::Instance()->Claim(*data)) OnClaimAchievement.Invoke();
}

int UIAchievementObjective::Progress() const {
    return AchievementManager::Instance()->GetCurrAchievementProgress(data->Key());
}

bool UIAchievementObjective::IsClaimed() const {
    const SaveAchievementData* record = AchievementManager::Instance()->GetSaveData(data->Key());
    return record && record->claimed;
}

bool UIAchievementObjective::IsRevealed() const {
    return !data->isHidden || (data->showHiddenWhenComplete && Progress() >= data->achievementMax);
}

void UIAchievementCard::Describe(Fields& fields) {
    fields.Required("titleText", titleText);
    fields.Required("objectiveTitle", objectiveTitle);
    fields.Required("objectivePanel", objectivePanel);
    fields.Required("objectiveTemplate", objectiveTemplate);
    fields.Required("finishPanel", finishPanel);
    fields.Required("colorList", colorList);
}

void UIAchievementCard::SetUp(const std::vector<const AchievementData*>& achievements) {
    titleText->SetStringID(achievements.front()->Key());
    objectiveTitle->SetStringID(achievements.front()->AchievementDescriptionID);
    for (const AchievementData* achievement : achievements) {
        UIAchievementObjective* row = Instantiate(objectiveTemplate, objectivePanel.Get());
        // The row joins the list only below, so the size is its own index. With three colours the
        // fourth row gets 3 % 3 = 0, the first colour again. `colorList` must not be empty.
        row->Set(*achievement, colorList[objectiveList.size() % colorList.size()]);
        row->OnClaimAchievement.Add(this, [this] {
            // Refreshed first, so that listeners of `onClaimed` find the finish panel up to date.
            RefreshCard();
            onClaimed.Invoke();
        });
        objectiveList.emplace_back(row);
    }
}

void UIAchievementCard::RefreshCard() {
    for (UIAchievementObjective* row : objectiveList) row->RefreshObjective();
    finishPanel->SetActive(IsComplete());
}

bool UIAchievementCard::IsComplete() const {
    return std::ranges::all_of(objectiveList, [](const auto& row) { return row->IsClaimed(); });
}

} // namespace quellora
