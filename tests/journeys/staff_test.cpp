/*
 * Drives the hired staff of the laundry through their work at tables and machines, their paid
 * days, upgrades and saves, the staff app on the PC and the photo board. The tests change state
 * through the managers or by clicks of the simulated player, then read it back from the worker,
 * the wallet and the screen. A basket left on a table sends a free worker off within the same
 * call, while walking and machines need game time, so those checks wait. After a restart the staff
 * must be looked up again, because the scene is loaded anew.
 */
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/items/item_properties.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/staff_manager.h"
#include "game/staff/staff_ui_screen.h"
#include "game/staff/washer_dryer_staff.h"
#include "game/story/dialogue/dialogue_data.h"
#include "support/player_test.h"
#include "support/shop_work.h"

namespace quellora {
namespace {

using WasherMachine = WashingMachinePickableScript;
using Dryer = DryingMachinePickableScript;
using StaffState = WasherDryerStaff::StaffWasherDryerStateEnum;

// The accessors look their object up on every call and keep nothing, so they also work after a
// test has loaded the scene a second time. A reference taken from them before that belongs to the
// old scene.
class JourneyStaff : public PlayerTest {
protected:
    static LaundryManager& Shop() { return *LaundryManager::Instance(); }
    static StaffManager& Staff() { return *StaffManager::Instance(); }
    static WasherDryerStaff& Worker() { return *Staff().GetStaff<WasherDryerStaff>("washer"); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }

    // Puts a machine beside the washer's spot, ready for use, without the player carrying it
    // there. The sideways offset keeps two machines apart: the tests use 0 for the washer and 1
    // for the dryer.
    template <class Machine>
    Machine& Place(std::string_view id, float sideways) {
        const Entity& spot = Find("Washer Spot");
        auto* machine = Instantiate(Item(id)->TemplateObject(), spot.Position() + kRight * sideways, spot.Rotation())
                            ->template Get<Machine>();
        // Kinematic, so that neither gravity nor a bump moves the machine from where it was put.
        machine->template Get<Rigidbody>()->SetKinematic(true);
        machine->template Get<PickablesScript>()->SetIsPlaced(true);
        // The flag is set before the event, so that whatever listens finds the machine already
        // placed.
        machine->template Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
        return *machine;
    }

    /// As a customer would leave it.
    static void LeaveBasket(DirtyLaundryTableScript& table, const std::string& properties) {
        Entity* basket = Instantiate(Item("basket-cloth-small")->TemplateObject());
        // The properties go on before the table gets the basket, because handing it over can send
        // a worker off at once. The middle number is the basket's number: "0|7|0" arrives on the
        // ironing table as basket 7.
        ApplyItemProperties(basket, properties);
        table.isReserved = true;
        table.CustomerPutLaundry(basket);
    }

    // Lets the game run until the worker is in the given state. The state's name goes along as the
    // description of what was awaited.
    void AwaitStaff(StaffState state, float seconds = 60) {
        player.WaitUntil([&] { return Worker().CurrState() == state; }, EnumName(state), seconds);
    }

