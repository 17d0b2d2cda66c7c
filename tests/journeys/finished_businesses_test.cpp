// The side businesses as a player finds them in a finished game: bought, stocked and staffed.
#include "engine/physics/queries.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/ui/canvas_painting.h"
#include "engine/ui/rectangle.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/power_washer.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printer_ui_screen.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/shoe_cleaning_machine.h"
#include "game/businesses/shoes/shoe_cleaning_manager.h"
#include "game/core/data_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/events/combat/enemy_preman.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/events/combat/how_to_fight.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/tools/baseball_bat.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/health/player_health_system.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/retail/vending/vending_machine.h"
#include "game/retail/vending/vending_machine_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/bakso_staff.h"
#include "game/staff/laundry_staff_base_class.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/notices/top_popup_notifier.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "playtest/step_failed.h"
#include "support/by_hand.h"
#include "support/late_game.h"
#include "support/shop_books.h"
#include "support/shop_test.h"
#include "support/shop_work.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace quellora {
namespace {

/// The game played to its end, loaded as it was stored, with the player in the office.
class JourneyFinishedGame : public ShopTest {
protected:
    void SetUp() override {
        LateSave::Read("finished").Launch(game);
        game.LoadScene("Main Scene");
        player.Wait(1);
        player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
        player.Wait(1);
    }

    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static RestockerStaff& Restocker() { return *StaffManager::Instance()->GetStaff<RestockerStaff>("restocker"); }
    static ShelfRow& Row(int index) { return *ShopSystem::Instance()->shoppingShelves[0].shelf->shelfRows[index]; }

