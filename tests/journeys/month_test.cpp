// Thirty shop days from a save taken after the tutorial, played at a player's pace: everything bought as it becomes
// affordable, each business first, a hand hired for each role, the incidents on, a thug paid and a thug fought, the
// vending machines stocked with the drinks ordered on the PC, the sign and a lootbox. The game restarts every night.
#include "engine/base/strings.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/enemy_preman.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/lootbox/lootbox_controller.h"
#include "game/phone/lootbox/lootbox_store.h"
#include "game/phone/sign/customize_system.h"
#include "game/phone/sign/shop_sign.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/rewards/reward_data.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/retail/vending/vending_stock_box.h"
#include "game/staff/laundry_staff_base_class.h"
#include "game/staff/staff_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/by_hand.h"
#include "support/days.h"
#include "support/environment.h"
#include "support/journey.h"
#include "support/ledger.h"

namespace quellora {
namespace {

using namespace events;
using Thug = EnemyPreman;

constexpr std::string_view kVomit = "event-muntah";
/// A day's pay ahead that each hand is kept at.
constexpr int kPaidDaysAhead = 3;
/// Dollars that the thug's toll leaves in the wallet for the staff and the wishes.
constexpr float kReserve = 300;
constexpr std::string_view kSign = "bubble-sign";

/// Each role by its id and the name that the staff app lists it under.
struct Hand {
    std::string_view id;
    std::string_view name;
};
constexpr std::array kHands = {Hand{"washer", "Bayu"}, Hand{"cleaner", "Kibo"}, Hand{"folder", "Sari"},
                               Hand{"restocker", "Budi"}, Hand{"cashier", "Dewi"}};

/// A vending machine, the box of drinks that it is stocked with, and its page on the PC's supplies app.
struct Vending {
    VendingMachineType type;
    LaundryFeatureIDEnum feature;
    std::string_view page;
    std::string_view box;
};
constexpr std::array kVending = {
    Vending{VendingMachineType::Water, LaundryFeatureIDEnum::VendingMachineWater, "Water", "box-mineral-water"},
    Vending{VendingMachineType::Soda, LaundryFeatureIDEnum::VendingMachineSoda, "Soda", "box-cola"}};
/// Of a box.
constexpr int kDrinksInABox = 12;

EventManager& Incidents() { return *EventManager::Existing(); }
SpawnerPreman& ThugPost() { return *Inspector::Find("Thug Spawner").Get<SpawnerPreman>(); }
StaffManager& Staff() { return *StaffManager::Instance(); }

class JourneyMonth : public Journey {
protected:
    /// The rows of those incidents are sure to win their draw, and the others never do. The chances are not saved,
    /// so this is said again every morning.
    static void Only(std::initializer_list<std::string_view> ids) {
        for (const events::Event& entry : Incidents().events) {
            const std::string& id = entry.Kind()->eventID;
            Incidents().ManipulateEventChances(id, std::ranges::find(ids, id) != ids.end() ? 100 : 0);
        }
    }

    /// Walks into the thug's street and waits for his demand.
    Thug& MeetTheThug() {
        player.WaitUntil([] { return ThugPost().spawnedEnemy != nullptr; }, "a thug at his post");
        Thug& thug = *ThugPost().spawnedEnemy;
        const Entity& post = Find("Thug Spawner/Post");
        const auto demands = [this] {
            return player.Sees("This street has a toll") || player.Sees("Nice little laundry") ||
                   player.Sees("Empty pockets");
        };
        // He comes up to the player, and would stand in the way.
        player.WalkTo(post.TransformPoint({0, 0, 6}), 0.5f, demands);
        if (!demands()) player.WalkTo(post.TransformPoint({0, 0, 3}), 0.3f, demands);
        player.WaitUntil(demands, "his demand", 20);
        return thug;
    }
    /// Goes through his lines to that answer.
    void Answer(std::string_view answer) {
        player.WaitUntil(
            [&] {
                if (player.Sees(answer)) return true;
                player.Press(Key::Space);
                return false;
            },
            answer);
        player.Click(answer);
        player.Wait(0.5f);
    }

    /// Whatever he asks: one who finds empty pockets only comes back the next day.
    static bool CanPayTheThug() {
        const Thug* thug = ThugPost().spawnedEnemy;
        return thug && !thug->payValue.empty() && std::ranges::max(thug->payValue) + kReserve <= Wallet();
    }