    // Hires directly, whatever the shop's rank. The staff app would not yet offer the hire button
    // in a freshly started shop.
    static void Hire() { Staff().UnlockStaff("washer", true, true); }
    /// With the PC open: the staff app, the washer's hire button and its question.
    void HireTheWasherOnThePc() {
        // No name is picked in the list, so this relies on the app opening with the washer
        // selected. The waits give each window time to appear before the next click.
        player.Click("Staff Icon");
        player.Wait(1);
        player.Click("Hire Button");
        player.Wait(1);
        player.Click("Confirm");
        player.Wait(1);
    }
};

TEST_F(JourneyStaff, AHiredWasherCarriesABasketFromTheTableThroughBothMachinesToTheIroningTable) {
    auto& washer = Place<WasherMachine>("washer-1", 0);
    auto& dryer = Place<Dryer>("dryer-1", 1);
    EXPECT_FALSE(Worker().GetEntity()->IsActive()) << "nobody is hired yet";
    Hire();
    ASSERT_TRUE(Worker().GetEntity()->IsActive());
    EXPECT_EQ(Worker().staffRemainingDur, LaundryStaffBaseClass::DUR_WHEN_UNLOCKED);
    Shop().SetLaundryOpen(true);

    LeaveBasket(*Shop().dirtyTableList.at(0), "0|7|0");
    // Checked without a wait: putting the basket down has already given the worker its task.
    EXPECT_EQ(Worker().CurrState(), StaffState::WalkToDirtyLaundry);
    AwaitStaff(StaffState::WalkToWasher);
    ASSERT_TRUE(Worker().HeldLaundryBasket());
    EXPECT_FALSE(Shop().dirtyTableList.at(0)->laundryBasket);
    // Both machines report Washing while they run, so the wait for the dryer further down asks for
    // the same state.
    player.WaitUntil([&] { return washer.CurrState() == MachineStateEnum::Washing; }, "the wash", 60);
    EXPECT_FALSE(Worker().HeldLaundryBasket());

    // The washer calls the staff member back once it is done, who takes the load on to the dryer.
    player.WaitUntil([&] { return dryer.CurrState() == MachineStateEnum::Washing; }, "the drying", 120);
    player.WaitUntil([&] { return Worker().CurrState() == StaffState::WalkToIroning; }, "the way to the table", 120);
    IroningTableScript& table = *Shop().ironingTableList.at(0);
    player.WaitUntil([&] { return !table.spawnedBaskets.empty(); }, "the basket on the table", 60);
    // The number shows that it is the basket from the dirty table, and the state that its load
    // went through the dryer.
    EXPECT_EQ(table.spawnedBaskets.front().currBasketNum, 7);
    EXPECT_EQ(table.spawnedBaskets.front().currBasketState, LaundryBasketStateEnum::Dried);
    // The worker claims the ironing table for its delivery and must let go of it afterwards, or
    // the table would stay taken.
    EXPECT_FALSE(table.reservedStaffWasherDryer);
    AwaitStaff(StaffState::Idle);
    EXPECT_FALSE(Worker().HeldLaundryBasket());
}

TEST_F(JourneyStaff, TheLowestNumberGoesFirstAndAPlayerWhoTakesTheBasketSendsTheStaffBack) {
    Place<WasherMachine>("washer-1", 0);
    Place<Dryer>("dryer-1", 1);
    Find("Dirty Table 2").SetActive(true);
    Hire();
    // The worker rests while both baskets are put down. Otherwise it would set off for number 7 as
    // soon as that one landed, and there would be no choice to test.
    Worker().ToggleIsResting();
    LeaveBasket(*Shop().dirtyTableList.at(0), "0|7|0");
    LeaveBasket(*Shop().dirtyTableList.at(1), "0|3|0");
    EXPECT_EQ(Worker().CurrState(), StaffState::Idle) << "a resting worker takes no new work";

    // Ending the rest makes the worker choose at once. Basket 3 wins over basket 7, although it
    // came later and lies on the second table of the list, so neither arrival nor list order
    // decides.
    Worker().ToggleIsResting();
    ASSERT_EQ(Worker().CurrState(), StaffState::WalkToDirtyLaundry);
    EXPECT_EQ(Shop().dirtyTableList.at(1)->reservedStaff, &Worker());
    EXPECT_FALSE(Shop().dirtyTableList.at(0)->reservedStaff);

    player.Teleport(Find("Dirty Table Spot 2").Position() + Vec3(0, 0, 1));
    Shop().dirtyTableList.at(1)->TakeLaundry();
    // It gives up the taken basket and goes for the other.
    EXPECT_EQ(Worker().CurrState(), StaffState::WalkToDirtyLaundry);
    // The state alone is the same as before the player stepped in. The reservation tells that the
    // worker's goal has moved from the second table to the first.
    EXPECT_EQ(Shop().dirtyTableList.at(0)->reservedStaff, &Worker());
}

TEST_F(JourneyStaff, PaidDaysRunOutIntoTheDemoStateAndPayingBringsTheWorkerBack) {
    Hire();
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1000);
    WasherDryerStaff& staff = Worker();
    for (int day = 0; day < 4; ++day) {
        // Set by hand, because the worker handles no basket in this test. A day is taken off the
        // count only when this flag is set, and four such days bring it to -1.
        staff.hasWorkedToday = true;
        Staff().EndShiftAllStaff();
        Staff().StartShiftAllStaff();
    }
    EXPECT_EQ(staff.staffRemainingDur, -1);
    EXPECT_EQ(staff.CurrState(), StaffState::Demo);
    EXPECT_FALSE(staff.CheckAll());