    /// Orders boxes for the mini shop's shelves on the PC, and stays at it.
    void OrderShelfBoxes(std::string_view id, int boxes) {
        work.UsePc();
        player.Click("Mini Mart Icon");
        player.Wait(0.5f);
        Entity& mart = Find("Mini Mart");
        for (int box = 0; box < boxes; ++box) player.Click(*mart.FindDescendant(id)->FindDescendant("More"));
        for (const char* button : {"Window/Body/Bar/Cart", "Checkout"}) {
            player.Click(*mart.FindDescendant(button));
            player.Wait(0.4f);
        }
        player.Click(*mart.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
    }

    /// Orders boxes of drinks on the PC's supplies app, from the page of `machine`, and stays at it.
    void OrderDrinkBoxes(std::string_view machine, std::string_view id, int boxes) {
        work.UsePc();
        player.Click("Vending Supplies Icon");
        player.Wait(0.5f);
        Entity& app = Find("Vending Supplies");
        player.Click(*app.FindDescendant(fmt::format("{} Button", machine)));
        player.Wait(0.3f);
        for (int box = 0; box < boxes; ++box) {
            player.Click(
                *app.FindDescendant(fmt::format("{} Page/Stock/List/Content/{}/Bottom/Stepper/More", machine, id)));
        }
        player.Click(*app.FindDescendant(fmt::format("{} Page/Bar/Cart", machine)));
        player.Wait(0.4f);
        player.Click(*app.FindDescendant(fmt::format("{} Summary/Summary Window/Body/Footer/Checkout", machine)));
        player.Wait(0.4f);
        player.Click(*app.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
    }

    /// Walks up to a box in the pick-up area as a person who sees where it lies: round the outside of the area, and
    /// then straight at the box from the side where no crate stands in the way, rather than shoving the crates about.
    void WalkRoundTheCratesTo(const Entity& box) {
        const auto& area = *Find("Pick-up Area").Get<GenericAreaBoundaryScript>();
        const Vec3 corner = area.areaBoundaryTopLeft->Position();
        const Vec3 other = area.areaBoundaryBotRight->Position();
        constexpr float kStepOut = 1.2f;
        const float west = std::min(corner.x, other.x) - kStepOut, east = std::max(corner.x, other.x) + kStepOut;
        // The laundry's wall closes the area on its far side; the street is on the near one.
        const float street = std::min(corner.z, other.z) - kStepOut;
        const Vec3 at = Flat(box.Position());
        const auto room = [&](Vec3 from) {
            float least = std::numeric_limits<float>::max();
            for (const DeliveryCrate* crate : FindComponents<DeliveryCrate>()) {
                const Vec3 c = Flat(crate->GetEntity()->Position());
                const float t = std::clamp(glm::dot(c - from, at - from) / glm::dot(at - from, at - from), 0.0f, 1.0f);
                least = std::min(least, glm::distance(c, from + (at - from) * t));
            }
            return least;
        };
        const struct {
            Vec3 from;
            std::vector<Vec3> round;
        } ways[] = {
            {{at.x, 0, street}, {{east, 0, street}}},
            {{east, 0, at.z}, {{east, 0, street}}},
            {{west, 0, at.z}, {{east, 0, street}, {west, 0, street}}},
        };
        const auto& way = *std::ranges::max_element(ways, {}, [&](const auto& way) { return room(way.from); });
        for (const Vec3& point : way.round) player.WalkTo(point);
        player.WalkTo(way.from);
        player.WalkStraightTo(at + glm::normalize(way.from - at) * 0.8f);
        player.LookAt(box);
        player.Wait(0.3f);
    }

    /// Puts each product that the shop offers and no shelf shows on an empty row, opening the next shelf when the rows
    /// run out, as a stored game that held them would load. False when the rows are too few.
    static bool StockEveryOfferedProduct() {
        ShopSystem& shop = *ShopSystem::Instance();
        std::vector<const ShopProduct*> missing;
        for (const ShopProduct& product : shop.productManager->products) {
            if (IsOffered(product) && !shop.FindShoppingShelf(&product)) missing.push_back(&product);
        }
        for (ShelfContainer& container : shop.shoppingShelves) {
            for (const Ref<ShelfRow>& row : container.shelf->shelfRows) {
                if (missing.empty()) return true;
                if (container.isUnlock && row->CurrentItemAmount() > 0) continue;
                if (!container.isUnlock) container.UnlockShelf();
                row->LoadRowContent(missing.back()->product.Get(), 10);
                missing.pop_back();
            }
        }
        return missing.empty();
    }

    /// The texts that `isNews` picks out while the player stays at the PC for `atThePc` seconds and for `after` more
    /// once away from it, each once, in order.
    std::vector<std::string> ToldAtThePcAndAfter(float atThePc, float after,
                                                 const std::function<bool(const std::string&)>& isNews) {
        std::vector<std::string> told;
        const auto look = [&](float seconds) {
            for (float second = 0; second < seconds; second += 0.2f) {
                player.Wait(0.2f);
                for (const std::string& text : player.Texts()) {
                    if (isNews(text) && std::ranges::find(told, text) == told.end()) told.push_back(text);
                }
            }
        };
        look(atThePc);
        work.LeavePc();
        look(after);
        std::ranges::sort(told);
        return told;
    }

    /// Walks up to the thug at his post and refuses his demand.
    void RefuseTheThug() {
        events::EventManager::Instance()->EnablePeacefulMode(true);
        const SpawnerPreman& post = *Find("Thug Spawner").Get<SpawnerPreman>();
        player.WaitUntil([&] { return post.spawnedEnemy != nullptr; }, "a thug at his post");
        const auto demands = [this] {
            return player.Sees("This street has a toll") || player.Sees("Nice little laundry") ||
                   player.Sees("Empty pockets");
        };
        const Entity& spot = Find("Thug Spawner/Post");
        player.WalkTo(spot.TransformPoint({0, 0, 6}), 0.5f, demands);
        if (!demands()) player.WalkTo(spot.TransformPoint({0, 0, 3}), 0.3f, demands);
        player.WaitUntil(demands, "his demand", 20);
        std::string refusal;
        player.WaitUntil(
            [&] {
                for (const char* answer : {"Not a coin.", "I really have nothing."}) {
                    if (player.Sees(answer)) refusal = answer;
                }
                if (refusal.empty()) player.Press(Key::Space);
                return !refusal.empty();
            },
            "his question");
        player.Click(refusal);
    }

    ShopWork work{player};
};

TEST_F(JourneyFinishedGame, ABoughtBoxSaysWhereItWaitsAndWhereTheRestockerTookItAndOneTakenFirstStaysThePlayers) {
    events::EventManager::Instance()->EnablePeacefulMode(true);
    OrderShelfBoxes("box-detergent", 2);
    // Behind a notice that was up already, such as the stored game's graffiti.
    player.WaitFor("Box of Detergent is waiting in the pick-up area in front of the laundry.", 10);
    work.LeavePc();
    // The restocker, on duty, fetches one at once; a player who comes later finds it gone, and is told where.
    player.WaitFor("Budi took the Box of Detergent from the pick-up area to the mini shop's shelves.", 30);

    // The other is fetched by the player, from an empty hand, before the restocker is free for it: found in the
    // pick-up area among the crates waiting there, and told apart from them by its name.
    PickablesScript* box = DeliverySystem::Instance()->GetAnySpawnedStockItem();
    ASSERT_TRUE(box) << "the second box still waits";
    ASSERT_TRUE(Find("Pick-up Area").Get<GenericAreaBoundaryScript>()->IsWithinBoundary(box->Position()));
    player.Press(Key::Digit4);
    player.Wait(0.3f);
    WalkRoundTheCratesTo(*box->GetEntity());
    EXPECT_EQ(std::ranges::count(player.Texts(), "Box of Detergent"), 1) << "the name over the box in sight";
    work.PickUp(*box->GetEntity());
    ASSERT_TRUE(Hand().GetCurrHeldItem() && Hand().GetCurrHeldItem()->Get<ShopRestockBox>()) << "the box in hand";
    const Entity& shelf = *ShopSystem::Instance()->shoppingShelves[0].shelf->GetEntity();
    player.WalkTo(Flat(shelf.Position() + shelf.Forward() * 1.2f));
    player.Wait(8);
    EXPECT_TRUE(Hand().GetCurrHeldItem() && Hand().GetCurrHeldItem()->Get<ShopRestockBox>())
        << "the restocker leaves a box in the player's hands alone";
    const int before = Row(1).CurrentItemAmount();
    player.LookAt(Row(1).GetEntity()->TransformPoint({0, 0.1f, 0.05f}));
    player.Wait(0.3f);
    player.Hold(MouseButton::Left, 2.2f);
    EXPECT_GT(Row(1).CurrentItemAmount(), before) << "stocked by hand beside the restocker";
}

TEST_F(JourneyFinishedGame, WhereTheRestockerTakesEachBoxIsToldWhileThePlayerStaysAtThePc) {
    events::EventManager::Instance()->EnablePeacefulMode(true);
    // The water machine is full, so its box goes on a rack; the shelf takes its box.
    OrderDrinkBoxes("Water", "box-mineral-water", 1);
    player.WaitFor("Mineral Water (box of 12) is waiting in the pick-up area in front of the laundry.", 10);
    player.Press(Key::Escape);
    player.Wait(0.5f);
    player.Click("Mini Mart Icon");
    player.Wait(0.5f);
    Entity& mart = Find("Mini Mart");
    player.Click(*mart.FindDescendant("box-detergent")->FindDescendant("More"));
    for (const char* button : {"Window/Body/Bar/Cart", "Checkout"}) {
        player.Click(*mart.FindDescendant(button));
        player.Wait(0.4f);
    }
    player.Click(*mart.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
    // The restocker carries both away while the player is still at the desktop, which hides the notices not forced.
    const std::vector<std::string> where = {
        "Budi took the Box of Detergent from the pick-up area to the mini shop's shelves.",
        "Budi took the Mineral Water (box of 12) from the pick-up area to the rack beside the office door."};
    std::set<std::string> seen;
    const auto look = [&] {
        for (const std::string& line : where) {
            if (player.Sees(line)) seen.insert(line);
        }
    };
    for (float second = 0; second < 45; second += 0.2f) {
        player.Wait(0.2f);
        look();
    }
    ASSERT_FALSE(DeliverySystem::Instance()->GetAnySpawnedStockItem()) << "both boxes taken";
    work.LeavePc();
    for (float second = 0; second < 15; second += 0.2f) {
        player.Wait(0.2f);
        look();
    }
    for (const std::string& line : where) EXPECT_TRUE(seen.contains(line)) << line;
}

TEST_F(JourneyFinishedGame, ABoxOfDrinksInThePlayersHandsFillsTheWaterMachineBesideAWorkingRestocker) {
    events::EventManager::Instance()->EnablePeacefulMode(true);
    VendingMachine& water = *VendingMachineManager::Instance()->GetVendingMachine(VendingMachineType::Water)->machine;
    VendingMachineRow* row = nullptr;
    for (const Ref<VendingMachineRow>& each : water.machineRows) {
        if (each->content() && each->content()->product == DataManager::Instance()->GetBuildItemData("mineral-water"))
            row = each.Get();
    }
    ASSERT_TRUE(row) << "a row of mineral water";
    // Two sold, so that there is room.
    row->TakeItem();
    row->TakeItem();
    player.Press(Key::Digit4);
    player.Wait(0.3f);
    Hand().PutInHand(DataManager::Instance()->GetBuildItemData("box-mineral-water"));
    player.Wait(0.4f);
    player.WalkTo(Flat(water.GetEntity()->Position() + water.GetEntity()->Forward() * 1.2f));
    player.Wait(8);
    ASSERT_TRUE(Hand().GetCurrHeldItem()) << "the restocker leaves a box in the player's hands alone";
    const int before = row->CurrentItemCount;
    player.LookAt(row->GetEntity()->TransformPoint({0, 0.1f, 0.05f}));
    player.Wait(0.3f);
    player.Hold(MouseButton::Left, 2.2f);
    player.Wait(0.5f);
    EXPECT_GT(row->CurrentItemCount, before) << "filled by hand";
}

TEST_F(JourneyFinishedGame, EachOfTwoBoxesBoughtAtOnceIsToldOfWhereItWaitsAndWhereTheRestockerTookIt) {
    events::EventManager::Instance()->EnablePeacefulMode(true);
    work.UsePc();
    player.Click("Mini Mart Icon");
    player.Wait(0.5f);
    Entity& mart = Find("Mini Mart");
    for (const char* id : {"box-detergent", "box-bleach"})
        player.Click(*mart.FindDescendant(id)->FindDescendant("More"));
    for (const char* button : {"Window/Body/Bar/Cart", "Checkout"}) {
        player.Click(*mart.FindDescendant(button));
        player.Wait(0.4f);
    }
    player.Click(*mart.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
    // The two arrivals share their text, and so would two boxes that the restocker takes to one place. The
    // restocker stocks the shelf with the first before he fetches the second.
    const auto told = ToldAtThePcAndAfter(30, 60, [](const std::string& text) {
        return text.find(" is waiting in ") != text.npos || text.starts_with("Budi took");
    });
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Box of Bleach is waiting in the pick-up area in front of the laundry.",
                        "Box of Detergent is waiting in the pick-up area in front of the laundry.",
                        "Budi took the Box of Bleach from the pick-up area to the rack beside the office door.",
                        "Budi took the Box of Detergent from the pick-up area to the mini shop's shelves.",
                    }));
}

TEST_F(JourneyFinishedGame, EachBaksoBoxThatTheCookTakesToTheStallIsToldOfAlsoWhileThePlayerIsAtThePc) {
    events::EventManager::Instance()->EnablePeacefulMode(true);
    // A bowl or two sold, and the cook's upgrade that has him fetch what the cart runs short of.
    GerobakBakso& cart = *BaksoSystem::Instance()->Cart();
    for (const BaksoIngredient ingredient : {BaksoIngredient::Micin, BaksoIngredient::KecapManis})
        cart.TakeStock(ingredient);
    StaffManager::Instance()->GetStaff<BaksoStaff>("bakso")->isUpgraded = true;
    work.UsePc();
    player.Click("Grocery Shop Icon");
    player.Wait(0.5f);
    Entity& app = Find("Grocery Shop");
    for (const char* id : {"box-micin", "box-kecap"}) player.Click(*app.FindDescendant(id)->FindDescendant("More"));
    player.Click(*app.FindDescendant("Cart"));
    player.Wait(0.4f);
    player.Click(*app.FindDescendant("Checkout"));
    player.Wait(0.4f);
    player.Click(*app.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
    const auto told =
        ToldAtThePcAndAfter(30, 60, [](const std::string& text) { return text.find(" took the ") != text.npos; });
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Wulan took the Box of Seasoning from the pick-up area to the bakso stall.",
                        "Wulan took the Box of Sweet Soy Sauce from the pick-up area to the bakso stall.",
                    }));
}

