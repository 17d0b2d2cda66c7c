/*
 * Reads the journal as the player sees it and compares it with the state of quests and ranks. Each
 * test starts the main scene itself, changes progress through the managers and opens the journal
 * or the phone by key to look at cards, texts and marks. The quest and rank managers are shared,
 * so the order of starting, claiming and looking decides what a card shows.
 */
#include "engine/ui/image.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/offline_data_manager.h"
#include "game/story/journal/quest_card.h"
#include "game/story/journal/quest_chain_card.h"
#include "game/story/quests/quest_manager.h"
#include "game/story/quests/story_text_colors.h"
#include "game/ui/map/map_screen_script.h"
#include "support/game_test.h"

namespace quellora {
namespace {

class JourneyJournal : public GameTest {
protected:
    using Cards = std::vector<std::pair<std::string, QuestCardStatus>>;

    // Keeps the order in which the cards stand, so a comparison checks the sorting as well as the
    // statuses.
    static Cards FriendCards() {
        Cards shown;
        for (const QuestCard* card : Find("Friendships").GetAllInChildren<QuestCard>()) {
            shown.emplace_back(card->questID, card->CurrentStatus);
        }
        return shown;
    }
    // Waits half a second after the key, for the screen to open or close before the next click or
    // check.
    void Press(Control button) {
        player.Press(button);
        player.Wait(0.5f);
    }
};

TEST_F(JourneyJournal, FollowsAFriendshipAndTracksIt) {
    using enum QuestCardStatus;
    StartInMainScene();
    QuestManager& quests = *QuestManager::Instance();
    Press(Key::J);
    player.Click("Friends Tab");
    EXPECT_EQ(FriendCards(), (Cards{{"friend-sari-1", Upcoming}}));
    EXPECT_TRUE(player.Sees("Maximum health +10"));
    const std::string& objective = Find("Friendships").FindDescendant("Objective")->Get<LanguageText>()->Text();
    // The colour tag has to stand directly before the item's name, so the text is searched for
    // both as one piece.
    EXPECT_NE(objective.find(StoryTextColors::Tag(quests.questHUDColors.item) + "Potted Plant"), std::string::npos)
        << "a card names the items in the tracker's colour";

    player.Click("Track");
    player.Click("Show the way");
    player.Wait(0.5f);
    Press(Key::Escape);
    EXPECT_TRUE(player.Sees("two of these: Potted Plant"));
    EXPECT_FALSE(player.Sees("0/2")) << "no count before the quest starts";
    EXPECT_TRUE(Find("Tracked Quest").FindDescendant("Slot 1")->IsActive()) << "but its icon";
    quests.StartQuest("friend-sari-1");
    quests.AddQuestProgress("friend-sari-1", 1);
    player.WaitFor("1/2");

    // The claim comes first and the chain is marked after it. The next quest then leads the list
    // as upcoming, while the claimed one moves below it as inactive.
    quests.ClaimCompletedQuest("friend-sari-1");
    quests.MarkQuestChain("friend-sari");
    Press(Key::J);
    EXPECT_EQ(FriendCards(), (Cards{{"friend-sari-2", Upcoming}, {"friend-sari-1", Inactive}}));
    EXPECT_FLOAT_EQ(Find("Friendship").FindChild("Fill")->Get<Image>()->FillAmount(), 0.25f);

    // Tracking has outlasted the claim and has to be ended by hand.
    player.Click("Stop tracking");
    Press(Key::Escape);
    EXPECT_FALSE(Find("Tracked Quest").IsActive());
}

TEST_F(JourneyJournal, TextsMadeOfOtherTextsFollowTheLanguageAtOnce) {
    StartInMainScene();
    MapScreenScript::Instance()->SetMapMarkerForDailyChallenge();
    player.WaitFor("New tasks in 0 min");
    Press(Key::J);
    player.Click("Friends Tab");
    EXPECT_TRUE(player.Sees("two of these: Potted Plant"));

    // Nothing waits between the switch and the first check, as the open journal must follow at
    // once. The map marker's text is read after the journal is closed.
    OfflineDataManager::Instance()->SetLanguageUsed(Language::Indonesia);
    EXPECT_TRUE(player.Sees("Bawakan dua Tanaman Pot untuk"));
    Press(Key::Escape);
    EXPECT_TRUE(player.Sees("Tugas baru dalam 0 menit"));
}

TEST_F(JourneyJournal, ListsAChainAsUpcomingActiveAndFinished) {
    using enum QuestCardStatus;
    StartInMainScene();
    QuestManager& quests = *QuestManager::Instance();
    const std::array steps{"tutorial-pc-1", "tutorial-pc-2", "tutorial-pc-3"};
    // Opens the journal, finds the tutorial chain and returns the status of its first card,
    // whether "Track" is offered and whether the chain is marked completed. Everything is read
    // before Escape, and the journal is closed again so that the next call can open it with the
    // same key.
    const auto look = [&] {
        Press(Key::J);
        player.Click("Side Tab");
        // Other side stories stand in the same list.
        QuestChainCard* chain = nullptr;
        // A click on a chain lists its quests, and only then can the chain be told by the ID of
        // its first card. The search stops there, so the right chain stays open for the reads
        // below.
        for (QuestChainCard* each : Find("Side Quests").GetAllInChildren<QuestChainCard>()) {
            player.Click(*each->GetEntity());
            if (Find("Side Quests").GetInChildren<QuestCard>()->questID == steps[0]) chain = each;
            if (chain) break;
        }
        EXPECT_TRUE(chain);
        // Returns values that match none of the expected results, so a missing chain fails the
        // test instead of being dereferenced.
        if (!chain) return std::tuple(Invisible, false, false);
        const std::tuple seen(Find("Side Quests").GetInChildren<QuestCard>()->CurrentStatus, player.Sees("Track"),
                              chain->GetEntity()->FindDescendant("Completed")->IsActive());
        Press(Key::Escape);
        return seen;
    };
    // Puts all three steps back first, so the result doesn't depend on what the start of the game
    // did with them.
    for (const char* id : steps) quests.ResetQuestProgress(id);
    EXPECT_EQ(look(), std::tuple(Upcoming, true, false));
    quests.StartQuest(steps[0]);
    EXPECT_EQ(look(), std::tuple(Active, true, false));
    // Claims every step, also the two that were never started, as the completed mark is for the
    // chain and not for one quest.
    for (const char* id : steps) quests.ClaimCompletedQuest(id);
    EXPECT_EQ(look(), std::tuple(Inactive, false, true));
}

TEST_F(JourneyJournal, ARankCardNamesItsTargetAsANumberAndCountsTipsAsMoney) {
    StartInMainScene();
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    // Adds just the XP the current rank asks for, before any challenge progress is counted.
    ranks.AddXP(ranks.XpRequired());
    ranks.AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, 5.5f);
    ranks.AddChallengesProgress(LaundryTierObjTypeEnum::ServeLaundryCust, 2);
    player.Wait(0.5f);
    player.Press(Key::Tab);
    player.Click("Challenges Icon");
    player.Click("Rank Button");
    player.Click("Unfold");
    player.Wait(0.5f);
    // The same target is written in two ways: 20 in the sentence, but $20.00 in the count, where
    // 5.5 becomes $5.50. Customers are no money, so 2 of 5 stays "2/5".
    for (const char* text : {"Earn 20 in tips", "$5.50/$20.00", "Serve 5 customers at the counter", "2/5"})
        EXPECT_TRUE(player.Sees(text)) << text;
}

} // namespace
} // namespace quellora