    // A day that was never worked costs nothing, and the count stops at three unpaid days.
    Staff().EndShiftAllStaff();
    // The flag was not set again and the count holds at -1, so the shift change before must have
    // cleared it.
    Staff().StartShiftAllStaff();
    EXPECT_EQ(staff.staffRemainingDur, -1);
    // Starts below the floor on purpose: counting one more day would give -8, but the result is
    // brought up to -3.
    staff.staffRemainingDur = -7;
    staff.hasWorkedToday = true;
    Staff().StartShiftAllStaff();
    EXPECT_EQ(staff.staffRemainingDur, -3);

    const float dayCost = staff.DayCost();
    // From -3, 33 days lead exactly to the maximum of 30. The unpaid days are thus paid off as
    // well, and the wallet is charged for all 33.
    staff.PayStaffAddDuration(33, true);
    EXPECT_EQ(staff.staffRemainingDur, LaundryStaffBaseClass::STAFF_MAXIMUM_DURATION);
    EXPECT_FLOAT_EQ(Money(), 1000 - 33 * dayCost);
    EXPECT_EQ(staff.CurrState(), StaffState::WalkToIdle);

    // Auto-pay keeps the count while the wallet covers a day, and switches itself off when it does not.
    staff.isAutoPay = true;
    staff.hasWorkedToday = true;
    // The day worked takes the count from 30 to 29 and auto-pay buys it back, which makes 34 days
    // paid in total.
    staff.StartShift();
    EXPECT_EQ(staff.staffRemainingDur, 30);
    EXPECT_FLOAT_EQ(Money(), 1000 - 34 * dayCost);
    // With an empty wallet the day is still taken off, so the count drops to 29, and the worker
    // does not stay on auto-pay.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 0);
    staff.hasWorkedToday = true;
    staff.StartShift();
    EXPECT_EQ(staff.staffRemainingDur, 29);
    EXPECT_FALSE(staff.isAutoPay);
}

TEST_F(JourneyStaff, TheSaveKeepsTheHireAndABrokenLevelIsBroughtIntoTheTable) {
    Hire();
    Worker().currBasicUpgradeLvl = 2;
    Worker().isAutoPay = true;
    Worker().ToggleIsResting();
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData({.forceSaveEvenWhenLaundryOpen = true}));

    // Loads the save into a new scene. From here on Worker() finds that scene's worker, so the
    // values below come from the save and not from the object changed above.
    StartInMainScene();
    ASSERT_TRUE(Staff().IsStaffUnlocked("washer"));
    EXPECT_TRUE(Worker().GetEntity()->IsActive());
    EXPECT_EQ(Worker().currBasicUpgradeLvl, 2);
    EXPECT_TRUE(Worker().isAutoPay);
    EXPECT_TRUE(Worker().IsResting());
    EXPECT_EQ(Worker().staffRemainingDur, LaundryStaffBaseClass::DUR_WHEN_UNLOCKED);

    const int last = static_cast<int>(Worker().basicUpgradeLevels.size()) - 1;
    // Pairs of the level in the save and the level expected after loading: below the table gives
    // the first level, beyond it the last, and a valid one stays. The first pair names the type
    // for the other two.
    for (const auto& [saved, loaded] : {std::pair{-4, 0}, {last + 5, last}, {1, 1}}) {
        Staff().LoadStaff({{.staffID = "washer", .isUnlocked = true, .basicUpgradeLvl = saved}});
        EXPECT_EQ(Worker().currBasicUpgradeLvl, loaded) << saved;
        EXPECT_NE(Worker().GetCurrUpgrade(), nullptr);
    }
    // A record of a staff member that the scene lacks is ignored; one missing keeps the scene's values.
    Staff().LoadStaff({{.staffID = "nobody", .isUnlocked = true}});
    // The unknown "nobody" must not add a record, so the save still holds one for each member of
    // the scene's list.
    EXPECT_EQ(Staff().SaveStaff().size(), Staff().staffList.size());
}