TEST_F(JourneyFinishedGame, InkBoughtOnThePcSaysWhereItsCrateWaits) {
    events::EventManager::Instance()->EnablePeacefulMode(true);
    work.UsePc();
    player.Click("Shirt Shop Icon");
    player.Wait(0.5f);
    Entity& app = Find("Shirt Shop");
    player.Click(*app.FindDescendant("ink-cartridge")->FindDescendant("More"));
    player.Click(*app.FindDescendant("Cart"));
    player.Wait(0.4f);
    player.Click(*app.FindDescendant("Checkout"));
    player.Wait(0.4f);
    player.Click(*app.FindDescendant("Confirm Popup/Window/Body/Answers/Confirm"));
    // No hand fetches ink from the pick-up area: its crate waits there for the player.
    player.WaitFor("Ink Cartridge is waiting in the pick-up area in front of the laundry.", 10);
    const auto& orders = DeliverySystem::Instance()->Orders();
    const auto ink = std::ranges::find_if(orders, [](const DeliveryOrder& order) {
        return order.item && order.item->ItemID() == "ink-cartridge" && order.spawnedCrate;
    });
    ASSERT_NE(ink, orders.end());
    EXPECT_TRUE(Find("Pick-up Area").Get<GenericAreaBoundaryScript>()->IsWithinBoundary(ink->spawnedCrate->Position()));
}

TEST_F(JourneyFinishedGame, EachCrateBoughtOnThePcSaysWhereItWaits) {
    // A machine and a piece of furniture: each comes in its own kind of crate, which waits for the player.
    struct Row {
        const char* app;
        const char* id;
        const char* told;
    };
    const Row rows[] = {
        {"Machine Shop", "washer-1", "Washer is waiting in the pick-up area in front of the laundry."},
        {"Decor Store", "hanging-fern", "Hanging Fern is waiting in the pick-up area in front of the laundry."},
    };
    // The crates that were waiting when the game was stored were told of when they came, not again at each load.
    EXPECT_THAT(player.Texts(), testing::Not(testing::Contains(testing::HasSubstr("is waiting in the pick-up area"))));
    events::EventManager::Instance()->EnablePeacefulMode(true);
    const auto& area = *Find("Pick-up Area").Get<GenericAreaBoundaryScript>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        work.UsePc();
        player.Click(fmt::format("{} Icon", row.app));
        player.Wait(0.5f);
        Entity& app = Find(row.app);
        player.Click(*app.FindDescendant(row.id)->FindDescendant("More"));
        for (const char* button : {"Cart", "Checkout", "Confirm Popup/Window/Body/Answers/Confirm"}) {
            player.Click(*app.FindDescendant(button));
            player.Wait(0.4f);
        }
        // The finished game's skills bring these at once.
        player.WaitFor(row.told, 10);
        const auto& orders = DeliverySystem::Instance()->Orders();
        const auto order = std::ranges::find_if(orders, [&](const DeliveryOrder& each) {
            return each.item && each.item->ItemID() == row.id && each.spawnedCrate;
        });
        ASSERT_NE(order, orders.end());
        EXPECT_TRUE(area.IsWithinBoundary(order->spawnedCrate->Position()));
        work.LeavePc();
    }
}

TEST_F(JourneyFinishedGame, WhatIsToldAsAGameLoadsIsStampedInTheChatWithTheClocksTime) {
    // The same game stored again once the kid had sprayed: the wall is marked as the game loads.
    LateSave stored = LateSave::Read("finished");
    const std::string pending = R"("event-bocah-grafiti|-1")";
    const std::size_t at = stored.slot.find(pending);
    ASSERT_NE(at, std::string::npos);
    stored.slot.replace(at, pending.size(), R"("event-bocah-grafiti|1")");
    stored.Launch(game);
    game.LoadScene("Main Scene");
    player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
    player.Wait(1);

    player.Press(Key::Tab);
    player.Wait(0.6f);
    player.Click("Chat Icon");
    player.Click("News Entry");
    player.Wait(0.3f);
    ASSERT_TRUE(player.Sees(
        "No customer comes while the graffiti is on the coin laundry's wall. Scrub it off with the brush."));
    EXPECT_FALSE(player.Sees("00:00")) << "its line is stamped with the morning's 07:00";
}

