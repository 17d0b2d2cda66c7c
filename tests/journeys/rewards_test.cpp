#include "support/rewards_test.h"
#include "support/by_hand.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/platform/game_services.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/tools/tool_targets.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using enum LaundryStatTypeEnum;

class JourneyReport : public RewardsTest {
protected:
    void EndDayAt(float hour) {
        Stats().AddTotalAndDailyStat(MoneyGained, 200);
        Stats().AddTotalAndDailyStat(TipGained, 50);
        Stats().AddTotalAndDailyStat(ShoeMoneyGained, 50);
        DayNightManager::Instance()->timeOfDay = hour;
        player.Wait(0.2f);
        Shop().SetShiftState(LaundryShiftStateEnum::Finished);
        Use("Report Ledger");
    }
};

TEST_F(JourneyReport, PaysItsBonusOnceAndEndsTheDay) {
    Use("Report Ledger");
    player.WaitFor("Earned today");
    EXPECT_FALSE(player.Sees("Next day"));
    player.Press(Key::Escape);

    // Rank 3 adds 0.14 of every figure as it was counted. The shoes have their line but are not in the profit.
    LaundryTierSystem::Instance()->Load(2, 0, {});
    EndDayAt(22);
    player.WaitFor("$250.00");
    EXPECT_TRUE(player.Sees("$200.00"));
    EXPECT_TRUE(player.Sees("$50.00"));
    player.Click("Advert bonus");
    WatchAdvert();
    EXPECT_FLOAT_EQ(Money(), 42);
    for (const char* figure : {"$228.00", "$57.00", "$285.00"}) EXPECT_TRUE(player.Sees(figure)) << figure;
    EXPECT_FALSE(player.Sees("Advert bonus"));

    const int day = Stats().CurrentDay();
    player.Click("Next day");
    player.WaitUntil([&] { return Stats().CurrentDay() == day + 1; }, "the morning");
    EXPECT_FALSE(Slot().hasWatchedAdDailyReport);
}

TEST_F(JourneyReport, TheTenthMorningBringsTasksAndTakesOverdueBills) {
    SetDay(4);
    LaundryBillsSystem::Instance()->DailyCheckAndAddBill();
    SetDay(9);
    EndDayAt(22);
    player.Click("Next day");
    player.WaitFor("New bills");
    player.Wait(4);
    EXPECT_EQ(Money(), -10);

    ShopWork(player).ReadLessons();
    player.Press(Key::Tab);
    player.Click("Challenges Icon");
    player.WaitFor("Daily tasks");
    EXPECT_EQ(DailyChallengeManager::Instance()->activeChallengesList.size(), 3u);
    player.Click("Phone Back");
    player.Click("Chat Icon");
    player.Click("News Entry");
    EXPECT_EQ(Find("Day Divider").GetInChildren<Label>()->PlainText(), "Day 10");
}

TEST_F(JourneyReport, ADayChangeThatIsRefusedDoesNotRenewTheBonus) {
    EndDayAt(1);
    player.Click("Advert bonus");
    WatchAdvert();
    player.Click("Next day");
    Use("Report Ledger");
    player.WaitFor("Next day");
    EXPECT_FALSE(player.Sees("Advert bonus"));
}

class JourneyAdverts : public RewardsTest {
protected:
    static TovanelAdsManager& Ads() { return *TovanelAdsManager::Instance(); }
    static bool IsMusicPlaying() {
        return std::ranges::any_of(AudioManager::Instance()->AudioSourceBGMs(),
                                   [](const auto& source) { return source->IsPlaying(); });
    }

    void SetUp() override {
        game.showsInterstitials = true;
        RewardsTest::SetUp();
        player.Wait(2);
    }

    bool Shows(AdType type) {
        Ads().ShowInterstitial(type);
        const bool shows = Service<Adverts>().IsCardShowing();
        if (shows) CloseAdvertAfter(0.5f);
        return shows;
    }
};

