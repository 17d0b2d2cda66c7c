/*
 * Builds a card for each achievement group from the manager's list and shows how many groups are
 * finished. The cards are made by the first opening that finds none, and later openings only
 * refresh them. The eye button flips visibleAll, and RefreshVisibility combines it with each
 * card's own state to decide what is active. A claim on a card comes back through onClaimed.
 */
#include "game/core/collections.h"
#include "game/progression/achievements/achievement_cards.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

/// The achievements, a card for each group.
class UIAchievementScript final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;

    /// Hides or shows the cards that have nothing left to claim.
    void OnEyeClickButton();

private:
    void BuildCards();
    void RefreshVisibility();
    void RefreshCounter();

    Ref<UIAchievementCard> cardTemplate;
    Ref<Entity> spawnParent;
    Ref<Entity> eyeOpen;
    Ref<Entity> eyeClose;
    Ref<Label> achievementText;
    std::vector<Ref<UIAchievementCard>> cardList;
    bool visibleAll = true;
};

REGISTER_COMPONENT(UIAchievementScript);

void UIAchievementScript::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("cardTemplate", cardTemplate);
    fields.Required("spawnParent", spawnParent);
    fields.Required("eyeOpen", eyeOpen);
    fields.Required("eyeClose", eyeClose);
    fields.Required("achievementText", achievementText);
    fields.Operation("OnEyeClickButton", &UIAchievementScript::OnEyeClickButton);
}

void UIAchievementScript::OpenMenu() {
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    if (cardList.empty()) BuildCards();
    UIScreen::OpenMenu();
    // The cards are kept between openings, so each is refreshed before its state is read for the
    // visibility and the counter.
    for (UIAchievementCard* card : cardList) card->RefreshCard();
    RefreshVisibility();
    RefreshCounter();
}

void UIAchievementScript::OnEyeClickButton() {
    visibleAll = !visibleAll;
    RefreshVisibility();
}

void UIAchievementScript::BuildCards() {
    // The map sorts by the group's enum value, so this list keeps the order in which the groups
    // first appear. Achievements of groups B, A, B give a card for B with two entries, then one
    // for A.
    std::vector<AchievementGroup> order;
    std::map<AchievementGroup, std::vector<const AchievementData*>> groups;
    for (const AchievementData& achievement : AchievementManager::Instance()->Achievements()) {
        AddOnce(order, achievement.group);
        // These point into the manager's own list, so it must not grow or be replaced while they
        // are in use.
        groups[achievement.group].push_back(&achievement);
    }
    for (const AchievementGroup group : order) {
        UIAchievementCard* card = Instantiate(cardTemplate, spawnParent.Get());
        card->SetUp(groups[group]);
        // Only the counter follows a claim. Which cards are hidden is worked out again at the next
        // toggle or opening.
        card->onClaimed.Add(this, &UIAchievementScript::RefreshCounter);
        cardList.emplace_back(card);
    }
}

void UIAchievementScript::RefreshVisibility() {
    eyeOpen->SetActive(visibleAll);
    eyeClose->SetActive(!visibleAll);
    // An unrevealed card stays hidden whichever way the eye is set. A complete one shows only
    // while visibleAll is true.
    for (UIAchievementCard* card : cardList) card->SetActive(card->IsRevealed() && (visibleAll || !card->IsComplete()));
}

void UIAchievementScript::RefreshCounter() {
    const auto total = std::ranges::count_if(cardList, [](const auto& card) { return card->IsRevealed(); });
    const int completed = AchievementManager::Instance()->GetAchievementGroupCompletedAmount();
    achievementText->SetText(fmt::format("{} / {}", completed, total));
}

} // namespace quellora