TEST_F(JourneyFinishedGame, AGraffitiSaysWhyNobodyComesWhereItIsAndHowToEndItAndOnceScrubbedEveryBusinessDrawsAgain) {
    // A mini shop customer who finds nothing of its list on a shelf goes again at once, before anyone could see it.
    // The stored shelf holds only one of the products that the shop offers, so most of its customers would go unseen.
    ASSERT_TRUE(StockEveryOfferedProduct()) << "a row for every product that the shop offers";
    auto& graffiti = *events::EventManager::Existing()->GetEvent<events::EventBocahGrafiti>();
    // The kid of the stored game sprays his piece, and from then on the player is told what it costs and what ends it.
    player.WaitFor("No customer comes while the graffiti is on the coin laundry's wall. Scrub it off with the brush.",
                   120);
    ASSERT_TRUE(graffiti.IsGrafitiOn());
    player.Wait(4);
    EXPECT_TRUE(player.Sees("Graffiti keeps customers away")) << "the HUD's standing notice";
    player.Press(Key::M);
    player.Wait(0.6f);
    EXPECT_TRUE(Find("Graffiti Pin").IsActive()) << "the map marks where it is";
    EXPECT_TRUE(player.Sees("Graffiti"));
    player.Press(Key::M);
    player.Wait(0.6f);

    // Opening sends a customer to each free table all the same; those come, and then nobody.
    work.OpenShop();
    player.Wait(3);
    std::map<CustomerKind, std::set<const LaundryCustomer*>> seen;
    const auto look = [&] {
        for (int kind = 0; kind <= static_cast<int>(CustomerKind::Carpet); ++kind) {
            for (const LaundryCustomer* customer : Spawner().CustomersOf(static_cast<CustomerKind>(kind)))
                seen[static_cast<CustomerKind>(kind)].insert(customer);
        }
    };
    look();
    const auto before = seen;
    for (int second = 0; second < 200; ++second) {
        player.Wait(1);
        look();
    }
    EXPECT_EQ(seen, before) << "nobody of any business comes past the graffiti";

    TakeFromTheWheel(player, "Brush Button");
    StrokeOnce(player, *Find("Shop Graffiti").Children().at(graffiti.CurrActiveIdx())->FindDescendant("Scrub Target"));
    ASSERT_FALSE(graffiti.IsGrafitiOn());
    player.Wait(1);
    EXPECT_FALSE(Find("Graffiti Pin").IsActive());
    EXPECT_FALSE(player.Sees("Graffiti keeps customers away"));

    // Every business draws its next customer when its own delay runs out.
    const std::vector<CustomerKind> timed = {CustomerKind::Counter, CustomerKind::MiniShop, CustomerKind::ShirtPrinting,
                                             CustomerKind::Vending, CustomerKind::Bakso,    CustomerKind::Ride,
                                             CustomerKind::Shoes,   CustomerKind::Carpet};
    std::map<CustomerKind, float> due, came;
    for (const CustomerKind kind : timed) due[kind] = Spawner().SpawnDelayOf(kind);
    const auto after = seen;
    for (float second = 1; second <= 200; ++second) {
        player.Wait(1);
        look();
        for (int kind = 0; kind <= static_cast<int>(CustomerKind::Carpet); ++kind) {
            const auto k = static_cast<CustomerKind>(kind);
            if (!came.contains(k) && seen[k] != (after.contains(k) ? after.at(k) : decltype(seen)::mapped_type{}))
                came[k] = second;
        }
    }
    for (const CustomerKind kind : timed) {
        fmt::print("{}: due within {:.0f} s, came after {}\n", EnumName(kind), due[kind],
                   came.contains(kind) ? fmt::format("{:.0f} s", came[kind]) : std::string("never"));
        EXPECT_TRUE(came.contains(kind)) << EnumName(kind);
        // The counter's next customer waits for a free table, which the opening's customers hold.
        if (kind != CustomerKind::Counter) EXPECT_LE(came[kind], due[kind] + 3) << EnumName(kind);
    }
}

TEST_F(JourneyFinishedGame, TheToolsWheelNamesEachToolAsTheNoticesThatSendThePlayerToItDo) {
    // "Scrub it off with the brush": the wheel shows which of its pictures that is.
    player.Press(Key::Q);
    player.Wait(0.6f);
    for (const char* name : {"Brush", "Wrench", "Bat", "Watering Can", "Lint Roller"})
        EXPECT_TRUE(player.Sees(name)) << name;
    player.Click("Brush");
    player.Wait(0.6f);
    const ToolsContainerClass& brush = *ToolsManager::Instance()->GetToolContainer(ToolTypeEnum::Brush);
    EXPECT_EQ(Hand().CurrSelectedItemIdx(), brush.slotIdx) << "the brush in hand";
}

TEST_F(JourneyFinishedGame, TheFirstFightOnEachDeviceSaysOnceHowToSwingRaiseTheBatAndBlock) {
    RefuseTheThug();
    player.WaitFor("How to fight", 10);
    // The lesson names the buttons of the mouse in use.
    const auto lesson = [] {
        for (const LanguageText* text : FindComponents<LanguageText>()) {
            if (text->GetEntity()->IsActive() && text->Text().find("to block for two seconds") != std::string::npos)
                return text->Text();
        }
        return std::string();
    };
    EXPECT_NE(
        lesson().find(
            R"(<sprite="Mouse" name="Left"> swings or punches. <sprite="Mouse" name="Right"> raises the bat to block for two seconds; <sprite="Mouse" name="Left"> while it is up)"),
        std::string::npos)
        << lesson();
    // The finished game is played with a stool in hand, which neither swings nor punches: the lesson sends the
    // player to the bat first.
    ASSERT_TRUE(Hand().IsHoldingObject());
    EXPECT_NE(lesson().find("Take the bat from the tool wheel (Q) or free your hands to punch."), std::string::npos)
        << lesson();
    // All of it clear of where a fighter's health bar shows, also in the longest languages.
    Entity& bar = Find("Boss Bar");
    for (const Language language : {Language::English, Language::German, Language::Hungarian}) {
        if (language != Language::English) {
            OfflineDataManager::Instance()->SetLanguageUsed(language);
            std::erase(OfflineDataManager::Instance()->slot.genericSavedStringList, "fight-lesson-mouse");
            player.Wait(10);
            TellHowToFightOnce();
        }
        player.Wait(0.8f);
        const std::string& told = Find("Top Notice").FindDescendant("Detail")->Get<LanguageText>()->Text();
        ASSERT_NE(told.find("(Q)"), std::string::npos) << told;
        const Rect notice = Rectangle::Of(&Find("Top Notice")).BoundsIn(bar.Parent());
        const Rect shown = Rectangle::Of(&bar).BoundsIn(bar.Parent());
        EXPECT_FALSE(notice.Intersects(shown))
            << int(language) << fmt::format(": the notice down to {}, the bar from {}", notice.min.y, shown.max.y);
    }
    OfflineDataManager::Instance()->SetLanguageUsed(Language::English);
    const auto& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
    EXPECT_EQ(std::ranges::count(flags, "fight-lesson-mouse"), 1) << "kept with the slot";
    // And the wheel gives the bat in the stool's place, as the lesson says.
    TakeFromTheWheel(player, "Bat Button");
    EXPECT_TRUE(Hand().GetCurrHeldItem() && Hand().GetCurrHeldItem()->Get<BaseballBat>()) << "the bat in hand";

    // Once for each device: the keyboard has had it, a gamepad has not.
    player.WaitUntil([] { return !IsTellingHowToFight(); }, "the lesson gone", 20);
    TellHowToFightOnce();
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("How to fight"));
    player.device = InputDevice::Gamepad;
    player.Press(*Control::FromPath("<Gamepad>/dpad/up"));
    player.Wait(0.2f);
    TellHowToFightOnce();
    // The press opened the bag, which hides the HUD: the lesson waits for it to close.
    player.Wait(0.5f);
    ASSERT_TRUE(GameUIScreensManager::Instance()->CurrOpenScreen());
    EXPECT_TRUE(IsTellingHowToFight());
    EXPECT_FALSE(player.Sees("How to fight"));
    player.Press(Key::Escape);
    player.WaitFor("How to fight", 3);
    EXPECT_EQ(lesson().find("Mouse"), std::string::npos) << lesson();
    // With the bat in hand it says only what the bat does, and sends nobody to the wheel.
    EXPECT_TRUE(lesson().starts_with(
        R"(<sprite="Gamepad Icons" name="RT"> swings the bat. <sprite="Gamepad Icons" name="LT"> raises it to block)"))
        << lesson();
    EXPECT_EQ(lesson().find("wheel"), std::string::npos) << lesson();
    EXPECT_EQ(lesson().find("punch"), std::string::npos) << lesson();

    // On a phone it shows the touch buttons that the bat in hand brings, and not the punch button of an empty hand.
    player.Wait(10);
    Service<DeviceInfo>().platform = PlatformKind::Mobile;
    TellHowToFightOnce();
    Service<DeviceInfo>().platform = PlatformKind::Desktop;
    // It may wait behind the graffiti's notice.
    player.WaitFor("How to fight", 20);
    EXPECT_TRUE(lesson().starts_with("<icon=sports_cricket> swings the bat. <icon=shield> raises it")) << lesson();
    EXPECT_EQ(lesson().find("<icon=sports_mma>"), std::string::npos) << lesson();
    EXPECT_EQ(lesson().find("<icon=handyman>"), std::string::npos) << lesson();
}