TEST_F(JourneyAdverts, InterstitialsFollowTheRuleOfTheirKind) {
    Slot().genericSavedStringList.push_back("ads-notice-readed");
    EXPECT_TRUE(Shows(AdType::InterstitialNextDay));
    EXPECT_FALSE(Shows(AdType::InterstitialGeneral));
    for (int call = 1; call <= 8; ++call) EXPECT_EQ(Shows(AdType::InterstitialExitPC), call % 4 == 0) << call;

    ASSERT_TRUE(IsMusicPlaying());
    Service<Adverts>().interstitial.failDisplay = true;
    EXPECT_FALSE(Shows(AdType::InterstitialOpenShift));
    player.Wait(0.2f);
    EXPECT_TRUE(IsMusicPlaying());
}

TEST_F(JourneyAdverts, TheStandPaysOnlyForAnAdvertWatchedToItsEnd) {
    Use("Advert Screen");
    player.Click("Watch");
    EXPECT_FALSE(IsMusicPlaying());
    CloseAdvertAfter(1);
    EXPECT_TRUE(IsMusicPlaying());

    Service<Adverts>().rewarded.failDisplay = true;
    player.Click("Watch");
    player.WaitFor("No advert is available");
    EXPECT_EQ(Money(), 0);

    Service<Adverts>().rewarded.failDisplay = false;
    Slot().adProgress = 5;
    player.Wait(0.2f);
    player.Click("Watch");
    WatchAdvert();
    player.WaitFor("Collect");
    EXPECT_GT(std::ranges::count(player.Texts(), "152"), 0) << "the amount in bare digits";
    player.Click("Collect");
    EXPECT_EQ(Money(), 152);
    player.WaitFor("$156.00");

    player.Press(Key::Escape);
    player.Wait(0.3f);
    EXPECT_EQ(Time().Scale(), 1);
    EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());
}

TEST_F(JourneyAdverts, TheGiftBoxGivesOneItemADay) {
    const std::size_t items = PlacedObjectStorage::Instance()->AllItems().size();
    Use("Wrapped Gift");
    WatchAdvert();
    EXPECT_EQ(PlacedObjectStorage::Instance()->AllItems().size(), items + 1);
    EXPECT_FALSE(Find("Wrapped Gift").IsActive());

    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(Shop().GoToNextDay());
    player.WaitUntil([] { return Find("Wrapped Gift").IsActive(); }, "a new gift");
}

TEST_F(JourneyAdverts, AQuietDayIsOfferedAtTheStandAndEndsNextMorning) {
    Use("Advert Screen");
    player.Click("Quiet Day Button");
    Service<Adverts>().rewarded.failDisplay = true;
    player.Click("Protect");
    player.WaitFor("No advert is available");
    EXPECT_FALSE(Find("Protected").IsActiveSelf());

    Service<Adverts>().rewarded.failDisplay = false;
    player.Click("Protect");
    WatchAdvert();
    player.WaitFor("Protected until morning");
    EXPECT_TRUE(IsMusicPlaying());
    const events::EventManager& incidents = *events::EventManager::Existing();
    EXPECT_TRUE(incidents.IsDisableForTheDay);
    EXPECT_FALSE(incidents.IsManagerActive());

    // The back key takes the window that lies on top first.
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_FALSE(Find("Protection Screen").IsActive());
    EXPECT_TRUE(Find("Ads Screen").IsActive());
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_FALSE(GameInputManager::Instance()->IsInUIPanel());

    Use("Advert Screen");
    player.Click("Quiet Day Button");
    player.WaitFor("Protected until morning");
    player.Press(Key::Escape);
    player.Press(Key::Escape);
    player.Wait(0.5f);

    DayNightManager::Instance()->timeOfDay = 22;
    ASSERT_TRUE(Shop().GoToNextDay());
    player.WaitUntil([] { return Find("Protect").IsActiveSelf(); }, "the next morning");
    EXPECT_FALSE(Find("Protected").IsActiveSelf());
    EXPECT_FALSE(events::EventManager::Existing()->IsDisableForTheDay);
    EXPECT_TRUE(events::EventManager::Existing()->IsManagerActive());
}

