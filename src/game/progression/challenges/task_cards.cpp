/*
 * Shows the daily challenges as a group of cards under a header. SortCard is the way in: it
 * refreshes the header, fills one pooled card for each active challenge and then fits the line
 * beside them. The data is read from DailyChallengeManager and nothing here changes it. A click on
 * a card travels the other way, from the card's onClaim to the group's, and paying is left to
 * whoever listens there.
 */
#include "game/progression/challenges/task_cards.h"

#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/map/map_screen_script.h"

namespace quellora {

REGISTER_COMPONENT(TaskCard);
REGISTER_COMPONENT(TaskCardGroupHeader);
REGISTER_COMPONENT(TaskCardGroup);

void TaskCard::Describe(Fields& fields) {
    fields.Required("objIcon", objIcon);
    fields.Required("questName", questName);
    fields.Required("questProgress", questProgress);
    fields.Required("questProgressBar", questProgressBar);
    fields.Required("rewardText", rewardText);
    fields.Required("completedPanel", completedPanel);
    fields.Required("claimRewardBtn", claimRewardBtn);
    fields.Required("rewardClaimedIndicator", rewardClaimedIndicator);
    fields.Operation("OnClickClaimRewardBtn", &TaskCard::OnClickClaimRewardBtn);
}

// The objective is kept because a later click reports it through onClaim. The other values are
// copied into the widgets, so a card goes stale until it is assigned again.
void TaskCard::AssignCard(const DailyChallengeInProgressClass& challenge) {
    objective = challenge.objective;
    objIcon->SetSprite(DailyChallengeManager::Instance()->GetObjIcon(objective));
    questName->SetStringIDText(challenge.DescriptionID(), {{"{value}", std::to_string(challenge.maxProg)}});
    questProgress->SetText(fmt::format("{}/{}", challenge.currProg, challenge.maxProg));
    // The divisor is at least 1, so a target of 0 gives an empty bar and no division by zero.
    // Progress 3 of 12 fills 0.25.
    questProgressBar->SetFillAmount(static_cast<float>(challenge.currProg) /
                                    static_cast<float>(std::max(challenge.maxProg, 1)));
    rewardText->SetText(TextFormat::CurrencyMoney(static_cast<float>(challenge.reward)));
    completedPanel->SetActive(challenge.IsComplete());
    // The button and the claimed mark exclude each other. Completion plays no part in that and
    // switches only completedPanel.
    claimRewardBtn->SetActive(!challenge.isClaimed);
    rewardClaimedIndicator->SetActive(challenge.isClaimed);
}

void TaskCardGroupHeader::Describe(Fields& fields) {
    fields.Required("questDesc", questDesc);
    fields.Required("trackBtn", trackBtn);
    fields.Required("trackedIndicator", trackedIndicator);
    fields.Required("completeIndicator", completeIndicator);
}

void TaskCardGroupHeader::RefreshHeader() {
    const DailyChallengeManager& daily = *DailyChallengeManager::Instance();
    questDesc->SetStringIDText("daily-challenge-time-left", daily.TimeLeftUntilReset("{value}"));
    const bool isComplete = daily.IsAllDailyChallengesCompleted();
    const bool isTracked =
        OfflineDataManager::Instance()->slot.playerMarkedQuestID == MapScreenScript::kDailyChallengeID;
    // Exactly one of these three is active. Completion wins over tracking, so a finished set shows
    // neither the button nor the tracked mark.
    completeIndicator->SetActive(isComplete);
    trackedIndicator->SetActive(!isComplete && isTracked);
    trackBtn->SetActive(!isComplete && !isTracked);
}

void TaskCardGroup::Describe(Fields& fields) {
    fields.Required("header", header);
    fields.Required("questCardPanel", questCardPanel);
    fields.Required("dailyChallengeCardTemplate", dailyChallengeCardTemplate);
    fields.Required("line", line);
}

void TaskCardGroup::SortCard() {
    header->RefreshHeader();
    const auto& challenges = DailyChallengeManager::Instance()->activeChallengesList;
    const auto fill = [&challenges](int i, TaskCard& card) {
        card.AssignCard(challenges[i]);
        card.SetActive(true);
    };
    const auto listen = [this](TaskCard& card) {
        card.onClaim.Add(this, [this](DailyChallengeObjEnum objective) { onClaim.Invoke(objective); });
    };
    questCardsList.InitializePooledMono(static_cast<int>(challenges.size()), dailyChallengeCardTemplate, questCardPanel,
                                        fill, {}, listen);
    // A group that is sorted while inactive keeps the line's old height until SortCard runs again
    // with the group active.
    if (entity->IsActive()) SetLine();
}

void TaskCardGroup::SetLine() {
    // The cards have just changed, so the layout is brought up to date before their positions are
    // read.
    Rectangle::Of(this).Relayout();
    // Both heights are taken in the group's own space, the one frame in which they can be
    // subtracted. A line at -40 and a last card at -340 give a height of 300.
    const auto heightOf = [this](const Component* part) { return entity->InverseTransformPoint(part->Position()).y; };
    const TaskCard* lastCard = questCardsList[questCardsList.Count() - 1];
    line->SetHeight(lastCard ? std::abs(heightOf(line) - heightOf(lastCard)) : 0);
}

} // namespace quellora