/// Where a sign over somebody is drawn on the screen in this frame, in pixels; nothing where it is not drawn.
std::optional<Rect> DrawnOnScreen(Entity& sign) {
    const Camera& eye = *Camera::Main();
    DrawQueue queue(eye.MakeView(eye.Aspect()), 1);
    queue.Add(*sign.Get<WorldCanvasRenderer>());
    std::optional<Rect> drawn;
    for (const ListDraw& draw : queue.lists) {
        for (const DrawVertex& vertex : draw.list.Vertices()) {
            if (vertex.color.a == 0) continue;
            const Vec2 at(eye.WorldToScreenPoint(Vec3(draw.list.transform * Vec4(vertex.position, 1))));
            drawn = drawn ? Rect{glm::min(drawn->min, at), glm::max(drawn->max, at)} : Rect{at, at};
        }
    }
    return drawn;
}

TEST_F(JourneyFinishedGame, TheRefusedThugSquaresUpWithoutStrikingWhileTheFirstFightsLessonIsRead) {
    const PlayerHealthSystem& health = *PlayerHealthSystem::Existing();
    const float before = health.HealthPoint();
    RefuseTheThug();
    player.WaitFor("How to fight", 10);
    EnemyPreman& thug = *Find("Thug Spawner").Get<SpawnerPreman>()->spawnedEnemy;
    Entity& bar = *thug.healthDisplay->GetEntity();
    // His bar stays readable under the lesson, as he walks up and once he stands right in front.
    const auto barIsClear = [&](std::string_view when) {
        player.LookAt(thug.Position() + Vec3(0, 1.5f, 0));
        const std::optional<Rect> drawn = DrawnOnScreen(bar);
        ASSERT_TRUE(drawn) << when << ": his bar is not drawn";
        const Rect notice = OnScreen(Find("Top Notice"));
        EXPECT_FALSE(drawn->Intersects(notice))
            << when << fmt::format(": the notice down to {}, the bar up to {}", notice.min.y, drawn->max.y);
        for (const char* hud : {"HUD Status", "HUD Buffs", "HUD Tracker", "Wallet", "HUD Buttons"})
            EXPECT_FALSE(drawn->Intersects(OnScreen(Find(hud)))) << when << ": the bar under the " << hud;
        EXPECT_GT(drawn->min.y, 0) << when << ": the bar within the screen";
    };
    // As the lesson says, the bat from the tool wheel: the wheel hides the HUD and with it the lesson, which waits
    // and then comes back whole.
    player.Wait(2);
    TakeFromTheWheel(player, "Bat Button");
    ASSERT_TRUE(Hand().GetCurrHeldItem() && Hand().GetCurrHeldItem()->Get<BaseballBat>()) << "the bat in hand";
    ASSERT_TRUE(IsTellingHowToFight()) << "the lesson is gone unread";
    player.WaitFor("How to fight", 2);
    // Then a player who only reads, right in front of him.
    const double start = Time().Now();
    for (int tenths = 0; IsTellingHowToFight(); ++tenths) {
        const double into = Time().Now() - start;
        ASSERT_LT(into, 30) << "the lesson never went";
        ASSERT_EQ(health.HealthPoint(), before) << "struck " << into << " s into the lesson";
        if (tenths % 10 == 5 && into < 8) barIsClear(fmt::format("{:.1f} s into the lesson", into));
        player.Wait(0.1f);
    }
    EXPECT_GE(Time().Now() - start, 9) << "the lesson stood its time";
    // Then the fight runs as ever.
    EXPECT_TRUE(thug.targetInRange);
    player.WaitUntil([&] { return health.HealthPoint() < before; }, "his first blow", 10);

    // The lesson in the longest languages, and the longest of the graffiti's notices.
    for (const Language language : {Language::German, Language::Hungarian}) {
        OfflineDataManager::Instance()->SetLanguageUsed(language);
        std::erase(OfflineDataManager::Instance()->slot.genericSavedStringList, "fight-lesson-mouse");
        TellHowToFightOnce();
        player.Wait(0.8f);
        barIsClear(fmt::format("the lesson in language {}", int(language)));
        player.WaitUntil([] { return !IsTellingHowToFight(); }, "the lesson gone", 20);
    }
    OfflineDataManager::Instance()->SetLanguageUsed(Language::English);
    PopupTextManager::Existing()->topPopup->AddNotify(
        {.textID = "popup-graffiti-keeps-customers-away", .duration = 6, .type = PopUpType::Warning}, true);
    player.Wait(0.8f);
    barIsClear("the graffiti's longest notice");
}

TEST_F(JourneyFinishedGame, ThePowerWasherSpraysWhileItsButtonIsHeldAndATapStillSwitchesIt) {
    // The stored game has a stool in hand: the stand refuses it, and offers itself again once the hand is free,
    // without the player having to look away and back.
    ASSERT_TRUE(Hand().GetCurrHeldItem()) << "something in hand";
    const Entity& stand = *CarpetCleaningSystem::Instance()->currPowerWasher()->GetEntity();
    work.Use(stand, "Take the power washer");
    EXPECT_TRUE(player.Sees("You need an empty hand for that.")) << "refused with a full hand";
    player.Press(Key::Digit4);
    player.Wait(0.5f);
    work.Use(stand, "Take the power washer");
    PowerWasherPickableScript* washer =
        Hand().GetCurrHeldItem() ? Hand().GetCurrHeldItem()->Get<PowerWasherPickableScript>() : nullptr;
    ASSERT_TRUE(washer) << "the washer in hand";
    player.Down(MouseButton::Left);
    player.Wait(1.5f);
    EXPECT_TRUE(washer->IsOn()) << "held, it sprays";
    player.Up(MouseButton::Left);
    player.Wait(0.3f);
    EXPECT_FALSE(washer->IsOn()) << "let go, it stops";

    player.Press(MouseButton::Left);
    player.Wait(1);
    EXPECT_TRUE(washer->IsOn()) << "a tap switches it on";
    player.Press(MouseButton::Left);
    player.Wait(0.3f);
    EXPECT_FALSE(washer->IsOn()) << "and the next one off";
}