    void PayTheThug() {
        Thug& thug = MeetTheThug();
        const float demanded = thug.RequestedPayAmount();
        const float before = Wallet();
        Answer("Fine, take it.");
        EXPECT_FLOAT_EQ(Wallet(), before - demanded);
        days.keeper.spent += demanded;
        player.WaitUntil([] { return ThugPost().spawnedUnit == nullptr; }, "the thug gone", 30);
        fmt::print("paid the thug ${:.0f}\n", demanded);
    }

    void FightTheThug() {
        Thug& thug = MeetTheThug();
        Answer("Not a coin.");
        for (int punches = 0; thug.health > 0; ++punches) {
            ASSERT_LT(punches, 40) << "his health is " << thug.health;
            ASSERT_FALSE(PlayerHealthSystem::Existing()->IsDead());
            player.LookAt(thug.GetEntity()->Position() + Vec3(0, 1.3f, 0));
            player.Press(MouseButton::Left);
            player.Wait(0.7f);
        }
        EXPECT_EQ(thug.State(), Thug::EnemyState::Dead);
        player.WaitUntil([] { return ThugPost().spawnedUnit == nullptr; }, "the puff", 6);
        fmt::print("beat the thug\n");
    }

    /// Open, once its business is bought.
    static VendingMachine* MachineOf(const Vending& vending) {
        if (!LaundryUpgradeManager::Instance()->GetFeature(vending.feature)->isUnlocked) return nullptr;
        return VendingMachineManager::Existing()->GetVendingMachine(vending.type)->machine.Get();
    }
    static int FreePlaces(const VendingMachine& machine) {
        int free = 0;
        for (const Ref<VendingMachineRow>& row : machine.machineRows)
            free += row->AvailableSlot - row->CurrentItemCount;
        return free;
    }

    /// Orders a box of drinks for each machine that has room for a whole one, and fills its rows from it.
    void StockTheVendingMachines() {
        for (const Vending& vending : kVending) {
            VendingMachine* machine = MachineOf(vending);
            const BuildItem& box = *DataManager::Instance()->GetBuildItemData(vending.box);
            if (!machine || FreePlaces(*machine) < kDrinksInABox || box.Price().BuyPrice() > Wallet()) continue;
            OrderDrinks(vending);
            days.keeper.spent += box.Price().BuyPrice();
            PickablesScript* delivered = nullptr;
            player.WaitUntil(
                [&] {
                    for (const DeliveryOrder& order : DeliverySystem::Instance()->Orders()) {
                        if (order.spawnedPickable && order.spawnedPickable->Get<VendingMachineStockBox>())
                            delivered = order.spawnedPickable.Get();
                    }
                    return delivered != nullptr;
                },
                "the box of drinks", 20);
            work.PickUp(*delivered->GetEntity());
            const int before = FreePlaces(*machine);
            for (const Ref<VendingMachineRow>& row : machine->machineRows) {
                const int free = row->AvailableSlot - row->CurrentItemCount;
                if (free == 0) continue;
                player.WalkTo(Flat(machine->Position() + machine->GetEntity()->Forward() * 1.2f));
                player.LookAt(row->GetEntity()->TransformPoint({0, 0.1f, 0.05f}));
                player.Wait(0.3f);
                player.Hold(MouseButton::Left, 1 + 0.6f * static_cast<float>(free));
                player.Wait(0.5f);
            }
            EXPECT_EQ(FreePlaces(*machine), before - kDrinksInABox) << vending.page;
            // The empty box.
            if (PickupPlaceScript::Existing()->GetCurrHeldItem()) work.BinWhatIsHeld();
            fmt::print("stocked the {} machine\n", vending.page);
        }
    }