TEST_F(JourneyStaff, AnOlderSaveWithoutStaffLoadsWithNobodyHired) {
    OfflineDataManager::Instance()->slot.staffDataList.clear();
    // Without getAllData the slot is written as it stands. Gathering the data first would fill the
    // emptied list from the scene again.
    ASSERT_TRUE(OfflineDataManager::Instance()->SaveAllData({.getAllData = false}));
    StartInMainScene();
    EXPECT_FALSE(Staff().IsAnyStaffUnlocked());
    EXPECT_FALSE(Worker().GetEntity()->IsActive());
    EXPECT_EQ(Shop().WasherDryerStaffCount(), 0);
}

TEST_F(JourneyStaff, UpgradesRaiseTheSpeedUntilTheLastLevel) {
    Hire();
    WasherDryerStaff& staff = Worker();
    EXPECT_FLOAT_EQ(staff.pickupDirtyDur, 1);
    EXPECT_FLOAT_EQ(staff.putIntoMachineDur, 2.5f);
    EXPECT_FLOAT_EQ(staff.putOntoIroningDur, 0.75f);
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 100000);
    // BuyUpgrade() returns false at the last level, but would also stop the loop if the money ran
    // out. The large sum and the check for the maximum after it rule that out.
    while (staff.BuyUpgrade()) {
    }
    EXPECT_TRUE(staff.IsMaxUpgraded());
    // The multiplier is a percentage that divides the base time of 5, and the result is halved. At
    // 100 this gives 5 / 1 / 2 = 2.5, the duration checked at the start; at 200 it would give
    // 1.25.
    const float multiplier = staff.GetCurrUpgrade()->statValueMultiplier / 100;
    EXPECT_FLOAT_EQ(staff.putIntoMachineDur, 5 / multiplier / 2);
    EXPECT_FALSE(staff.IsAllSpecialUpgradeRequirementFulfilled()) << "the delivery service is not open";
}

TEST_F(JourneyStaff, AFolderGivenTheSpecialSkillOnThePcStillHasItAfterQuittingWithoutASave) {
    Staff().UnlockStaff("folder", true, true);
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 5000);
    ToolsContainerClass& roller = *ToolsManager::Instance()->GetToolContainer(ToolTypeEnum::Roller);
    // The special skill asks for a roller of the highest tier. Setting the tier directly spares
    // the test from buying its way up.
    roller.currTier = static_cast<int>(roller.tiers.size()) - 1;
    auto& folder = *Staff().GetStaff<LaundryStaffBaseClass>("folder");
    ASSERT_TRUE(folder.IsAllSpecialUpgradeRequirementFulfilled());
    // Worked out before the restart, since the folder reference belongs to the scene that is then
    // replaced.
    const float paid = 5000 - static_cast<float>(folder.upgradePrice);

    ShopWork(player).UsePc();
    player.Click("Staff Icon");
    player.Wait(1);
    player.Click("Sari");
    player.Click("Buy Special");
    player.Wait(1);
    player.Click("Confirm");
    player.Wait(1);
    ASSERT_TRUE(folder.isUpgraded);

    // Nothing in this test has called SaveAllData(), so the purchase itself must have stored both
    // the skill and the money paid. Losing either one fails a check below.
    StartInMainScene();
    EXPECT_TRUE(Staff().GetStaff<LaundryStaffBaseClass>("folder")->isUpgraded);
    EXPECT_FLOAT_EQ(Money(), paid);
}

TEST_F(JourneyStaff, TheDayChangeTakesTheCarriedBasketAndTheNextMorningFindsTheWorkerAtItsPlace) {
    Place<WasherMachine>("washer-1", 0);
    Place<Dryer>("dryer-1", 1);
    Hire();
    LeaveBasket(*Shop().dirtyTableList.at(0), "0|2|0");
    AwaitStaff(StaffState::WalkToWasher);
    ASSERT_TRUE(Worker().HeldLaundryBasket());

    // Ends the shift while the worker is on its way with a basket in hand. The checks follow
    // without a wait, so the basket must be gone and the worker off the map within this call.
    Staff().EndShiftAllStaff();
    EXPECT_EQ(Worker().CurrState(), StaffState::OffMap);
    EXPECT_FALSE(Worker().HeldLaundryBasket());
    EXPECT_FALSE(Worker().CheckAll()) << "off the map nobody takes work";
    Staff().StartShiftAllStaff();
    EXPECT_EQ(Worker().CurrState(), StaffState::Idle);
    // Compared by distance, because positions are floating-point values and need not match to the
    // last digit.
    EXPECT_LT(glm::distance(Worker().Position(), Find("Washer Staff Idle Spot").Position()), 0.01f);
}