TEST_F(JourneyFinishedGame, AShelfsPriceTagOffersItsPriceWhereverTheLookFallsOnIt) {
    const Entity& shelf = *ShopSystem::Instance()->shoppingShelves[0].shelf->GetEntity();
    player.WalkTo(Flat(shelf.Position() + shelf.Forward() * 1.3f));
    player.Wait(0.3f);
    for (int row = 0; row < 4; ++row) {
        const Entity& tag = *Row(row).GetEntity()->FindChild("Tag");
        std::vector<std::string> missed;
        // Over the tag's face and a finger's breadth round it.
        for (const float x : {-0.14f, -0.07f, 0.0f, 0.07f, 0.14f}) {
            for (const float y : {-0.05f, 0.0f, 0.05f}) {
                player.LookAt(tag.TransformPoint({x, y, 0}));
                player.Wait(0.1f);
                if (!player.Sees("Change Price")) missed.push_back(fmt::format("({}, {})", x, y));
            }
        }
        EXPECT_TRUE(missed.empty()) << "row " << row + 1 << " misses at " << fmt::format("{}", fmt::join(missed, " "));
    }
}

TEST_F(JourneyFinishedGame, APairIsPutIntoThePolisherWhereverTheLookFallsOnItsTrayOrFrontAndTheControlsStayApart) {
    const ShoeCleaningMachine& polisher = *ShoeCleaningManager::Instance()->Machine();
    const Entity& machine = *polisher.GetEntity();
    Hand().PutInHand(DataManager::Instance()->GetBuildItemData("shoes-black"), "1|2|0|False");
    player.WalkTo(Flat(machine.Position() + machine.Forward() * 1.1f));
    player.Wait(0.3f);
    const auto offered = [&](Vec3 local) {
        player.LookAt(machine.TransformPoint(local));
        player.Wait(0.1f);
        for (const char* offer : {"Put the shoes in", "White polish", "Black polish", "Pull the lever"}) {
            if (player.Sees(offer)) return std::string(offer);
        }
        return std::string("nothing");
    };
    std::vector<std::string> wrong;
    const auto expect = [&](Vec3 local, std::string_view offer) {
        const std::string seen = offered(local);
        if (seen != offer) wrong.push_back(fmt::format("({}, {}, {}): {}", local.x, local.y, local.z, seen));
    };
    // The tray on top, the rest of the top behind the buttons, and the drum's face below them.
    for (const float x : {-0.25f, -0.1f, 0.05f, 0.2f}) {
        for (const float z : {-0.15f, 0.0f}) expect({x, 0.88f, z}, "Put the shoes in");
        for (const float y : {0.25f, 0.45f, 0.65f}) expect({x, y, 0.27f}, "Put the shoes in");
    }
    for (const float x : {0.05f, 0.2f}) expect({x, 0.88f, 0.15f}, "Put the shoes in");
    expect({-0.22f, 0.91f, 0.21f}, "White polish");
    expect({-0.08f, 0.91f, 0.21f}, "Black polish");
    expect({0.4f, 1.05f, 0.0f}, "Pull the lever");
    EXPECT_TRUE(wrong.empty()) << fmt::format("{}", fmt::join(wrong, "; "));
}

TEST_F(JourneyFinishedGame, AShirtThatTheFullHandsCannotTakeIsStillOfferedUntilItIsTaken) {
    ShirtPrinterMachineScript& printer = *ShirtPrintingSystem::Instance()->currPrinterMachine();
    work.UseFromTheFront(*printer.GetEntity(), "Design a shirt");
    player.Click("Size M");
    player.Click("Shirt Red");
    player.Click("Print");
    player.Wait(printer.printingDuration + 0.5f);
    ASSERT_TRUE(Hand().GetCurrHeldItem()) << "the stored game's player holds the stool";
    work.StepUpTo(*printer.GetEntity());
    player.WaitFor("Take the shirt");
    for (int press = 0; press < 2; ++press) {
        player.Press(Key::E);
        player.Wait(1);
        EXPECT_TRUE(player.Sees("You need an empty hand for that.")) << press;
        EXPECT_TRUE(player.Sees("Take the shirt")) << "refused, the offer stays: " << press;
    }
    EXPECT_FALSE(GameUIScreensManager::Find<ShirtPrinterUiScreen>()->screenObject()->IsActive());
    player.Press(Key::Digit4);
    player.Wait(0.5f);
    player.WaitFor("Take the shirt");
    player.Press(Key::E);
    player.Wait(0.5f);
    ASSERT_TRUE(Hand().GetCurrHeldItem());
    EXPECT_TRUE(Hand().GetCurrHeldItem()->Get<ShirtPrintingPickableScript>()) << "the printed shirt in hand";
}

TEST_F(JourneyFinishedGame, TheLightestThingsThrownUpHighComeDownWithinReach) {
    // The throw gives each thing the same push: the light ones must not fly off over the roofs and out of the town.
    const Vec3 from = Find("Coin Ride").TransformPoint({0, 0, 4});
    for (const char* id : {"printed-shirt", "ink-cartridge", "nasi-bungkus", "bakso-bowl", "shoes-white",
                           "leftover-sock", "detergent"}) {
        SCOPED_TRACE(id);
        player.Teleport(from);
        player.Wait(0.3f);
        Hand().PutInHand(DataManager::Instance()->GetBuildItemData(id));
        player.Wait(0.5f);
        const Ref<Entity> thrown = Hand().GetCurrHeldItem();
        ASSERT_TRUE(thrown);
        const Vec3 feet = Find("Player").Position();
        player.LookAt(feet + Vec3(0, 10, 0) + Find("Player").Forward() * 10.0f);
        player.Press(Key::G);
        player.Wait(5);
        ASSERT_TRUE(thrown);
        const Vec3 at = thrown->Position();
        EXPECT_LT(glm::length(Flat(at - feet)), 10) << "it lands a few steps away";
        EXPECT_LT(at.y - feet.y, 1.5f) << "back on the ground, not up on a roof";
        EXPECT_GT(at.y - feet.y, -1.5f) << "not through the ground";
        thrown->Destroy();
    }
}

/// Where a world canvas is drawn in this frame, in screen pixels from the bottom left, clipping nothing behind the eye;
/// nothing when it is not drawn.
std::optional<Rect> DrawnInPixels(Entity& sign) {
    const Vec2 size = Service<Screen>().Size();
    const View view = Camera::Main()->MakeView(size.x / size.y);
    DrawQueue queue(view, 1);
    queue.Add(*sign.Get<WorldCanvasRenderer>());
    std::optional<Rect> drawn;
    for (const ListDraw& draw : queue.lists) {
        for (const DrawVertex& vertex : draw.list.Vertices()) {
            const Vec4 clip = view.viewProjection * draw.list.transform * Vec4(vertex.position, 1);
            if (clip.w <= 0) continue;
            const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
            drawn = drawn ? Rect{glm::min(drawn->min, pixel), glm::max(drawn->max, pixel)} : Rect{pixel, pixel};
        }
    }
    return drawn;
}