TEST_F(JourneyAdverts, AQuietDayDoesNotOutlastTheScene) {
    Use("Advert Screen");
    player.Click("Quiet Day Button");
    player.Click("Protect");
    WatchAdvert();
    player.WaitFor("Protected until morning");

    StartInMainScene();
    Use("Advert Screen");
    player.Click("Quiet Day Button");
    player.WaitFor("Watch an advert");
    EXPECT_TRUE(Find("Protect").IsActive());
    EXPECT_FALSE(Find("Protected").IsActiveSelf());
}

TEST_F(JourneyAdverts, ClearTheBillsHurryADeliveryAndBoostTheTips) {
    LaundryBillsSystem::Instance()->DailyCheckAndAddBill();
    DeliverySystem::Instance()->AddItemOnDelivery("washer-1", 3);
    ShopWork(player).UsePc();
    player.Click("Bills Icon");
    player.Click("Clear all with an advert");
    WatchAdvert();
    player.WaitFor("Nothing to pay");
    EXPECT_FALSE(Find("Bills Due").IsActive());
    EXPECT_EQ(Money(), 0);

    player.Press(Key::Escape);
    player.Click("Tracker Icon");
    player.Click(*Find("Tracker App").FindDescendant("Advert"));
    WatchAdvert();
    EXPECT_EQ(DeliverySystem::Instance()->ItemReadyToPickup(), 1);
    EXPECT_FALSE(player.Sees("Days left"));

    player.Click("Switch Off");
    player.Wait(0.5f);
    Use("Open Sign");
    player.Click("Watch an advert");
    WatchAdvert();
    player.WaitFor("Tips x2");
    EXPECT_TRUE(Shop().IsLaundryOpen());
    EXPECT_FALSE(Service<Adverts>().IsCardShowing()) << "no second advert for opening";
}

using JourneyAchievements = RewardsTest;

TEST_F(JourneyAchievements, AreClaimedOnceAtTheBoardAndKept) {
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1500);
    GameManager::Instance()->ReduceCurrency(MoneyType::Lp, 1500);
    Use("Milestone Board");
    player.Click("Achievements Button");
    player.WaitFor("1000/1000");
    EXPECT_TRUE(player.Sees("1500/10000"));
    player.Click("Claim");
    EXPECT_EQ(Money(), 40);

    StartInMainScene();
    AchievementManager& achievements = *AchievementManager::Instance();
    EXPECT_FALSE(achievements.Claim(*achievements.GetAchievementDataFromSource("achievementSpendMoney1")));
    EXPECT_EQ(achievements.GetCurrAchievementProgress("achievementSpendMoney2"), 1500);
    EXPECT_EQ(Money(), 40);

    achievements.ResetAchievementProgress(AchievementGroup::SpendMoney);
    EXPECT_EQ(achievements.GetCurrAchievementProgress("achievementSpendMoney2"), 0);
    EXPECT_TRUE(achievements.GetSaveData("achievementSpendMoney1")->claimed);
}

TEST_F(JourneyAchievements, AGameLoadedAgainReportsItsUnlockedOnesQuietlyAndTheLogTellsOnlyOfANewOne) {
    std::vector<std::string> lines;
    LogListener hearing{[&](LogLevel, std::string_view line) {
        if (line.find("Achievement") != std::string_view::npos || line == "Player must be authenticated") {
            lines.emplace_back(line);
        }
    }};
    GameServices& services = Service<GameServices>();
    services.Authenticate();
    player.WaitUntil([&] { return services.IsAuthenticated(); }, "the platform's sign-in", 2);
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1500);
    GameManager::Instance()->ReduceCurrency(MoneyType::Lp, 1500);
    player.Wait(0.2f);
    EXPECT_EQ(lines, std::vector<std::string>{"Achievement achievementSpendMoney1 unlocked!"});
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());

    // Loaded again, signed in from the start and then not.
    for (const bool signedIn : {true, false}) {
        lines.clear();
        game.Launch();
        if (signedIn) {
            Service<GameServices>().Authenticate();
            player.WaitUntil([] { return Service<GameServices>().IsAuthenticated(); }, "the sign-in", 2);
        }
        game.LoadScene("Main Scene");
        player.Wait(1);
        EXPECT_EQ(lines, std::vector<std::string>{}) << "nothing is unlocked at the load";
        if (signedIn) EXPECT_EQ(Service<GameServices>().Progress("achievementSpendMoney1"), 100) << "told again";
    }
}