TEST_F(JourneyStaff, TheStaffAppHiresOnlyFromTheRankAndPaysTheDaysThatTheSliderOffers) {
    ShopWork work(player);
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 600);
    work.UsePc();
    player.Click("Staff Icon");
    player.Wait(1);
    // Below the rank the hire panel is still there, so the player can read what is missing, but
    // its button is not.
    EXPECT_TRUE(Find("Hire").IsActive());
    EXPECT_FALSE(Find("Hire Button").IsActive()) << "the shop is below the rank";
    EXPECT_FALSE(Find("Hired").IsActive());
    player.Click("Close");
    player.Wait(1);

    // The rank rises while the app is closed. Opening it again inside HireTheWasherOnThePc() lets
    // it show the new state.
    LaundryTierSystem::Instance()->Load(2, 0, {});
    HireTheWasherOnThePc();
    ASSERT_TRUE(Staff().IsStaffUnlocked("washer"));
    EXPECT_FLOAT_EQ(Money(), 600 - Worker().unlockPrice);
    EXPECT_TRUE(Find("Hired").IsActive());
    EXPECT_FALSE(Find("Hire").IsActive());
    const auto& slider = *Find("Days Slider").Get<Slider>();
    // The slider offers just the days that are left up to the maximum of 30, counted from those a
    // new hire starts with.
    EXPECT_EQ(slider.MaxValue(), 30 - LaundryStaffBaseClass::DUR_WHEN_UNLOCKED);

    // The slider has not been touched, so this pays for one day: the count goes up by one, the
    // wallet loses one day's cost and the slider's range shrinks by one.
    player.Click("Pay Button");
    player.Wait(1);
    EXPECT_EQ(Worker().staffRemainingDur, LaundryStaffBaseClass::DUR_WHEN_UNLOCKED + 1);
    EXPECT_FLOAT_EQ(Money(), 600 - Worker().unlockPrice - Worker().DayCost());
    EXPECT_EQ(slider.MaxValue(), 30 - LaundryStaffBaseClass::DUR_WHEN_UNLOCKED - 1);
}

TEST_F(JourneyStaff, TheWordsBesideEachOfTheStaffAppsSwitchesWorkItAsTheSwitchDoes) {
    Hire();
    ShopWork(player).UsePc();
    player.Click("Staff Icon");
    player.Wait(1);
    // The search stays below "Options", since names such as "Text" occur in other parts of the
    // screen too.
    const auto row = [](std::string_view name) -> Entity& { return *Find("Options").FindDescendant(name); };
    const auto words = [&](std::string_view name) -> Entity& { return *row(name).FindDescendant("Text"); };
    ASSERT_FALSE(Worker().IsResting());
    // A click that reached both the words and the switch would toggle twice and change nothing, so
    // each check of the state also proves that it was handled once.
    player.Click(words("Rest"));
    player.Wait(0.5f);
    EXPECT_TRUE(Worker().IsResting()) << "the words sent the worker to rest";
    EXPECT_TRUE(row("Rest").FindDescendant("Switched On")->IsActive());
    player.Click(words("Rest"));
    player.Wait(0.5f);
    EXPECT_FALSE(Worker().IsResting()) << "and back to work";
    player.Click(*row("Rest").FindDescendant("Switched Off"));
    player.Wait(0.5f);
    EXPECT_TRUE(Worker().IsResting()) << "the switch itself still works it, once";

    // The test does not depend on how auto-pay starts out, only on the click turning it over.
    const bool autoPay = Worker().isAutoPay;
    player.Click(words("Auto Pay"));
    player.Wait(0.5f);
    EXPECT_NE(Worker().isAutoPay, autoPay);
}