/// A screen element's box in the same pixels.
Rect InPixels(Entity& element) {
    const Rect local = Rectangle::Of(&element).LocalRect();
    const Mat4& world = element.WorldMatrix();
    const Vec2 a(world * Vec4(local.min, 0, 1)), b(world * Vec4(local.max, 0, 1));
    return {glm::min(a, b), glm::max(a, b)};
}

TEST_F(JourneyFinishedGame, TheCarpetsProgressBarReadsClearOfTheHudFromEachSideThatThePlayerSpraysFrom) {
    CarpetCleaningSystem::Instance()->SpawnCarpet(0);
    Entity& bar = Find("Carpet Progress");
    // The game's graffiti stands as a notice under the HUD's left column.
    RaiseCondition(PermanentNotifyID::ObstacleGrafiti);
    player.Wait(1.5f);
    const Entity& room = Find("Carpet Room");
    // By the washer at the back, behind the carpet, along both long sides and from the customer's shutter, looking
    // at the carpet's middle as one does while spraying it; and from either side of the customer's spot at the near
    // half's far corners, where the bar comes up to the top right corner and must stay under the buttons there.
    const Vec3 middle{0, 0.1f, 0.4f};
    const struct {
        Vec3 from, at;
        const char* clearOf[4];
    } views[] = {
        {{1.3f, 0, 2.2f}, middle, {"Top Left", "Top Right"}},
        {{0, 0, 2.2f}, middle, {"Top Left", "Top Right"}},
        {{-1.8f, 0, 0.4f}, middle, {"Top Left", "Top Right"}},
        {{1.8f, 0, 0.4f}, middle, {"Top Left", "Top Right"}},
        {{0, 0, -1.6f}, middle, {"Top Left", "Top Right"}},
        {{1.6f, 0, -1.4f}, {-0.6f, 0.1f, -0.6f}, {"Top Left", "Wallet", "HUD Buttons"}},
        {{1.6f, 0, -1.4f}, {-0.6f, 0.1f, 0.3f}, {"Top Left", "Wallet", "HUD Buttons"}},
        {{-1.6f, 0, -1.4f}, {-0.6f, 0.1f, 0.3f}, {"Top Left", "Wallet", "HUD Buttons"}},
        // From the washer's side at the carpet's near corners, where the bar comes up to the top left column.
        {{1.3f, 0, 2.2f}, {-0.4f, 0.1f, 1.0f}, {"Map And Status", "HUD Buffs", "Left Notice 1", "Top Right"}},
        {{1.0f, 0, 2.2f}, {-0.4f, 0.1f, 1.0f}, {"Map And Status", "HUD Buffs", "Left Notice 1", "Top Right"}},
        {{1.3f, 0, 2.2f}, {-0.3f, 0.1f, 0.8f}, {"Map And Status", "HUD Buffs", "Left Notice 1", "Top Right"}},
    };
    const char* pictures = std::getenv("QUELLORA_PICTURES");
    int pictured = 0;
    // In the reference window, and in a smaller and a squarer one, where the HUD's corners take more of the view.
    for (const glm::ivec2& window : {glm::ivec2(1280, 720), glm::ivec2(960, 540), glm::ivec2(1024, 768)}) {
        Service<Screen>().SetSize(window);
        for (const auto& view : views) {
            SCOPED_TRACE(fmt::format("{}x{} from {} {} at {} {}", window.x, window.y, view.from.x, view.from.z,
                                     view.at.x, view.at.z));
            player.Teleport(room.TransformPoint(view.from));
            player.Wait(0.2f);
            player.LookAt(room.TransformPoint(view.at));
            player.Wait(0.2f);
            if (pictures) player.Screenshot(fmt::format("{}/carpet-bar-{}.png", pictures, ++pictured));
            const std::optional<Rect> drawn = DrawnInPixels(bar);
            ASSERT_TRUE(drawn) << "the bar is in sight while the carpet is";
            const Vec2 size = Service<Screen>().Size();
            EXPECT_LE(drawn->max.y, size.y) << "under the top of the view";
            // A squarer window is narrower for its height, and the bar, which only comes down, may reach past a side
            // there as the player turns from it.
            if (window.x * 9 == window.y * 16) {
                EXPECT_TRUE(drawn->min.x >= 0 && drawn->max.x <= size.x) << "whole in the view";
            }
            for (const char* corner : view.clearOf) {
                if (!corner) continue;
                Entity& shown = Find(corner);
                ASSERT_TRUE(shown.IsActive()) << corner;
                const Rect panel = InPixels(shown.FindDescendant("Panel") ? *shown.FindDescendant("Panel") : shown);
                const bool overlaps = drawn->min.x < panel.max.x && drawn->max.x > panel.min.x &&
                                      drawn->min.y < panel.max.y && drawn->max.y > panel.min.y;
                EXPECT_FALSE(overlaps) << "the bar " << drawn->min.x << ".." << drawn->max.x << " x " << drawn->min.y
                                       << ".." << drawn->max.y << " and the " << corner << " " << panel.min.x << ".."
                                       << panel.max.x << " x " << panel.min.y << ".." << panel.max.y;
            }
        }
    }
    Service<Screen>().SetSize({1280, 720});
}

TEST_F(JourneyFinishedGame, EachHandSentToRestSitsOnSomethingSolidAtItsIdleSpot) {
    std::vector<LaundryStaffBaseClass*> hands;
    for (const auto& entry : StaffManager::Instance()->staffList) {
        // The rider has no rest switch: the staff app covers it.
        if (!entry.isUnlocked || !entry.staffNPC || dynamic_cast<DeliveryLaundryStaff*>(&*entry.staffNPC)) continue;
        hands.push_back(&*entry.staffNPC);
        if (!entry.staffNPC->IsResting()) entry.staffNPC->ToggleIsResting();
    }
    ASSERT_GE(hands.size(), 8u) << "every hand of the finished game";
    const char* pictures = std::getenv("QUELLORA_PICTURES");
    for (LaundryStaffBaseClass* hand : hands) {
        const Entity& body = *hand->GetEntity();
        const Vec3 spot = hand->idlePos->Position();
        player.WaitUntil([&] { return glm::distance(Flat(body.Position()), Flat(spot)) < 0.05f; },
                         body.Name() + " at its idle spot", 90);
        player.Wait(1);
        const Vec3 hips = body.FindDescendant("Figure/Hips")->Position();
        const auto under = Raycast(hips, -kUp, 1.5f, LayerMask::All());
        ASSERT_TRUE(under) << body.Name();
        EXPECT_LT(hips.y - under->point.y, 0.2f) << body.Name() << " sits on " << under->collider->GetEntity()->Path();
        EXPECT_GT(under->point.y - spot.y, 0.35f) << body.Name() << ": at a seat's height over its floor";
        if (pictures) {
            player.Teleport(body.TransformPoint({0.6f, 0, 1.8f}));
            player.Wait(0.3f);
            player.LookAt(hips);
            player.Screenshot(fmt::format("{}/resting-{}.png", pictures, body.Name()));
        }
    }
    // Back at work, the seat goes with the pose.
    LaundryStaffBaseClass& first = *hands.front();
    first.ToggleIsResting();
    player.Wait(1);
    EXPECT_FALSE(first.GetEntity()->FindDescendant("Rest Seat")->IsActive());
    EXPECT_GT(first.GetEntity()->FindDescendant("Figure/Hips")->Position().y - first.idlePos->Position().y, 0.8f)
        << "standing";
}

