/*
 * Plays the phone's challenge and code apps by key presses and clicks, then checks the money, rank
 * and stock that the managers behind them hold. What would take long play, such as XP, challenge
 * progress or a full bag, is set directly on the managers, and the claim itself goes through the
 * screen. The phone is raised by one key press at the start of a visit; later moves between apps
 * go back to the icons and click another one. A refused claim has to leave the reward in place, so
 * several tests refuse first, remove the obstacle and claim again.
 */
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/codes/redeem_code_script.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_text.h"
#include "support/rewards_test.h"

#include <set>

namespace quellora {
namespace {

class JourneyPhoneRewards : public RewardsTest {
protected:
    // Meant for a phone that is down: the same key puts a raised phone away, so a second call
    // without lowering it would find no icon to click.
    void OpenApp(std::string_view icon) {
        player.Press(Key::Tab);
        player.Click(icon);
    }

    void Redeem(std::string_view code) {
        player.Click("Code Field");
        player.Type(code);
        player.Click("Redeem");
    }

    // Closing the card is not enough for a further attempt. The app is left and entered again by
    // its icon, so the next Redeem begins in a newly opened app.
    void ExpectRefusal(std::string_view code, std::string_view reason) {
        Redeem(code);
        player.WaitFor(reason);
        player.Click("Refusal OK");
        player.Click("Phone Back");
        player.Click("Codes Icon");
    }
};

TEST_F(JourneyPhoneRewards, TheNextRankIsClaimedInTheApp) {
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    // The bar has to be filled before the challenges, because progress that arrives while it is
    // not full is not counted and the claim would then be refused.
    ranks.AddXP(ranks.XpRequired());
    ranks.AddAllChallengesProgress(1000);
    OpenApp("Challenges Icon");
    player.Click("Rank Button");
    player.Click("Claim");
    player.WaitFor("Your shop ranked up!");
    player.Click("Rank Up OK");
    EXPECT_EQ(ranks.CurrRank(), 2);
}

TEST_F(JourneyPhoneRewards, TheConfirmKeyClosesTheAppsCardsAsEveryOther) {
    // Waits until the button is active and then one second more before the key is pressed, so that
    // Enter meets a card that is ready for it. The second wait gives the card time to close before
    // the caller looks.
    const auto confirm = [&](std::string_view button) {
        player.WaitUntil([&] { return Find(button).IsActive(); }, button);
        player.Wait(1);
        player.Press(Key::Enter);
        player.Wait(1);
    };
    OpenApp("Codes Icon");
    Redeem("NOSUCHCODE");
    confirm("Refusal OK");
    EXPECT_FALSE(Find("Code Refused").IsActive());
    player.Click("Phone Back");

    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    ranks.AddXP(ranks.XpRequired());
    ranks.AddAllChallengesProgress(1000);
    player.Click("Challenges Icon");
    player.Click("Rank Button");
    player.Click("Claim");
    confirm("Rank Up OK");
    EXPECT_FALSE(Find("Rank Up OK").IsActive());
    EXPECT_EQ(ranks.CurrRank(), 2);
}

TEST_F(JourneyPhoneRewards, AQuestsItemWaitsInTheAppUntilTheBagHasRoom) {
    RewardData vase(RewardTypeEnum::Item, 1);
    vase.RewardID = "vase";
    // The reward list is replaced in the loaded asset, and this has to happen before the quest is
    // claimed below, so that the vase is what waits in the app.
    LoadAsset<QuestNPCHolder>("story/neighbours/quests#sari")->questNPCs.front().rewardsMobile = {vase};
    FillBag();
    QuestManager::Instance()->ClaimCompletedQuest("friend-sari-1");
    player.Wait(5);

    OpenApp("Challenges Icon");
    player.Click("Quests Button");
    player.Click("Claim");
    // A refusal must neither show the card nor use up the reward: the stock stays at 0, and the
    // same button pays out once a slot has been added.
    player.WaitFor("full");
    EXPECT_FALSE(Find("Reward Card").IsActive());
    EXPECT_EQ(InventoryManager::Instance()->GetItemStock("vase"), 0);

    InventoryManager::Instance()->AddSlotAmount(1);
    player.Click("Claim");
    player.WaitFor(vase.nameFinal());
    EXPECT_EQ(InventoryManager::Instance()->GetItemStock("vase"), 1);
}

TEST_F(JourneyPhoneRewards, TasksDrawnAfterTheAppWasFirstOpenedCanBeClaimed) {
    OpenApp("Challenges Icon");
    player.WaitFor("Shop rank");
    EXPECT_FALSE(player.Sees("Daily tasks"));
    player.Click("Phone Back");

    SetDay(10);
    DailyChallengeManager& daily = *DailyChallengeManager::Instance();
    daily.NextDay();
    // Taken as a copy, so that the reward can still be compared after the claim, whatever that
    // does to the list. Adding the full maxProg completes the task in one step.
    const DailyChallengeInProgressClass last = daily.activeChallengesList.back();
    daily.AddChallengeProgress(last.objective, last.maxProg);
    player.Click("Challenges Icon");
    player.Click("Daily Button");
    player.Click("Claim Task");
    WatchAdvert();
    EXPECT_EQ(Money(), last.reward);
    EXPECT_FALSE(player.Sees("Watch and claim"));
}

TEST_F(JourneyPhoneRewards, ACodeFromASignPaysOnceAndLosesNoItem) {
    // The code is read off the sign in the scene, so the test holds for whatever code the sign
    // carries.
    const std::string code = Find("Park Code Sign").FindChild("Code")->Get<Label>()->Text();
    FillBag();
    OpenApp("Codes Icon");
    ExpectRefusal("park-sign", "does not exist");
    ExpectRefusal(code, "Make room");
    EXPECT_EQ(Money(), 0);

    // The refusal for lack of room must not have spent the code: with one slot more the same code
    // pays 60, and after the scene has started again it counts as used.
    InventoryManager::Instance()->AddSlotAmount(1);
    Redeem(code);
    EXPECT_EQ(Money(), 60);

    StartInMainScene();
    player.Wait(0.5f);
    OpenApp("Codes Icon");
    ExpectRefusal(code, "already");
    EXPECT_EQ(Money(), 60);
}

TEST_F(JourneyPhoneRewards, EntriesWithEqualSettingsGetDifferentCodes) {
    RedeemCodeScript& codes = *RedeemCodeScript::Existing();
    CouponCodeRewards oneDigit;
    oneDigit.isRedeemCodeRandomized = oneDigit.randomIncludeNumber = true;
    oneDigit.randomIncludeUpperCase = false;
    oneDigit.randomCodeLength = 1;
    // Nine codes of one digit leave almost no room for luck: independent draws would all differ in
    // fewer than one run in 200. The set drops equal codes, so a size of 9 means that no two
    // entries share one.
    codes.rewards.assign(9, oneDigit);
    codes.Load({});

    std::set<std::string> drawn;
    for (const RandomizedRedeemCodeSaveData& saved : codes.Save()) drawn.insert(saved.randomizedRedeemCode);
    EXPECT_EQ(drawn.size(), 9u);
}

} // namespace
} // namespace quellora