TEST_F(JourneyStaff, TheStaffAppShowsEachOfAHiresRequirementsWithItsOwnTick) {
    ShopWork(player).UsePc();
    player.Click("Staff Icon");
    player.Wait(1);
    // A line as the player reads it: its text and whether it is ticked, or nothing when it is not shown.
    const auto line = [](std::string_view name) -> std::string {
        // A line that does not exist and one that is switched off read the same to the player, so
        // both give "nothing".
        const Entity* shown = Find("Hire").FindDescendant(name);
        if (!shown || !shown->IsActive()) return "nothing";
        return fmt::format("{} {}", shown->FindDescendant("Text")->Get<Label>()->Text(),
                           shown->FindDescendant("Met")->IsActive());
    };
    const auto shows = [&](std::string_view hand) {
        // Selecting the hand by a click makes the app fill in its panel again, so a change made
        // behind the app's back shows up here. The result is one string, such as "Needs shop rank
        // 3 true, nothing, hire true".
        player.Click(hand);
        player.Wait(0.5f);
        return fmt::format("{}, {}, hire {}", line("Requirement"), line("Requirement 2"),
                           Find("Hire Button").IsActive());
    };
    EXPECT_EQ(shows("Bima"), "Needs the printing room false, Serve 5 shirt customers false, hire false");

    ASSERT_TRUE(LaundryUpgradeManager::Instance()->UnlockFeature(LaundryFeatureIDEnum::PrintingBaju));
    EXPECT_EQ(shows("Bima"), "Needs the printing room true, Serve 5 shirt customers false, hire false")
        << "the room alone does not hire, and the line that is still missing says so";
    EXPECT_EQ(shows("Bayu"), "Needs shop rank 3 false, nothing, hire false") << "one requirement, one line";

    // The list marks a worker not yet hired with a lock only while a requirement is missing.
    const auto mark = [](std::string_view hand) -> std::string {
        for (const StaffUIGrid* entry : FindComponents<StaffUIGrid>()) {
            if (entry->StaffID() != hand) continue;
            const Entity& row = *entry->GetEntity();
            const auto on = [&](std::string_view name) { return row.FindDescendant(name)->IsActive(); };
            // The lock is looked at first, so a row that wrongly showed both marks would read as
            // "lock". A hand without a row at all gives "missing", which tells it apart from a row
            // without a mark.
            return on("Locked") ? "lock" : on("Hireable") ? "hire" : "none";
        }
        return "missing";
    };
    EXPECT_EQ(mark("washer"), "lock");
    LaundryTierSystem::Instance()->Load(5, 0, {});
    // The app is closed and opened again so that the marks in the list are read after the change
    // of rank.
    player.Click("Close");
    player.Wait(1);
    player.Click("Staff Icon");
    player.Wait(1);
    EXPECT_EQ(shows("Bayu"), "Needs shop rank 3 true, nothing, hire true");
    EXPECT_EQ(mark("washer"), "hire") << "a lock beside a ticked requirement and a Hire button";
    EXPECT_EQ(mark("printing"), "lock") << "still short of its shirt customers";
    Staff().UnlockStaff("washer", true, true);
    player.Click("Close");
    player.Wait(1);
    player.Click("Staff Icon");
    player.Wait(1);
    EXPECT_EQ(mark("washer"), "none");
}

TEST_F(JourneyStaff, TheStaffAppsBuyButtonsShowTheDollarSignAndTheBareNumber) {
    ShopWork(player).UsePc();
    player.Click("Staff Icon");
    player.Wait(1);
    auto& app = *Find("Staff App").Get<StaffUIScreen>();
    const auto shown = [](std::string_view button) {
        return Find(button).FindDescendant("Text")->Get<Label>()->Text();
    };
    struct Case {
        float unlockPrice, levelPrice;
        int upgradePrice;
        std::string hire, level, special;
    };
    // The first case has whole numbers. The second shows that no thousands separator is added,
    // that 12500.5 keeps its half and that 0.75 keeps its leading zero.
    for (const Case& row : {Case{500, 400, 1500, "Hire $500", "Upgrade $400", "Upgrade $1500"},
                            Case{12500.5f, 0.75f, 25000, "Hire $12500.5", "Upgrade $0.75", "Upgrade $25000"}}) {
        Worker().unlockPrice = row.unlockPrice;
        // The washer is at level 0, so entry 1 is the level on offer.
        Worker().basicUpgradeLevels.at(1).price = row.levelPrice;
        Worker().upgradePrice = row.upgradePrice;
        // The prices were written straight into the worker, and selecting it again makes the
        // buttons take them up.
        app.SelectStaff("washer");
        EXPECT_EQ(shown("Hire Button"), row.hire);
        EXPECT_EQ(shown("Buy Level"), row.level);
        EXPECT_EQ(shown("Buy Special"), row.special);
    }
}