TEST_F(JourneyAchievements, AnItemRewardWaitsForRoomInTheBag) {
    AchievementManager& achievements = *AchievementManager::Instance();
    AchievementData withItem = *achievements.GetAchievementDataFromSource("achievementRank2");
    withItem.rewards = {RewardData(RewardTypeEnum::Item, 1)};
    withItem.rewards[0].RewardID = "vase";
    AchievementManager::CreditRanksUpTo(2);
    FillBag();
    EXPECT_FALSE(achievements.Claim(withItem));

    InventoryManager::Instance()->AddSlotAmount(1);
    EXPECT_TRUE(achievements.Claim(withItem));
}

class JourneyDailyChallenges : public RewardsTest {
protected:
    static DailyChallengeManager& Daily() { return *DailyChallengeManager::Instance(); }
    static void SetClock(int hour, int minute) {
        using namespace std::chrono;
        Service<WallClock>().Set(sys_days(year(2026) / 12 / 18) + hours(hour) + minutes(minute));
    }
};

TEST_F(JourneyDailyChallenges, BeginOnDayTenAndAreReplacedByTheDevicesClock) {
    SetClock(14, 5);
    SetDay(9);
    Daily().NextDay();
    EXPECT_TRUE(Daily().activeChallengesList.empty());

    SetDay(10);
    Daily().NextDay();
    ASSERT_EQ(Daily().activeChallengesList.size(), 3u);
    EXPECT_EQ(Daily().SaveMobileLastResetTimestamp(), "12/18/2026 14:05:00 PM");
    const DailyChallengeInProgressClass first = Daily().activeChallengesList[0];
    EXPECT_EQ(Daily().ClaimCompletedChallengeReward(first.objective), -1);
    Daily().AddChallengeProgress(first.objective, 1000);

    SaveAndRestart();
    SetClock(26, 4);
    Daily().NextDay();
    EXPECT_EQ(Daily().activeChallengesList[0].currProg, first.maxProg);
    EXPECT_EQ(Daily().GetTimeLeftUntilReset(), "1 min");

    SetClock(26, 25);
    EXPECT_EQ(Daily().GetTimeLeftUntilReset(), "0 min");
    Daily().NextDay();
    EXPECT_EQ(Daily().activeChallengesList[0].currProg, 0);
    EXPECT_EQ(Money(), first.reward);
    Daily().AddAllChallengeProgress(1000);
    EXPECT_TRUE(Daily().IsAllDailyChallengesCompleted());
    EXPECT_EQ(Daily().activeChallengesList[2].currProg, Daily().activeChallengesList[2].maxProg);

    SetClock(14, 25);
    EXPECT_EQ(Daily().GetTimeLeftUntilReset(), "24 h");
    Daily().LoadResetCounter(0, "18/12/2026 14:05:00 PM");
    EXPECT_EQ(Daily().GetTimeLeftUntilReset(), "0 min");
}

TEST_F(JourneyDailyChallenges, ANewShopDrawsFromItsMachinesChoresTheFloorAndTheFur) {
    using enum DailyChallengeObjEnum;
    SetDay(10);
    std::set<DailyChallengeObjEnum> drawn;
    for (int set = 0; set < 40; ++set) {
        Daily().ResetChallenges(false);
        std::set<DailyChallengeObjEnum> inSet;
        for (const DailyChallengeInProgressClass& challenge : Daily().activeChallengesList) {
            inSet.insert(challenge.objective);
            drawn.insert(challenge.objective);
        }
        EXPECT_EQ(inSet.size(), 3u) << "no task twice in one set";
    }
    EXPECT_EQ(drawn, (std::set{WashLaundry, DryLaundry, FoldLaundry, IronLaundry, CleanDirt, CleanBulu}))
        << "nothing of a room or business that the shop does not have";
}

