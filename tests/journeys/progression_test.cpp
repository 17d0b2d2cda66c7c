/*
 * Checks how the shop and its owner advance: levels, rating, ranks, rooms, equipment, skills,
 * bills, loan, statistics and lasting bonuses. Most tests put money, XP or a rank straight into
 * the managers, then buy or claim through the shop's computer, the phone or a board, and read the
 * result from the managers and from what stands in the scene. Starting the main scene a second
 * time within a test plays a restart, after which the same values must come back without being
 * paid for again. The managers depend on each other, so order matters: rank challenges count only
 * with a full XP bar, and purchases can be refused for rank or level as well as for money.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/core/data_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/level/rating_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/rewards/reward_data.h"
#include "game/progression/skills/skill_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "support/game_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using Challenge = LaundryTierObjTypeEnum;
using Feature = LaundryFeatureIDEnum;
using Stat = LaundryStatTypeEnum;

class JourneyProgression : public GameTest {
protected:
    // Every test begins in the running scene, so a further call of StartInMainScene inside a test
    // is the restart.
    void SetUp() override { StartInMainScene(); }

    static float Money(MoneyType type = MoneyType::Lp) { return GameManager::Instance()->GetCurrency(type); }
    static void SetMoney(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }

    // The player is first put at a known spot, so that the way to the computer does not depend on
    // where an earlier step left them.
    void OpenApp(std::string_view icon) {
        player.Teleport(Find("Morning Spot").Position());
        ShopWork(player).UsePc();
        player.Click(Find(icon));
        player.Wait(0.5f);
    }

    // Waits for the beginning before the end: just after a purchase the scene may not be showing
    // yet, and a wait for its end alone would be over at once. Afterwards no screen may be left
    // open and the HUD has to be back.
    void WatchCutScene() {
        const auto isShowing = [] { return GameInputManager::Instance()->IsInTimelineCutscene(); };
        player.WaitUntil(isShowing, "the cut-scene");
        player.WaitUntil(std::not_fn(isShowing), "the cut-scene's end");
        player.Wait(2);
        EXPECT_EQ(GameUIScreensManager::Instance()->CurrOpenScreen(), nullptr);
        EXPECT_FALSE(GameUIScreensManager::Instance()->IsHudDisabled());
    }
};

TEST_F(JourneyProgression, OneGrantPaysEveryLevelItCrossesAndStopsShortOfTheCeiling) {
    LevelXPManager& level = *LevelXPManager::Instance();
    // A fresh scene credits XP twofold, as the reward test further down shows with 20 becoming 40.
    // So 115 counts as 230, which uses up the first two levels exactly: level 3 with nothing left
    // over, and the crystals of both levels paid together.
    level.AddXP(115);
    EXPECT_EQ(level.currPlayerLevel, 3);
    EXPECT_EQ(level.currXPThisLevel, 0);
    EXPECT_EQ(Money(MoneyType::Crystal), 4);
    player.WaitFor("Level up!");

    // At the last level the bar stops one point short of full, so it can never ask for a level 21.
    // AddXP returns what was really credited, which is 0 from then on.
    level.AddXP(1e6f);
    EXPECT_EQ(level.currPlayerLevel, 20);
    EXPECT_EQ(level.currXPThisLevel, level.currXPRequired - 1);
    EXPECT_EQ(level.AddXP(10), 0);
}

TEST_F(JourneyProgression, TheRatingRisesAndFallsAndCountsEachDecorationOnce) {
    RatingManager& rating = *RatingManager::Instance();
    // The television of the house already counts towards the rating. It is taken out first, so
    // that the plants are what changes the sum.
    rating.RemoveXPIncrease("television", Find("House Television").Id());
    rating.AddXPIncrease("plant", 1, 0.5f);
    rating.AddXPIncrease("plant", 2, 0.5f);
    // Each decoration is known by its id as well as its name, so removing plant 1 leaves the 0.5
    // of plant 2 in force for the customer counted next.
    rating.RemoveXPIncrease("plant", 1);
    rating.CustomerSelesaiAddXP(true);
    EXPECT_EQ(rating.totalXP, 7);

    // 7 and 495 make 502, which reaches level 3. Taking 5 away leaves 497 and falls back to level
    // 2, where 397 of them lie above the 100 at which that level begins.
    rating.AddXP(495, false);
    EXPECT_EQ(rating.currRatingLevel, 3);
    rating.ReduceXP(5);
    EXPECT_EQ(rating.currRatingLevel, 2);
    EXPECT_EQ(rating.currXPThisLevel, 397);
    // A loss greater than the total stops at 0 and does not go negative.
    rating.ReduceXP(9999);
    EXPECT_EQ(rating.totalXP, 0);
}

TEST_F(JourneyProgression, ChallengesCountOnlyOnceTheBarIsFullAndThenTheRankIsClaimed) {
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    // This progress comes while the bar is still empty and is dropped. That is why the rank is
    // refused below, although serving customers is complete by then: the tips are still missing.
    ranks.AddChallengesProgress(Challenge::GetTip, 999);
    ranks.AddXP(999);
    EXPECT_EQ(ranks.CurrXp(), ranks.XpRequired());
    // The marked challenge is the one the HUD writes out, and the text awaited below depends on
    // it. It also shows that progress is capped at its goal, 20 out of 20 after adding 999.
    GameUIScreensManager::Instance()->SetMarkedQuestHUD(std::string(MapScreenScript::kRankChallengeID));
    ranks.AddChallengesProgress(Challenge::ServeLaundryCust, 999);
    EXPECT_FALSE(ranks.CheckTierUp());

    ranks.AddChallengesProgress(Challenge::GetTip, 999);
    player.WaitFor("$20.00/$20.00");
    EXPECT_TRUE(ranks.CheckTierUp());
    EXPECT_EQ(ranks.CurrRank(), 2);
    EXPECT_EQ(ranks.CurrXp(), 0);
}

TEST_F(JourneyProgression, ADamagedSaveIsBroughtBackIntoTheTables) {
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    // Load takes an index that counts from 0 while CurrRank counts from 1, so index 7 is rank 8. A
    // negative index is raised to the first rank.
    ranks.Load(-3, 0, {});
    EXPECT_EQ(ranks.CurrRank(), 1);
    // Beyond the last, as a later version or damage leaves it: played as the last, kept, and no achievement given.
    ranks.Load(99, 0, std::vector<LaundryTierSaveData>(20, {{1, 2, 3, 4, 5}}));
    EXPECT_EQ(ranks.CurrRank(), 8);
    // A requirement of -1 means that there is no further rank, so CheckTierUp has to refuse here.
    EXPECT_EQ(ranks.XpRequired(), -1);
    EXPECT_FALSE(ranks.CheckTierUp());
    EXPECT_EQ(ranks.SaveCurrTierIdx(), 99);
    EXPECT_EQ(AchievementManager::Instance()->GetCurrAchievementProgress("achievementRank8"), 0);
    // The true last index does give the achievement, unlike the 99 before it, which was only
    // played as the last.
    ranks.Load(7, 0, {});
    EXPECT_EQ(ranks.SaveCurrTierIdx(), 7);
    EXPECT_EQ(AchievementManager::Instance()->GetCurrAchievementProgress("achievementRank8"), 1);

    // Tiers outside a feature's table are brought to its nearest end: 99 becomes 2 for the ironing
    // table and -5 becomes 0 for the toilet.
    LaundryUpgradeManager::Instance()->LoadFeatures(
        {{static_cast<int>(Feature::IroningTable), 99}, {static_cast<int>(Feature::Toilet), -5}});
    EXPECT_EQ(LaundryUpgradeManager::CurrTier(Feature::IroningTable), 2);
    EXPECT_EQ(LaundryUpgradeManager::CurrTier(Feature::Toilet), 0);

    SkillManager& skills = *SkillManager::Instance();
    // An unknown name and a repeated one are both dropped, and the order of the first mentions is
    // kept. Loading again adds nothing, so the 25 percent count each of the two skills once.
    skills.LoadUnlockedSkills({"TipIncrease2", "Juggling", "TipIncrease1", "TipIncrease2"});
    skills.LoadUnlockedSkills({"TipIncrease1"});
    EXPECT_EQ(skills.SaveUnlockedSkills(), (std::vector<std::string>{"TipIncrease2", "TipIncrease1"}));
    EXPECT_EQ(SkillManager::Percentage(SkillStatBuffTypeEnum::TipIncrease), 25);
}

TEST_F(JourneyProgression, TheLastAvailableRankCannotBeLeftWhileRanksAreCapped) {
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    ranks.maxTier = 1;
    // With the XP full and this list of challenges emptied, the cap set by maxTier is what is left
    // to hold the rank back.
    ranks.tiers[1].challenges.clear();
    ranks.AddXP(999);
    EXPECT_EQ(ranks.CurrXp(), ranks.XpRequired());
    EXPECT_FALSE(ranks.CheckTierUp());
}

TEST_F(JourneyProgression, ALostListOfRoomsGetsBackEveryRoomThatTheRestOfTheGameShowsInUse) {
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    const PlacedObjectStorage& storage = *PlacedObjectStorage::Existing();
    StaffManager& staff = *StaffManager::Existing();
    // Placed where the named place lies, as a stored record gives it.
    const auto placedAt = [&](std::string_view place) {
        const Vec3 local = storage.GetEntity()->InverseTransformPoint(Find(place).Position());
        return storage.PlacesOf({{"side-table", local, {}, ""}, {"washer-1", local + Vec3(0.3f, 0, 0), {}, ""}});
    };
    struct Row {
        const char* story;
        std::vector<std::string> rooms;
        std::vector<Vec3> places;
        std::vector<std::string> expected;
    };
    // A room that lies behind another brings that one along, since it could not be reached
    // otherwise: furniture in the top laundry room yields the bottom one too, and a hired
    // restocker yields both the big room and the storage room. Things in the street and a
    // restocker who was not hired yield nothing.
    const Row rows[] = {
        {"nothing else in use", {}, {}, {}},
        {"furniture and a machine in the printing room", {}, placedAt("PrintingRoom Area"), {"PrintingRoom"}},
        {"furniture and a machine in a room behind another",
         {},
         placedAt("AutomaticLaundryTopRoom Area"),
         {"AutomaticLaundryBottomRoom", "AutomaticLaundryTopRoom"}},
        {"furniture and a machine in the front room", {}, placedAt("Default Area"), {"Default"}},
        {"furniture and a machine in the street", {}, placedAt("Mini Shop Area"), {}},
        {"the restocker hired", {}, staff.PlacesOfHired({{"restocker", true}}), {"BigRoom", "StockStorageRoom"}},
        {"the restocker not hired", {}, staff.PlacesOfHired({{"restocker", false}}), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.story);
        // AddRoomsInUse adds to the list it is given, so it works on a copy of the row's. The
        // result is sorted because the order in which rooms are found is not part of the promise.
        std::vector<std::string> rooms = row.rooms;
        upgrades.AddRoomsInUse(rooms, row.places);
        std::ranges::sort(rooms);
        EXPECT_EQ(rooms, row.expected);
    }

    // As the stains would give it: a room behind another; and a feature and a lesson begun.
    upgrades.GetFeature(Feature::PrintingBaju)->isUnlocked = true;
    QuestManager::Instance()->ClaimCompletedQuest("tutorial-auto-washer-1");
    // One room is already listed and must not appear twice. It brings the BigRoom in front of it,
    // the feature brings the PrintingRoom, and the claimed lesson brings the
    // AutomaticLaundryBottomRoom.
    std::vector<std::string> rooms = {"StockStorageRoom"};
    upgrades.AddRoomsInUse(rooms);
    std::ranges::sort(rooms);
    EXPECT_EQ(rooms,
              (std::vector<std::string>{"AutomaticLaundryBottomRoom", "BigRoom", "PrintingRoom", "StockStorageRoom"}));
}

TEST_F(JourneyProgression, ABoughtRoomOpensWithItsCutSceneAndStaysOpen) {
    // The room costs 250, so 10 have to be left, and this is read only after the restart to show
    // that the payment was kept together with the room.
    SetMoney(260);
    OpenApp("Blueprint Icon");
    player.Click("Unlock $250.00");
    player.Click("Confirm");
    player.WaitFor("Now open!");
    WatchCutScene();
    // The cut-scene ends with the player standing about where the new room is viewed from, not
    // back at the computer.
    EXPECT_LT(glm::distance(PlayerScript::Existing()->Position(), Find("SmallLeftRoom View").Position()), 1.2f);

    // The test asks for no save of its own before this, yet the bought room has to be open again
    // and the unbought one still closed.
    StartInMainScene();
    EXPECT_EQ(Money(), 10);
    EXPECT_TRUE(Find("SmallLeftRoom Open").IsActive());
    EXPECT_FALSE(Find("SmallLeftRoom Closed").IsActive());
    EXPECT_FALSE(Find("BigRoom Open").IsActive());
}

TEST_F(JourneyProgression, EveryBusinessIsOnSaleOnTheBlueprintAndOpensFromThere) {
    using enum LaundryFeatureIDEnum;
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    // The second rank is reached in the order the system demands: the bar, then the challenges,
    // then the claim. Without it the offer tested below could be held back by the rank.
    ranks.AddXP(ranks.XpRequired());
    ranks.AddAllChallengesProgress(100000);
    ranks.CheckTierUp();
    ASSERT_EQ(ranks.CurrRank(), 2);
    SetMoney(900);
    OpenApp("Blueprint Icon");
    player.Click("Features Tab");
    for (const Feature business : {VendingMachineWater, VendingMachineSoda, MiniShop, ShoeCleaning, GerobakBakso,
                                   PrintingBaju, CarpetCleaning, Delivery}) {
        // The cards are searched by the name of the enum value inside the panel, so a business
        // added to the list above needs a card named in the same way.
        const Entity* card = Find("Features Panel").FindDescendant(fmt::format("{} Card", EnumName(business)));
        ASSERT_TRUE(card && card->IsActive()) << EnumName(business);
    }
    player.Click(*Find("Features Panel").FindDescendant("VendingMachineWater Card/Offer/Buy"));
    player.Click("Confirm");
    player.Wait(2);
    // The two seconds before this let the cut-scene begin; otherwise the wait for its end could be
    // over before it started. The 800 spent leave 100 of the 900.
    player.WaitUntil([] { return !GameInputManager::Instance()->IsInTimelineCutscene(); }, "the cut-scene's end");
    EXPECT_TRUE(LaundryUpgradeManager::Instance()->GetFeature(VendingMachineWater)->isUnlocked);
    EXPECT_EQ(Money(), 100);
}

TEST_F(JourneyProgression, AnEquipmentTierNeedsTheMoneyAndShowsInTheShop) {
    OpenApp("Equipment Icon");
    EXPECT_GT(std::ranges::count(player.Texts(), "Upgrade $100"), 0) << "a plain number";
    // Without money the same button leads to a card that can only be dismissed. With exactly 100
    // it goes through and leaves 0, so the full price is enough.
    player.Click("Upgrade $100");
    player.Click("Dismiss");
    SetMoney(100);
    player.Click("Upgrade $100");
    player.Click("Confirm");
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Find("Detergent 1").IsActive());
    EXPECT_FALSE(Find("Detergent 2").IsActive());
    WatchCutScene();

    // Reads the model of whatever skin now hangs under the table. It is looked up again at each
    // call, because the upgrade and the restart both change what is there.
    const auto table = [] {
        return Find("Folding Table").FindChild("Skin Pos")->GetInChildren<MeshRenderer>()->ModelId();
    };
    SetMoney(180);
    OpenApp("Equipment Icon");
    player.Click("Upgrade $180");
    player.Click("Confirm");
    WatchCutScene();
    EXPECT_EQ(table(), "laundry/tables/models#folding_1");
    StartInMainScene();
    EXPECT_EQ(table(), "laundry/tables/models#folding_1");
    EXPECT_TRUE(Find("Detergent 1").IsActive());

    // Money is plentiful here, so a refusal can only be owed to something else, the rank of the
    // shop.
    SetMoney(9999);
    EXPECT_FALSE(LaundryUpgradeManager::Instance()->UpgradeFeature(Feature::LaundryDetergent)) << "the rank is too low";
}

TEST_F(JourneyProgression, AnActivatorFollowsAFeatureFromLockedToItsTier) {
    Entity* holder = Instantiate(LoadTemplate("progression/toilet_activator"));
    const Entity* reward = holder->Children().front();
    // Gives the activator two frames to start and to set the reward's first state before anything
    // is unlocked.
    player.Frames(2);
    SetMoney(9999);
    // The highest rank and plenty of money are set first, so that neither can block the upgrade.
    // Unlocking alone leaves the reward hidden, and only the first tier shows it.
    LaundryTierSystem::Instance()->Load(7, 0, {});
    LaundryUpgradeManager::Instance()->UnlockFeature(Feature::Toilet);
    EXPECT_FALSE(reward->IsActive());
    LaundryUpgradeManager::Instance()->UpgradeFeature(Feature::Toilet);
    EXPECT_TRUE(reward->IsActive());
}

TEST_F(JourneyProgression, ASkillNeedsItsLevelReachesTheShopAndIsKept) {
    SetMoney(150);
    // The money is there but the player is still at level 1, so this refusal is about the level.
    // The XP that follows lifts the player to level 3 and also pays the 4 crystals checked at the
    // end.
    EXPECT_FALSE(SkillManager::Instance()->BuySkill(SkillIDEnum::IncreaseBaseLaundryPrice));
    LevelXPManager::Instance()->AddXP(115);
    // The price is read from the board in the shop, not from the manager, to show that the skill
    // reaches what the customers see.
    const auto board = [] { return Find("Price Board").FindDescendant("Cloth Row/Small")->Get<Label>()->Text(); };
    const std::string plainPrice = board();
    OpenApp("Skills Icon");
    player.Click("Economy Tab");
    player.Click("Learn");
    player.Click("Confirm");
    EXPECT_EQ(LaundryManager::Instance()->baseLaundryPriceIncrease, 10);
    player.Wait(0.5f);
    const std::string raisedPrice = board();
    // The first character is the currency sign and is skipped before the number is parsed. A raise
    // of 10 percent means 1.1 times the old price, and the cent of tolerance allows for both texts
    // being rounded.
    EXPECT_NEAR(std::stof(raisedPrice.substr(1)), 1.1f * std::stof(plainPrice.substr(1)), 0.01f);

    StartInMainScene();
    player.Wait(0.5f);
    EXPECT_EQ(board(), raisedPrice);
    EXPECT_EQ(LaundryManager::Instance()->baseLaundryPriceIncrease, 10);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Money(MoneyType::Crystal), 4) << "loading pays no level again";
}

TEST_F(JourneyProgression, ASkillOfABusinessThatIsNotOpenIsNotOffered) {
    // Brings the player to the highest level, so that the level cannot be the reason why the skill
    // is withheld.
    LevelXPManager::Instance()->AddXP(1e6f);
    OpenApp("Skills Icon");
    player.Click("Economy Tab");
    // Waits until the button is there for the skill shown first. Its absence after the next click
    // then belongs to the chosen skill and not to a screen that is still opening.
    player.WaitFor("Learn");
    EXPECT_TRUE(Find("IncreaseMiniShopPrice1/Coming Soon").IsActive()) << "the cell says so too";
    player.Click("IncreaseMiniShopPrice1");
    player.WaitFor("Coming soon");
    EXPECT_FALSE(player.Sees("Learn"));
}

TEST_F(JourneyProgression, OverdueBillsAreTakenIntoDebtAndTheLoanIsPaidInSteps) {
    LaundryBillsSystem& bills = *LaundryBillsSystem::Instance();
    // The money is checked before each day's bills, so it is still 0 at the start of the sixth day
    // and the 10 are taken by that day's check. The day is raised after the check, since the bills
    // are dated and fall due by it.
    for (int day = 1; day <= 6; ++day) {
        EXPECT_EQ(Money(), 0);
        bills.DailyCheckAndAddBill();
        LaundryStatTrackingSystem::Instance()->AddTotalStat(Stat::CurrentDay, 1);
    }
    EXPECT_EQ(Money(), -10);
    // With the balance at -10 a bill can no longer be paid by hand, as paying may not deepen the
    // debt.
    EXPECT_FALSE(bills.PayWaterBill(0));

    SetMoney(3005);
    OpenApp("Bills Icon");
    player.WaitFor("Days left: 0");
    player.Click("Pay");
    // Both lists are counted together because the click pays a single bill from one of them,
    // leaving nine.
    EXPECT_EQ(bills.waterBillList.size() + bills.electricityBillList.size(), 9u);

    player.Click("Loan Tab");
    for (const char* amount : {"$5,000", "$2,500"}) {
        EXPECT_GT(std::ranges::count(player.Texts(), amount), 0) << amount << ", a whole amount without cents";
    }
    // One click on More sets the payment to 3,000. What is left of 3005 after the bill does not
    // cover that, so a card has to be dismissed; with 3001 it goes through and leaves 1.
    player.Click("More");
    player.Click("Repay");
    player.Click("Dismiss");
    SetMoney(3001);
    player.Click("Repay");
    EXPECT_EQ(Money(), 1);
    // Only 1 is left in the purse, so this payment of 500 must change nothing: the loan stays at
    // 5,000 less 3,000.
    LaundryLoanSystem::Instance()->PayLoan(500);
    EXPECT_EQ(LaundryLoanSystem::Instance()->GetLoanLeft(), 2000) << "nothing is credited that was not paid";

    SetMoney(2001);
    // More clicks than needed are made on purpose. The payment must stop at the 2,000 still owed,
    // which leaves 1 of the 2001.
    for (int steps = 0; steps < 5; ++steps) player.Click("More");
    player.Click("Repay");
    player.WaitFor("The loan is paid off");
    EXPECT_EQ(Money(), 1);
}

TEST_F(JourneyProgression, TheMilestoneBoardShowsLifetimeTotals) {
    LaundryStatTrackingSystem& stats = *LaundryStatTrackingSystem::Instance();
    // The amount has a third decimal on purpose: the board shows it as $2.34, so it is cut off and
    // not rounded up.
    stats.AddTotalAndDailyStat(Stat::TipGained, 2.345f);
    stats.AddTotalAndDailyStat(Stat::MoneyGained, 10);
    // The daily values go back to 0 while the totals shown on the board stay. The current day is
    // the exception and still reads 1.
    stats.ResetDailyStat();
    EXPECT_EQ(stats.GetDailyStatValue(Stat::TipGained), 0);
    EXPECT_EQ(stats.GetDailyStatValue(Stat::CurrentDay), 1);

    // The point is given in the board's own space, 2 units in front of it and 1.6 below, so the
    // player can face it and is near enough to use it.
    player.Teleport(Find("Milestone Board").TransformPoint({0, -1.6f, 2}));
    player.LookAt(Find("Milestone Board"));
    player.Wait(0.5f);
    player.Press(Key::E);
    player.Click("Statistics Button");
    // Every business has its line, also one that the shop has not opened.
    for (const char* business :
         {"Mini shop", "Shirt printing", "Bakso", "Deliveries", "Drinks sold", "Shoes cleaned", "Carpets cleaned"}) {
        player.WaitFor(business);
    }
    // On the first page only Next can be used and is green. After one step forward Previous has to
    // turn green as well, so the colours follow the page.
    const auto color = [](const char* graphic) { return Find(graphic).Get<Graphic>()->GetColor(); };
    const Color green{57 / 255.0f, 181 / 255.0f, 74 / 255.0f, 1};
    const Color grey{74 / 255.0f, 74 / 255.0f, 74 / 255.0f, 1};
    EXPECT_EQ(color("Next/Icon"), green);
    EXPECT_EQ(color("Next"), green.WithAlpha(84 / 255.0f)) << "the second graphic of an arrow is faint";
    EXPECT_EQ(color("Previous/Icon"), grey);
    EXPECT_EQ(color("Previous"), grey.WithAlpha(84 / 255.0f));
    player.Click("Next");
    player.WaitFor("$2.34");
    EXPECT_EQ(color("Previous/Icon"), green);
    EXPECT_TRUE(player.Sees("$10.00")) << "the counter's takings as they were counted";
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_EQ(GameUIScreensManager::Instance()->CurrOpenScreen(), nullptr);
}

TEST_F(JourneyProgression, RewardsGrantByTheirKind) {
    // An item reward gives whole pieces, so 2.9 is cut down to 2. An id that no item has is passed
    // over and leaves an empty name.
    RewardData item(RewardTypeEnum::Item, 2.9f);
    item.RewardID = "washer-1";
    item.ReceiveReward();
    EXPECT_EQ(InventoryManager::Instance()->GetItemStock("washer-1"), 2);
    item.RewardID = "no-such-item";
    item.ReceiveReward();
    EXPECT_EQ(item.nameFinal(), "");

    // The name states the plain 20, while the total grows by the 40 that are really credited.
    const RewardData xp(RewardTypeEnum::XP, 20);
    xp.ReceiveReward();
    EXPECT_EQ(LevelXPManager::Instance()->totalXP, 40);
    EXPECT_EQ(xp.nameFinal(), "20 XP");
}

TEST_F(JourneyProgression, XPItemsRaiseTheXPWhileTheyStandInTheShopAlsoAfterARestart) {
    const auto hold = [this](std::string_view item) {
        PickupPlaceScript::Existing()->PutInHand(DataManager::Instance()->GetBuildItemData(item));
        player.Wait(0.5f);
    };
    // AddXP returns the amount credited, so granting 1 reads off the current multiplier. Each
    // reading really adds that XP.
    const auto paidFor = [](float xp) { return LevelXPManager::Instance()->AddXP(xp); };
    const Vec3 floor(2.7f, 0, 6.2f);
    const Vec3 wall(3.85f, 1.9f, 6.75f);
    player.Teleport(Vec3(2.3f, 0, 5.2f));
    player.Wait(0.3f);
    // The multiplier starts at 2. The flask adds 0.3 and the chart 0.2, giving 2.3, then 2.5 for
    // both, and 2.2 once the flask is lifted. They are added to it and not multiplied with each
    // other.
    EXPECT_NEAR(paidFor(1), 2, 1e-4f);

    hold("coffee-flask");
    player.LookAt(floor);
    player.Press(Key::F);
    player.WaitFor("A bonus is on: you now progress faster!");
    EXPECT_NEAR(paidFor(1), 2.3f, 1e-4f);
    hold("care-chart");
    player.LookAt(wall);
    player.Wait(0.1f);
    player.Press(Key::F);
    player.Wait(0.5f);
    // Stops the test if the chart is still in the hand, since the readings below would then fail
    // for a reason that has nothing to do with bonuses.
    ASSERT_FALSE(PickupPlaceScript::Existing()->GetCurrHeldItem()) << "the chart found no room on the wall";
    EXPECT_NEAR(paidFor(1), 2.5f, 1e-4f) << "the two add up";

    // Aims a little above the floor to hit the flask standing there. The key is held 0.2 seconds
    // past the limit, because a short press places things and only a long one picks them up.
    player.LookAt(floor + Vec3(0, 0.15f, 0));
    player.Hold(Key::F, PickupPlaceScript::PICKUP_HOLD_DUR + 0.2f);
    ASSERT_TRUE(PickupPlaceScript::Existing()->GetCurrHeldItem());
    player.WaitFor("A bonus has ended");
    EXPECT_NEAR(paidFor(1), 2.2f, 1e-4f) << "the flask no longer counts once it is in the hand";
    // The flask has to stand in the shop again before the save, or the restart could not bring
    // back the full 2.5.
    player.LookAt(floor);
    player.Press(Key::F);
    player.Wait(0.5f);

    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    StartInMainScene();
    // The bonuses come from the placed items, so the multiplier is not complete until the storage
    // has finished loading them.
    player.WaitUntil([] { return PlacedObjectStorage::Instance()->isFinishLoading; }, "the placed items");
    player.Wait(0.5f);
    EXPECT_NEAR(paidFor(1), 2.5f, 1e-4f);
    EXPECT_FALSE(player.Sees("A bonus is on: you now progress faster!")) << "a loaded item says nothing";
}

TEST_F(JourneyProgression, TheShopShowsItsRankByTheDoorAndOutsideAlsoAfterARestart) {
    // Leaves the phone put away, by two steps back to the icons and then Tab. The next call begins
    // with Tab again and would lower the phone if it were still up.
    const auto claimTheNextRank = [this] {
        LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
        ranks.AddXP(ranks.XpRequired());
        ranks.AddAllChallengesProgress(100000);
        player.Press(Key::Tab);
        player.Click("Challenges Icon");
        player.Click("Rank Button");
        player.Click("Claim");
        player.WaitFor("Your shop ranked up!");
        player.Click("Rank Up OK");
        player.Click("Phone Back");
        player.Click("Phone Back");
        player.Press(Key::Tab);
        player.Wait(0.5f);
    };
    // The save comes first, so that the scene starts from the rank just reached. A failed ASSERT
    // ends only this lambda and not the test around it.
    const auto restart = [this] {
        ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        StartInMainScene();
        player.Wait(0.5f);
    };
    // Gives the names of the active ones in the order listed here, joined by commas, so each
    // comparison also proves that the others are hidden.
    const auto shown = [] {
        return WhichActive({"First Certificate", "Gold Certificate", "Left Banner", "Right Banner"});
    };
    player.Wait(0.5f);
    EXPECT_EQ(shown(), "");
    claimTheNextRank();
    EXPECT_EQ(shown(), "First Certificate") << "at once, with the claim";
    restart();
    EXPECT_EQ(shown(), "First Certificate");
    claimTheNextRank();
    EXPECT_EQ(shown(), "First Certificate, Left Banner, Right Banner");

    // Index 3 is rank 4, set directly to skip the claims in between. It still shows the signs of
    // rank 3, and the next claim makes it rank 5, where the gold certificate replaces the first.
    LaundryTierSystem::Instance()->Load(3, 0, {});
    restart();
    EXPECT_EQ(LaundryTierSystem::Instance()->CurrRank(), 4);
    EXPECT_EQ(shown(), "First Certificate, Left Banner, Right Banner");
    claimTheNextRank();
    EXPECT_EQ(shown(), "Gold Certificate, Left Banner, Right Banner") << "the golden one takes the first one's place";
    restart();
    EXPECT_EQ(shown(), "Gold Certificate, Left Banner, Right Banner");
}

} // namespace
} // namespace quellora