// The app lists the hands side by side and the board pins them up together, so each wears a face of its own, and
// its portrait and photo show that face.
TEST_F(JourneyStaff, EveryHandLooksLikeNoOtherAndItsPortraitAndPhotoShowItsOwnFace) {
    // Six of the nine hands have a photo on the board. The other three are checked for their look
    // and portrait alone.
    const std::map<std::string, std::string> photos{{"washer", "Washer"},       {"folder", "Folder"},
                                                    {"cashier", "Cashier"},     {"printing", "Printing"},
                                                    {"restocker", "Restocker"}, {"carpet", "Carpet"}};
    std::map<std::string, std::string> wornBy;
    for (const char* id :
         {"washer", "folder", "cashier", "printing", "restocker", "bakso", "cleaner", "carpet", "laundry-delivery"}) {
        LaundryStaffBaseClass* hand = Staff().GetStaff(id);
        ASSERT_TRUE(hand) << id;
        Staff().UnlockStaff(id, true, true);
        player.Wait(0.1f);
        const std::string look = hand->GetEntity()->FindDescendant("Figure")->Get<MeshRenderer>()->ModelId();
        EXPECT_EQ(hand->NpcIcon()->iconNPC.Id(), look) << id << "'s portrait";
        if (photos.contains(id)) {
            const Entity& photo = Find(photos.at(id) + " Photo");
            EXPECT_EQ(photo.FindDescendant("Picture")->Get<Image>()->GetSprite().Id(), look) << id << "'s photo";
        }
        // emplace() keeps the first entry when a look is already taken and returns it, so the
        // message can name the hand that wore it before.
        const auto [first, isNew] = wornBy.emplace(look, id);
        EXPECT_TRUE(isNew) << id << " looks like " << first->second << ": " << look;
    }
}

TEST_F(JourneyStaff, TheBoardAboveThePcPinsUpAPhotoOfEachHireAlsoAfterARestart) {
    // Lists what hangs on the board in a fixed order. A card with both sides up would appear twice
    // and an empty one not at all, so comparing the whole string catches these too.
    const auto pinned = [] {
        std::vector<std::string> shown;
        for (const char* card : {"Washer", "Folder", "Cashier", "Printing", "Restocker", "Carpet"}) {
            for (const char* side : {"Wanted", "Photo"}) {
                const std::string name = fmt::format("{} {}", card, side);
                if (Find(name).IsActive()) shown.push_back(name);
            }
        }
        return fmt::format("{}", fmt::join(shown, ", "));
    };
    EXPECT_EQ(pinned(),
              "Washer Wanted, Folder Wanted, Cashier Wanted, Printing Wanted, Restocker Wanted, Carpet Wanted");
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 20000);
    LaundryTierSystem::Instance()->Load(2, 0, {});
    // What each of the three needs opened first is tried with the staff app.
    for (const char* id : {"printing", "restocker", "carpet"}) Staff().GetStaff(id)->unlockRequirements.clear();
    ShopWork(player).UsePc();
    HireTheWasherOnThePc();
    EXPECT_EQ(pinned(), "Washer Photo, Folder Wanted, Cashier Wanted, Printing Wanted, Restocker Wanted, Carpet Wanted")
        << "at once, with the hire";
    // The printing hand, the restocker and the carpet hand, picked by name in the app's list.
    for (const char* name : {"Bima", "Budi", "Rudi"}) {
        player.Click(name);
        player.Wait(0.5f);
        player.Click("Hire Button");
        player.Wait(0.5f);
        player.Click("Confirm");
        player.Wait(1);
    }
    EXPECT_EQ(pinned(), "Washer Photo, Folder Wanted, Cashier Wanted, Printing Photo, Restocker Photo, Carpet Photo");
    // A level bought for the carpet hand keeps its photo up.
    player.Click("Buy Level");
    player.Wait(0.5f);
    player.Click("Confirm");
    player.Wait(1);
    // Rudi was the last name clicked, so the level went to the carpet hand.
    EXPECT_EQ(Staff().GetStaff("carpet")->currBasicUpgradeLvl, 1);

    SaveAndRestart();
    EXPECT_EQ(pinned(), "Washer Photo, Folder Wanted, Cashier Wanted, Printing Photo, Restocker Photo, Carpet Photo");
}

} // namespace
} // namespace quellora