TEST_F(JourneyDailyChallenges, ASweptStainAndABasketRolledCleanOfFurCountOnce) {
    using enum DailyChallengeObjEnum;
    SetClock(14, 5);
    SetDay(10);
    Daily().LoadResetCounter(0, "12/18/2026 14:05:00 PM");
    Daily().Load({{static_cast<int>(CleanDirt), 2, 0, 75, false}, {static_cast<int>(CleanBulu), 2, 0, 75, false}});
    const auto progress = [](DailyChallengeObjEnum objective) {
        return FindBy(Daily().activeChallengesList, &DailyChallengeInProgressClass::objective, objective)->currProg;
    };
    const auto take = [&](ToolTypeEnum type, std::string_view button) {
        ToolsManager::Instance()->GetToolContainer(type)->currTier = 1;
        ToolsManager::Instance()->GetToolContainer(type)->RefreshToolInInventory();
        TakeFromTheWheel(player, button);
    };

    events::EventChanceSpawnStains& stains = *Shop().spawnStainManager;
    events::StainContainer& front = stains.spawnList.front();
    front.spawnChance = 100;
    front.spawnAmount = {.x = 1, .y = 1};
    stains.Execute(static_cast<int>(front.roomId));
    ASSERT_EQ(stains.objActiveList.size(), 1u);
    Entity& stain = *stains.objActiveList.front();
    take(ToolTypeEnum::Brush, "Brush Button");
    player.WalkTo(stain);
    player.LookAt(stain);
    player.Press(MouseButton::Left);
    player.Wait(1.1f);
    EXPECT_FALSE(stain.IsActive());
    EXPECT_EQ(progress(CleanDirt), 1);

    // The basket goes where the stain was, and the player steps back the way he came.
    const Vec3 away = Normalized(Flat(Find("Player").Position() - stain.Position()));
    Entity* object = Instantiate(Basket("cloth-medium")->TemplateObject(), stain.Position(), FromEuler({}));
    player.Teleport(stain.Position() + away * 1.2f);
    object->Get<LaundryBasketPickableScript>()->SpawnSetBulu(3);
    take(ToolTypeEnum::Roller, "Roller Button");
    player.LookAt(object->Position() + kUp * 0.36f);
    player.Press(MouseButton::Left);
    player.Wait(1.1f);
    EXPECT_EQ(progress(CleanBulu), 0) << "only the stroke that takes the last fur counts";
    player.Press(MouseButton::Left);
    player.Wait(1.1f);
    EXPECT_FALSE(object->Get<LaundryBasketPickableScript>()->IsBerbulu());
    EXPECT_EQ(progress(CleanBulu), 1);
    EXPECT_EQ(progress(CleanDirt), 1);

    take(ToolTypeEnum::Brush, "Hand Button");
    player.Press(Key::Tab);
    player.Click("Challenges Icon");
    player.Click("Daily Button");
    player.WaitFor("Brush away 2 stains");
    EXPECT_TRUE(player.Sees("Roll the fur off 2 baskets"));
    EXPECT_EQ(std::ranges::count(player.Texts(), "1/2"), 2);
}

TEST(DailyChallengeReward, RunsEvenlyBetweenTheEndsOfTheTarget) {
    const auto reward = [](Vec2 targets, Vec2 rewards, int target) {
        return DailyChallengeRankBasedProgReward{0, targets, rewards}.GetRewardBasedOnMaxProg(target);
    };
    EXPECT_EQ(reward({10, 30}, {100, 300}, 20), 200);
    EXPECT_EQ(reward({10, 30}, {300, 100}, 30), 100);
    EXPECT_EQ(reward({5, 5}, {70, 300}, 5), 70);
}

} // namespace
} // namespace quellora