    void OrderDrinks(const Vending& vending) {
        work.UsePc();
        player.Click("Vending Supplies Icon");
        player.Wait(0.5f);
        Entity& app = Find("Vending Supplies");
        player.Click(*app.FindDescendant(fmt::format("{} Button", vending.page)));
        player.Wait(0.3f);
        player.Click(*app.FindDescendant(
            fmt::format("{} Page/Stock/List/Content/{}/Bottom/Stepper/More", vending.page, vending.box)));
        player.Click(*app.FindDescendant(fmt::format("{} Page/Bar/Cart", vending.page)));
        player.Wait(0.4f);
        player.Click(*app.FindDescendant(fmt::format("{} Summary/Summary Window/Body/Footer/Checkout", vending.page)));
        player.Wait(0.4f);
        player.Click(*app.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
        player.Wait(0.5f);
        work.LeavePc();
    }

    void CollectTheVendingCoins() {
        for (const Vending& vending : kVending) {
            const VendingMachine* machine = MachineOf(vending);
            if (!machine || machine->CurrentMoneyAmount() == 0) continue;
            work.Use(*machine->GetEntity()->FindDescendant("Coin Return"), "Collect Coins");
            EXPECT_EQ(machine->CurrentMoneyAmount(), 0) << vending.page;
        }
    }

    /// On the PC's staff app: hires each hand that can be hired and afforded, and pays each ahead.
    void SeeToTheStaff() {
        std::vector<const Hand*> toHire, toPay;
        for (const Hand& hand : kHands) {
            const LaundryStaffBaseClass& staff = *Staff().GetStaff(hand.id);
            if (Staff().IsStaffUnlocked(hand.id)) {
                if (staff.staffRemainingDur < kPaidDaysAhead) toPay.push_back(&hand);
            } else if (staff.IsAllUnlockRequirementFulfilled() && staff.unlockPrice <= Wallet()) {
                toHire.push_back(&hand);
            }
        }
        if (toHire.empty() && toPay.empty()) return;
        work.UsePc();
        player.Click("Staff Icon");
        player.Wait(0.5f);
        for (const Hand* hand : toHire) {
            const float price = Staff().GetStaff(hand->id)->unlockPrice;
            if (price > Wallet()) continue;
            for (const std::string_view step :
                 {hand->name, std::string_view("Hire Button"), std::string_view("Confirm")}) {
                player.Click(step);
                player.Wait(0.5f);
            }
            EXPECT_TRUE(Staff().IsStaffUnlocked(hand->id)) << hand->id;
            days.keeper.spent += price;
            fmt::print("hired the {}\n", hand->id);
        }
        for (const Hand* hand : toPay) {
            LaundryStaffBaseClass& staff = *Staff().GetStaff(hand->id);
            player.Click(hand->name);
            player.Wait(0.5f);
            while (staff.staffRemainingDur < kPaidDaysAhead && staff.DayCost() <= Wallet()) {
                const int before = staff.staffRemainingDur;
                days.keeper.spent += staff.DayCost();
                player.Click("Pay Button");
                player.Wait(0.5f);
                ASSERT_EQ(staff.staffRemainingDur, before + 1) << hand->id;
            }
        }
        work.LeavePc();
    }

    void BuyTheSign() {
        SignItemData* sign = nullptr;
        for (SignItemData* each : AllAssets<SignItemData>()) {
            if (each->ItemID() == kSign) sign = each;
        }
        ASSERT_TRUE(sign);
        const float price = sign->Price().BuyPrice();
        if (CustomizeSystem::Instance()->IsSignUnlocked(kSign) || price > Wallet()) return;
        work.UsePc();
        player.Click("Customize Icon");
        player.Wait(0.5f);
        player.Click("Sign Tab");
        player.Click(*Find("Customize App").FindDescendant(kSign)->FindChild("Purchase"));
        player.Click("Confirm");
        player.Click("Hang up");
        work.LeavePc();
        EXPECT_TRUE(CustomizeSystem::Instance()->IsSignUnlocked(kSign));
        days.keeper.spent += price;
        ++signsBought;
        fmt::print("bought the sign\n");
    }

    /// On the phone: one parcel of the first case, with golden tickets. What it holds is paid into the wallet, put
    /// into the bag or sent. Answers the number of things sent.
    int OpenALootbox() {
        player.Press(Key::Tab);
        player.Click("Lucky Boxes Icon");
        player.Wait(0.3f);
        const float tickets = GameManager::Instance()->GetCurrency(MoneyType::Crystal);
        player.Click("Spin One");
        player.Click(*Find("Buy One").FindDescendant("Yes"));
        player.Wait(0.3f);
        EXPECT_LT(GameManager::Instance()->GetCurrency(MoneyType::Crystal), tickets) << "paid in golden tickets";
        int sent = 0;
        const auto& store = *GameUIScreensManager::Find<GenericShopLootboxScript>();
        for (const RewardData* reward : store.Controller()->SelectedItems()) {
            if (reward->RewardType == RewardTypeEnum::Lp) days.keeper.rewarded += reward->RewardAmount;
            if (reward->RewardType == RewardTypeEnum::SiLambat) ++sent;
            fmt::print("the lootbox gave {} {}\n", reward->RewardID, reward->RewardAmount);
        }
        ClaimTheRevealedRewards(player);
        player.Press(Key::Escape);
        player.Wait(0.5f);
        player.WaitUntil([] { return !GameUIScreensManager::Instance()->IsHudDisabled(); }, "the HUD", 3);
        return sent;
    }

    Days days{game};
    int signsBought = 0;
};

TEST_F(JourneyMonth, ThirtyDaysOfEverythingKeepTheWalletTheSaveAndTheTownToWhatWasPaidAndBought) {
    game.options.seed = EnvironmentNumber("QUELLORA_SEED", 1);
    const int length = EnvironmentNumber("QUELLORA_MONTH_DAYS", 30);
    // The tutorial ends on the morning of day 2.
    const int lastDay = 1 + length;
    PlayTheTutorial();
    ASSERT_FALSE(Incidents().PeacefulMode);
    // The month starts from the save of the tutorial's end.
    days.Restart();
    const Census first;
    using enum LaundryFeatureIDEnum;
    using enum SkillIDEnum;
    using Room = LaundryRoomIDEnum;
    // Each business first, as soon as the rank opens it.
    days.keeper.wishes = {VendingMachineWater,
                          VendingMachineSoda,
                          DirtyTable,
                          "dryer-1",
                          LaundryDetergent,
                          IncreaseBaseLaundryPrice,
                          MovementSpeed1,
                          Room::AutomaticLaundryBottomRoom,
                          "coin-washer-1",
                          FoldingTable,
                          "coin-washer-1",
                          TipIncrease1,
                          "washer-sheet",
                          IroningTable,
                          LaundrySoftener,
                          Room::SmallLeftRoom,
                          DirtyTable,
                          IncreaseSmallBasketPrice,
                          "dryer-2",
                          "washer-suit",
                          Room::SmallBottomRoom,
                          LaundryDetergent,
                          "coin-washer-2",
                          IncreaseMediumBasketPrice,
                          Room::BigRoom,
                          TipIncrease2,
                          LaundrySoftener,
                          FoldingTable,
                          "washer-costume",
                          IroningTable,
                          Room::AutomaticLaundryTopRoom,
                          "coin-washer-3"};
    bool paidAThug = false, foughtAThug = false, hadAVomit = false;
    days.morning = [&] {
        StockTheVendingMachines();
        // A sick customer once the robot is there to sweep up, and no other troublemaker: the shopkeeper does not
        // chase them. The chances are said again after each restart.
        const bool robotIsHired = Staff().IsStaffUnlocked("cleaner");
        if (robotIsHired && !hadAVomit) {
            Only({kVomit});
            hadAVomit = true;
        } else {
            Only({});
        }
        if (!paidAThug && CanPayTheThug()) {
            PayTheThug();
            paidAThug = true;
        } else if (paidAThug && !foughtAThug) {
            FightTheThug();
            foughtAThug = true;
        }
    };
    // On the last evening, so that what it sends comes after the month.
    int lootboxParcels = -1;
    days.evening = [&] {
        CollectTheVendingCoins();
        SeeToTheStaff();
        BuyTheSign();
        if (Day() == lastDay) lootboxParcels = OpenALootbox();
    };

    while (Day() <= lastDay && !HasFailure()) days.Play(Shopkeeper::kWholeShift, /*paysBills=*/true);

    fmt::print("{:.0f} minutes of play; the vending machines served {} for ${:.0f}\n", days.Minutes(),
               Ever(LaundryStatTypeEnum::VendingCustServed), Ever(LaundryStatTypeEnum::VendingMoneyGained));
    const Census last;
    EXPECT_LE(last.others, first.others) << last.GrownSince(first);
    ASSERT_GE(lootboxParcels, 0) << "the lootbox was opened";
    EXPECT_EQ(last.belongings, first.belongings + days.machinesBought + signsBought + lootboxParcels)
        << "only the machines bought, the sign and the lootbox's parcels are new";
    // A shorter month, as under the sanitizers, need not reach all of them.
    if (length < 30) return;
    EXPECT_TRUE(paidAThug && foughtAThug);
    EXPECT_TRUE(CustomizeSystem::Instance()->IsSignUnlocked(kSign));
    for (const char* id : {"washer", "cleaner"}) EXPECT_TRUE(Staff().IsStaffUnlocked(id)) << id;
    EXPECT_TRUE(hadAVomit);
    EXPECT_FALSE(Incidents().isEventActive(std::string(kVomit))) << "the robot has swept up";
    EXPECT_TRUE(MachineOf(kVending[0])) << "the water machine is bought at rank 2";
    EXPECT_GT(Ever(LaundryStatTypeEnum::VendingCustServed), 0);
}

} // namespace
} // namespace quellora