TEST_F(JourneyFinishedGame, TheWalksToTheOfficeAndBackPassTheHandsWaitingBehindTheCounterWithoutBackingOff) {
    // The two who wait behind the counter, at their spots of the day's start.
    for (const char* name : {"Cashier Staff", "Folder Staff"}) {
        const Entity& body = Find(name);
        const Vec3 spot = body.Get<LaundryStaffBaseClass>()->idlePos->Position();
        player.WaitUntil([&] { return glm::distance(Flat(body.Position()), Flat(spot)) < 0.05f; },
                         std::string(name) + " at its idle spot", 30);
    }
    const Vec3 office = Find("Office Door Spot").TransformPoint({0, 0, -0.8f});
    const struct {
        const char* from;
        Vec3 at;
    } ways[] = {
        {"the front door", Find("Shop Door Spot").TransformPoint({0, 0, -1})},
        {"the counter's right end", Find("Counter Customer Spot").TransformPoint({1.5f, 0, 0})},
        {"the big room's door", {4.6f, 0, 3.9f}},
    };
    for (const bool carrying : {false, true}) {
        if (carrying) {
            player.Press(Key::Digit4);
            player.Wait(0.3f);
            Hand().PutInHand(DataManager::Instance()->GetBuildItemData("box-mineral-water"));
            player.Wait(0.4f);
            ASSERT_TRUE(Hand().GetCurrHeldItem());
        }
        for (const auto& way : ways) {
            SCOPED_TRACE(fmt::format("from {}{}", way.from, carrying ? " with a box" : ""));
            player.Teleport(way.at);
            player.Wait(0.3f);
            const int reroutes = player.reroutes;
            try {
                player.WalkTo(office);
                player.WalkTo(way.at);
            } catch (const StepFailed& failed) {
                ADD_FAILURE() << failed.what();
            }
            EXPECT_EQ(player.reroutes, reroutes) << "held up by somebody and backed off";
        }
    }
}

TEST_F(JourneyFinishedGame, ThePlayerWhoWalksIntoTheShirtPrinterStopsAtItsFront) {
    const Entity& printer = *ShirtPrintingSystem::Instance()->currPrinterMachine()->GetEntity();
    player.Teleport(printer.TransformPoint({0, 0, 2}));
    player.Wait(0.2f);
    player.LookAt(printer.TransformPoint({0, 0.5f, 0}));
    player.Hold(Key::W, 3);
    const Vec3 at = printer.InverseTransformPoint(Find("Player").Position());
    EXPECT_GT(at.z, 0.35f) << "in front of its body, which reaches 0.35 m forward of its middle";
    EXPECT_LT(at.z, 1.2f) << "walked up to it";
}

TEST_F(JourneyFinishedGame, ThePlayerWhoWalksIntoTheCoinRideStopsAtItsBase) {
    const Entity& ride = Find("Coin Ride");
    const float ground = Find("Player").Position().y;
    // From the front, where the line stands, and from either side; behind it is the fence.
    for (const Vec3& from : {Vec3(0, 0, 2.5f), Vec3(2.5f, 0, 0), Vec3(-2.5f, 0, 0)}) {
        player.Teleport(ride.TransformPoint(from));
        player.Wait(0.2f);
        player.LookAt(ride.TransformPoint({0, 1.2f, 0}));
        player.Hold(Key::W, 3);
        const Vec3 at = ride.InverseTransformPoint(Find("Player").Position());
        EXPECT_GT(glm::length(Vec2(at.x, at.z)), 0.72f)
            << "from " << from.x << ", " << from.z << ": off the round base, 0.72 m from its middle";
        EXPECT_NEAR(Find("Player").Position().y, ground, 0.05f)
            << "from " << from.x << ", " << from.z << ": on the ground, not up on the ride";
    }
}

TEST_F(JourneyFinishedGame, AWholeOpenDayChangesTheWalletByWhatWasPaidAndWhatTheDayChangeCollectsAndTakes) {
    using Stat = LaundryStatTypeEnum;
    // Nobody comes while the stored game's graffiti is up.
    auto& graffiti = *events::EventManager::Existing()->GetEvent<events::EventBocahGrafiti>();
    player.WaitUntil([&] { return graffiti.IsGrafitiOn(); }, "the graffiti", 120);
    player.Wait(2);
    TakeFromTheWheel(player, "Brush Button");
    StrokeOnce(player, *Find("Shop Graffiti").Children().at(graffiti.CurrActiveIdx())->FindDescendant("Scrub Target"));
    ASSERT_FALSE(graffiti.IsGrafitiOn());
    // The coin washers and the vending machines keep their takings until they are emptied.
    const auto coinsWaiting = [] {
        float sum = CoinsInTheVendingMachines();
        for (const auto& washer : Shop().GetActiveAutoWasherList()) sum += washer->MoneyStored();
        return sum;
    };
    const float morning = Wallet(), coinsAtMorning = coinsWaiting();
    // The mini shop draws its customers too, once a shelf holds what they ask for. Only the player or a cashier with
    // the special upgrade serves its till, and the stored cashier has none, so each who has shopped waits there.
    ASSERT_TRUE(StockEveryOfferedProduct());

    work.OpenShop();
    std::set<const LaundryCustomer*> shoppers, atTheTill;
    player.WaitUntil(
        [&] {
            for (LaundryCustomer* customer : Spawner().CustomersOf(CustomerKind::MiniShop)) {
                shoppers.insert(customer);
                if (static_cast<ShopCustomer*>(customer)->CurrState() == ShopCustomerState::WaitingPayment)
                    atTheTill.insert(customer);
            }
            return Shop().ShiftState() == LaundryShiftStateEnum::Finished;
        },
        "the night", 600);
    EXPECT_FALSE(shoppers.empty()) << "nobody came to the mini shop";
    EXPECT_FALSE(atTheTill.empty()) << "nobody of the mini shop's customers reached its till";
    // Those still eating pay on their way out, and a counter customer still waiting for his basket may be handed it
    // by the cashier after dark: each is paid before the books are read.
    player.Wait(4);
    player.WaitUntil([] { return Spawner().CustomersOf(CustomerKind::Counter).empty(); },
                     "the counter's last customer gone", 120);
    ASSERT_GT(Today(Stat::BaksoCustServed) * Today(Stat::ShirtPrintingCustServed) * Today(Stat::CarpetCustServed) *
                  Today(Stat::AutoCustomersServed) * Today(Stat::VendingCustServed),
              0)
        << "customers at the stall, the printer, the carpets, the coin washers and the vending machines";
    EXPECT_NEAR(Wallet() - morning, Takings() - (coinsWaiting() - coinsAtMorning), 0.1f) << "by the evening";

    // The day change empties the machines, takes the bills that have come due and pays the staff on auto-pay.
    float wages = 0;
    for (const auto* staff : FindComponents<LaundryStaffBaseClass>())
        wages += staff->isAutoPay && staff->hasWorkedToday ? staff->DayCost() : 0;
    const float expected = Takings() + coinsAtMorning - BillsTakenTonight() - wages;
    work.EndDay();
    EXPECT_NEAR(Wallet() - morning, expected, 0.1f) << "by the next morning";
    EXPECT_EQ(coinsWaiting(), 0);
}

} // namespace
} // namespace quellora
