/*
 * Plays the ironing, folding and money tables and the racks from the player's side, with keyboard,
 * mouse, gamepad and touch. A typical run puts an item described by a property string into the
 * hand, faces a station, uses the action offered there, plays the game and compares the string
 * held afterwards. Others call the tables' staff methods directly to check the queue and how staff
 * and player share a table. The games are reached through one manager, and a basket stays on its
 * table until its game is finished, so leaving early must leave it there.
 */
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_queries.h"
#include "game/core/game_input_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/minigames/folding/minigame_folding_clothes.h"
#include "game/laundry/minigames/ironing/iron.h"
#include "game/laundry/minigames/ironing/ironing_minigame.h"
#include "game/laundry/minigames/table/table_minigame_manager.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/laundry/tables/laundry_storage_rack_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "support/shop_test.h"
#include "support/table_play.h"

namespace quellora {
namespace {

class JourneyTables : public ShopTest {
protected:
    static FoldingTableScript& Folding() { return *Shop().foldingTableList.at(0); }
    static IroningTableScript& Ironing() { return *Shop().ironingTableList.at(0); }
    static MinigameFoldingClothes& FoldingGame() {
        return *MinigameManager::Instance()->GetMinigame<MinigameFoldingClothes>();
    }
    /// The held item's properties; empty for an empty hand.
    static std::string Held() { return ItemPropertiesOf(PickupPlaceScript::Existing()->GetCurrHeldItem()); }
    /// As a customer or a staff member would carry it.
    static Entity* LooseBasket(const std::string& properties) {
        // Belongs to no hand or table yet; the test hands it to a station's staff or customer
        // method, or leaves it loose.
        Entity* basket = Instantiate(Basket("cloth-small")->TemplateObject());
        ApplyItemProperties(basket, properties);
        return basket;
    }

    void Hold(BuildItem* item, std::string properties) {
        // Skips the pickup in the world, so a test can start with laundry in any state. The pause
        // lets the hand settle before the next step.
        PickupPlaceScript::Existing()->PutInHand(item, std::move(properties));
        player.Wait(0.4f);
    }
    void Hold(std::string properties, const std::string& kind = "cloth-small") {
        Hold(Basket(kind), std::move(properties));
    }
    void Face(const Entity& station) {
        // Stands the player 1.3 in front of the station, along its own forward axis. The product
        // with (1, 0, 1) drops the height, so a rack place up on a shelf still puts the player on
        // the floor.
        player.Teleport(station.TransformPoint({0, 0, 1.3f}) * Vec3(1, 0, 1));
        // A station with its origin above the floor, such as a rack place, is aimed at just over
        // that origin. One standing on the floor is aimed at 0.8 up, near its top.
        player.LookAt(station.Position() + kUp * (station.Position().y > 0 ? 0.25f : 0.8f));
    }
    void Use(std::string_view button) {
        // Waiting for the label first makes sure that E goes to the intended action and not to
        // whatever was offered before.
        player.WaitFor(button, 2);
        player.Press(Key::E);
        player.Wait(0.4f);
    }
    // Returns once the game has been entered; the first piece may still be moving, so wait for
    // IsPieceInPlace before a fold that has to count.
    void StartFolding(std::string properties) {
        Hold(std::move(properties));
        Face(*Folding().GetEntity());
        Use("Put on the folding table");
        Use("Fold");
    }
};

class JourneyTableDevices : public JourneyTables, public testing::WithParamInterface<InputDevice> {
    void SetUp() override {
        // The platform has to be chosen before the base SetUp runs, so that the game is set up
        // with it. The other three devices keep the default.
        if (GetParam() == InputDevice::Touch) game.options.platform = PlatformKind::Mobile;
        JourneyTables::SetUp();
    }
};

class JourneyTablesByTouch : public JourneyTables {
    void SetUp() override {
        game.options.platform = PlatformKind::Mobile;
        JourneyTables::SetUp();
    }
};

/// The view's pitch upwards and heading, in degrees.
Vec2 ViewAngles() {
    // Forward (0, 0, 1) gives pitch 0 and heading 0; (1, 0, 0) gives heading 90. Dividing by the
    // horizontal length keeps the pitch independent of the heading.
    const Vec3 forward = Camera::Main()->GetEntity()->Forward();
    return {Degrees(std::atan2(forward.y, glm::length(Vec2(forward.x, forward.z)))),
            Degrees(std::atan2(forward.x, forward.z))};
}

/// Leaving a table's game gives the view back as it was when the player stepped in.
void ExpectViewBack(Vec2 before, const char* table) {
    const Vec2 after = ViewAngles();
    EXPECT_NEAR(after.x, before.x, 3) << table << ": pitch";
    // Headings wrap around, so 179 and -179 must count as 2 apart and not 358.
    EXPECT_NEAR(DeltaAngle(before.y, after.y), 0, 3) << table << ": heading";
}

/// Whether `a` is painted before `b`, and so under it: the one that comes first in the tree.
bool IsPaintedUnder(const Entity& a, const Entity& b) {
    const auto path = [](const Entity& entity) {
        std::vector<int> indices;
        // Walks up to the root and puts each index in front, so the path reads from the root down.
        for (const Entity* at = &entity; at; at = at->Parent()) indices.insert(indices.begin(), at->SiblingIndex());
        return indices;
    };
    // Vectors compare element by element: {0, 2, 5} comes before {0, 3}. A parent's path is the
    // beginning of its child's, so it is shorter and counts as painted first.
    return path(a) < path(b);
}

TEST_F(JourneyTables, TheIronIsSteeredUnderTheProgressBarAndTheWayOut) {
    Hold("2|7|1|3|5|true", "costume-large");
    Face(*Ironing().GetEntity());
    Use("Put on the ironing table");
    Use("Iron");
    const IroningMinigame& game = *MinigameManager::Instance()->GetMinigame<IroningMinigame>();
    player.WaitUntil([&] { return game.CurrState() == TableMinigame::MinigameState::OnGoing; }, "the ironing");
    const Entity& iron = *game.GetIron().GetEntity();
    const Entity& panel = *iron.GetInParent<Canvas>()->GetEntity();
    const Entity& bar = *panel.FindDescendant("Progress");
    // W comes first and is held for 3 to reach the top; its wait condition is true at once. A is
    // then held until the iron is within 60 of the bar sideways.
    for (const Key key : {Key::W, Key::A}) {
        player.Down(key);
        player.WaitUntil([&] { return std::abs(iron.Position().x - bar.Position().x) < 60 || key == Key::W; }, "", 3);
        player.Wait(key == Key::W ? 3 : 0);
        player.Up(key);
    }
    // Without this the painting order could pass although the iron never came near the bar.
    ASSERT_GT(iron.Position().y, bar.Position().y) << "the iron reaches the top";
    for (const char* above : {"Progress", "Hint", "Exit"}) {
        EXPECT_TRUE(IsPaintedUnder(iron, *panel.FindDescendant(above))) << above;
    }
}

TEST_P(JourneyTableDevices, ABasketIsIronedFoldedAndRacked) {
    Hold("2|7|1|3|5|true", "costume-large");
    Face(*Ironing().GetEntity());
    Use("Put on the ironing table");
    EXPECT_EQ(Held(), "");
    // Read after the basket is down and just before stepping in, since this is the view that must
    // come back.
    Vec2 before = ViewAngles();
    Use("Iron");
    PlayIroning(player, GetParam());
    // Only the first field changes, from 2 to 4 by ironing and later from 4 to 5 by folding.
    // Owner, fur and the rest must come through both games untouched.
    EXPECT_EQ(Held(), "4|7|1|3|5|true");
    ExpectViewBack(before, "ironing");

    Face(*Folding().GetEntity());
    Use("Put on the folding table");
    before = ViewAngles();
    Use("Fold");
    PlayFolding(player, GetParam());
    EXPECT_EQ(Held(), "5|7|1|3|5|true");
    ExpectViewBack(before, "folding");
    EXPECT_EQ(LaundryStatTrackingSystem::Instance()->GetTotalStatValue(LaundryStatTypeEnum::LaundryFolded), 1);

    Face(Find("Rack 1/Place 1"));
    Use("Put on the rack");
    // The cashier's lookup goes by customer number: 7 finds the place, while 8 has no basket and
    // gives null.
    EXPECT_EQ(Shop().GetStorageRackForCashier(7), Shop().storageRackList.at(0).Get());
    EXPECT_EQ(Shop().GetStorageRackForCashier(8), nullptr);
    Use("Take the basket");
    EXPECT_EQ(Held(), "5|7|1|3|5|true");
    EXPECT_EQ(Shop().GetStorageRackForCashier(7), nullptr);
}

// The offered button lies beside the crosshair, where a thumb rests to look around.
TEST_F(JourneyTablesByTouch, ADragBegunOnTheOfferedButtonLooksAroundAndATapOnItStillTakes) {
    Hold("5|7|1|3|5|true");
    const Entity& place = Find("Rack 1/Place 1");
    Face(place);
    Use("Put on the rack");
    // The drag comes first because it must take nothing; the basket is then still on the rack for
    // the tap.
    for (const bool drags : {true, false}) {
        Face(place);
        player.WaitFor("Take the basket", 2);
        const Vec2 button = ScreenPointOf(&Find("Interaction 1")).value();
        const Vec2 before = ViewAngles();
        player.Send(TouchEvent{4, TouchPhase::Began, button});
        // The tap skips these moves and ends where it began. The drag goes sideways in six steps
        // of 25, to 150.
        for (int step = 1; drags && step <= 6; ++step) {
            player.Send(TouchEvent{4, TouchPhase::Moved, button + Vec2(25.0f * float(step), 0)});
        }
        player.Send(TouchEvent{4, TouchPhase::Ended, button + Vec2(drags ? 150 : 0, 0)});
        player.Wait(0.4f);
        const float turned = std::abs(DeltaAngle(before.y, ViewAngles().y));
        if (drags) {
            EXPECT_GT(turned, 10) << "the drag turns the view";
            EXPECT_EQ(Held(), "") << "the drag takes nothing";
            // The hand is empty and the rack still has the basket, so the drag did not lose it
            // either.
            EXPECT_NE(Shop().GetStorageRackForCashier(7), nullptr);
        } else {
            EXPECT_LT(turned, 1) << "the tap leaves the view";
            EXPECT_EQ(Held(), "5|7|1|3|5|true") << "the tap takes the basket";
        }
    }
}

TEST_P(JourneyTableDevices, AMoneyBagIsSortedOnce) {
    Hold(LoadAsset<BuildItem>("story/money/items#money-bag"), "0|2");
    Face(Find("Money Table"));
    Use("Put the bag down");
    Use("Sort the money");
    PlayMoneyLaundering(player, GetParam());
    // The first field turns from 0 to 1 once the bag is sorted, and the second is kept.
    EXPECT_EQ(Held(), "1|2");
    // A sorted bag still gets the offer, but using it only brings the message and leaves the bag
    // in the hand.
    Use("Put the bag down");
    player.WaitFor("sorted already", 5);
    EXPECT_EQ(Held(), "1|2");
}

// The pointer jumps back to the middle of the window as the cursor locks again, which the look reads as a motion.
TEST_F(JourneyTables, LeavingMidGameGivesTheViewBackThoughTheMouseMovesWhileItReturns) {
    for (const bool ironing : {true, false}) {
        const Entity& table = ironing ? *Ironing().GetEntity() : *Folding().GetEntity();
        // The cast gives both branches a common type, as the two games are related only through
        // TableMinigame.
        const TableMinigame& game =
            ironing ? static_cast<const TableMinigame&>(*MinigameManager::Instance()->GetMinigame<IroningMinigame>())
                    : FoldingGame();
        // The first round leaves its basket on the ironing table, so the hand is free again for
        // the folding round.
        ironing ? Hold("2|7|1|3|5|true", "costume-large") : Hold("2|3|0|0|0|false");
        Face(table);
        Use(ironing ? "Put on the ironing table" : "Put on the folding table");
        const Vec2 before = ViewAngles();
        Use(ironing ? "Iron" : "Fold");
        player.WaitUntil([&] { return game.CurrState() == TableMinigame::MinigameState::OnGoing; }, "the game");
        player.Wait(1);
        player.Press(PadButton::East);
        const Vec2 middle = Vec2(Service<Screen>().Width(), Service<Screen>().Height()) / 2.0f;
        // Pushes a strong upward or downward motion on ten frames in a row; if the look took it
        // in, the pitch would be far off at the end.
        for (int frame = 0; frame < 10; ++frame) {
            Service<Input>().Push(MouseMoveEvent{middle, {0, -150}});
            player.Frames();
        }
        // If the camera were already back, the motions would have been ordinary looking around and
        // the comparison below would mean nothing.
        ASSERT_TRUE(game.IsMinigameCameraActive()) << "the camera is still on its way back";
        player.WaitUntil([&] { return !game.IsMinigameCameraActive(); }, "the view to return");
        player.Wait(0.3f);
        ExpectViewBack(before, ironing ? "ironing" : "folding");
    }
}

// Each device becomes a test of its own, named after it, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(, JourneyTableDevices,
                         testing::Values(InputDevice::Keyboard, InputDevice::Mouse, InputDevice::Gamepad,
                                         InputDevice::Touch),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(JourneyTables, OnlyTheArrowsDirectionFoldsAndOnlyOnceThePieceLiesStill) {
    // Indexed by the numeric value of the fold direction, so the keys must stay in the order of
    // that enum.
    constexpr Key kKeys[] = {Key::A, Key::D, Key::W, Key::S};
    StartFolding("2|3|0|0|0|false");
    const int wanted = int(FoldingGame().CurrentClothes()->foldDireaction());
    // Pressed while the piece is still arriving, so it must not count, right direction or not.
    player.Press(kKeys[wanted]);
    player.WaitUntil([] { return FoldingGame().IsPieceInPlace(); }, "the piece");
    // Goes through the three other keys: with 2 wanted, the indices are 3, 0 and 1.
    for (int other = 1; other < 4; ++other) player.Press(kKeys[(wanted + other) % 4]);
    EXPECT_TRUE(player.Sees("0/3"));

    player.Press(kKeys[wanted]);
    EXPECT_TRUE(player.Sees("1/3"));
    const Image& bar = *FoldingGame().GetEntity()->FindDescendant("Bar/Fill")->Get<Image>();
    // The share is eased, not linear: one fold of three gives (1/3)^0.7, about 0.46 instead of
    // 0.33.
    EXPECT_NEAR(bar.FillAmount(), std::pow(1 / 3.0f, 0.7f), 1e-4f) << "the bar stands at its share at once";
    // None of these may fill or change the slot that the basket is about to go into.
    for (const Key key : {Key::Digit2, Key::I, Key::Q, Key::Tab}) {
        player.Press(key);
        player.Wait(0.4f);
    }
    PlayFolding(player);
    EXPECT_EQ(Held(), "3|3|0|0|0|false");
    // The finished basket must also stand in the first hand slot of the inventory, not just appear
    // in the hand.
    EXPECT_FALSE(InventoryManager::Instance()->GetItemRuntime(0, InventoryTypeEnum::Hand)->IsEmpty());
}

TEST_F(JourneyTables, TheArrowsFoldWithoutCarryingTheFocusToTheWayOut) {
    StartFolding("2|3|0|0|0|false");
    player.WaitUntil([] { return FoldingGame().IsPieceInPlace(); }, "the piece");
    // Arrows and the D-pad both fold and move the focus in menus. Going through all four
    // directions on each would reach the exit button if the focus followed.
    for (const Key key : {Key::UpArrow, Key::RightArrow, Key::DownArrow, Key::LeftArrow}) player.Press(key);
    for (const PadButton button : {PadButton::DpadUp, PadButton::DpadRight, PadButton::DpadDown, PadButton::DpadLeft})
        player.Press(button);
    EXPECT_EQ(Service<Focus>().Current(), nullptr);
    // With nothing focused, Enter has no button to press; a focused exit would end the game here.
    player.Press(Key::Enter);
    EXPECT_TRUE(Folding().IsPlayerUsing()) << "still at the table";
}

TEST_F(JourneyTables, LeavingAtAnyMomentKeepsTheBasketAndDoesNotPause) {
    StartFolding("2|3|0|0|0|false");
    // Each way starts inside a running game, which is why the loop below steps back in after its
    // checks.
    const std::function<void()> ways[] = {
        [&] { player.Press(Key::Escape); },
        [&] { player.Click("Leave Table"); },
        // In the moment between the last fold and the finish.
        [&] { PlayFolding(player, InputDevice::Keyboard, 3), player.Press(PadButton::East); },
    };
    for (const auto& leave : ways) {
        leave();
        player.Wait(1);
        // The hand stays empty because the basket is still on the table, under its customer's
        // number 3.
        EXPECT_EQ(Held(), "");
        EXPECT_EQ(Folding().CurrBasketNum(), 3);
        EXPECT_FALSE(FoldingGame().IsPieceInPlace());
        EXPECT_FALSE(GameInputManager::Instance()->isEscapeDisabled);
        EXPECT_EQ(Service<Screen>().cursorLock, CursorLock::Locked);
        // Stepping in again proves that the table is usable after leaving, and sets up the next
        // way or the final play.
        Use("Fold");
    }
    PlayFolding(player);
    EXPECT_EQ(Held(), "3|3|0|0|0|false");
}

TEST_F(JourneyTables, ABasketHoldsItsOwnersClothesOrElseAFreshDrawOfItsKind) {
    Shop().StartShift();
    // Cut down to one piece so that the owner's list cannot be mistaken for a fresh draw, which
    // holds more.
    AwaitCustomer(1).clothesList.resize(1);
    const auto clothesOf = [](int number) {
        auto* basket = Instantiate(Basket("suit-large")->TemplateObject())->Get<LaundryBasketPickableScript>();
        basket->custNum = number;
        return ClothesMinigame::ClothesOf(*basket);
    };
    EXPECT_EQ(clothesOf(1).size(), 1u);
    // No customer has the number 50, so the clothes are drawn by the kind of basket; this kind
    // brings six suits.
    const std::vector<ClothesVisual> drawn = clothesOf(50);
    EXPECT_EQ(std::ranges::count(drawn, ClothesType::Suit, &ClothesVisual::type), 6);
}

TEST_F(JourneyTables, OffersNothingToWetOrFoldedLaundryAndRefusesFullHands) {
    // Wet, and already folded: neither table offers to take it, and E leaves it in the hand.
    for (const char* unfit : {"1|3|0|0|0|false", "3|3|0|0|0|false"}) {
        Hold(unfit);
        for (const auto& [table, offer] : {std::pair(Ironing().GetEntity(), "Put on the ironing table"),
                                           {Folding().GetEntity(), "Put on the folding table"}}) {
            Face(*table);
            player.Wait(0.5f);
            EXPECT_FALSE(player.Sees(offer)) << unfit;
            player.Press(Key::E);
            player.Wait(0.4f);
            EXPECT_EQ(Held(), unfit);
        }
        // Empties the hand so that the next basket starts from the same position.
        PickupPlaceScript::Existing()->DestroyCurrHeldItem();
        player.Wait(0.4f);
    }
    Hold("1|3|0|0|0|false");

    // Reserved by hand, as no customer walks up here to do it before putting the laundry down.
    FirstTable().isReserved = true;
    FirstTable().CustomerPutLaundry(LooseBasket("0|4|2|0|0|false"));
    EXPECT_EQ(Shop().GetEmptyDirtyTable(), nullptr);
    Face(*FirstTable().GetEntity());
    // The dirty table makes its offer even to a full hand, then refuses with a message and leaves
    // both baskets where they are.
    Use("Take the dirty laundry");
    player.WaitFor("empty", 5);
    EXPECT_EQ(Held(), "1|3|0|0|0|false");

    PickupPlaceScript::Existing()->DestroyCurrHeldItem();
    player.Wait(0.4f);
    Use("Take the dirty laundry");
    EXPECT_EQ(Held(), "0|4|2|0|0|false");
    // Taking the laundry must also clear the reservation, or the table would never be offered to a
    // customer again.
    EXPECT_EQ(Shop().GetEmptyDirtyTable(), &FirstTable());
}

TEST_F(JourneyTables, TheQueueMovesUpAndNeverOverflows) {
    FoldingTableScript& table = Folding();
    // The table holds three: the player's offer is back after the first and second basket, gone
    // after the third, and the fourth adds nothing.
    for (int number = 1; number <= 4; ++number) {
        table.StaffStartPuttingLaundry();
        table.RefreshInteractions();
        // While a staff member is putting a basket down, the player is not offered the same spot.
        EXPECT_FALSE(table.giveItemInteraction->IsActive());
        table.StaffDonePuttingLaundry(LooseBasket(fmt::format("2|{}|0|0|0|false", number)));
        EXPECT_EQ(table.giveItemInteraction->IsActive(), number < 3);
    }
    ASSERT_EQ(table.spawnedBaskets.size(), 3u);

    // What the folder brings to a full table waits behind the others, once.
    Entity* carried = LooseBasket("4|9|0|0|0|false");
    // Starting from 1, 2, 3 with 9 carried in, the first pass leaves 2, 3, 9 and the second leaves
    // 3, 9.
    for (const int oldest : {2, 3}) {
        table.StaffStartFolding(carried);
        // The exchange hands the basket over and leaves null behind, so the second pass brings
        // nothing and 9 is queued just once.
        table.StaffDoneFolding(std::exchange(carried, nullptr));
        EXPECT_EQ(table.CurrBasketNum(), oldest);
        // The basket next in turn moves to the last position in the list, whatever place it had
        // waited in.
        EXPECT_EQ(table.CurrBasketScript()->GetEntity()->Parent(), table.laundryPos.back().Get());
        EXPECT_EQ(table.spawnedBaskets.back().currBasketNum, 9);
    }
    EXPECT_EQ(table.spawnedBaskets.size(), 2u);
}

TEST_F(JourneyTables, StaffLeaveThePlayersTableAloneAndAnEmptiedTableOnlyEndsTheUse) {
    StartFolding("2|3|0|0|0|false");
    Folding().StaffStartPuttingLaundry();
    Folding().StaffDonePuttingLaundry(LooseBasket("2|4|0|0|0|false"));
    // The table has work, but it must not be given to the folder while the player is using it.
    EXPECT_EQ(Shop().GetFoldingTableForFoldingStaff(), nullptr);
    EXPECT_FALSE(Folding().minigameInteraction->IsActive()) << "the player is still folding there";

    // Clears the table under the running game. Playing on to the end must then hand out no basket
    // and still release the table.
    Folding().ResetState();
    PlayFolding(player);
    EXPECT_EQ(Held(), "");
    EXPECT_FALSE(Folding().IsPlayerUsing());
}

TEST_F(JourneyTables, UpgradesSwapTheModelsAndAddTablesAndRacks) {
    const auto upgrade = [&](LaundryFeatureIDEnum id, int tier) {
        // The tier is set before the event fires, so whoever handles the event finds the new
        // value. The frames after it let the swapped objects settle.
        LaundryUpgradeManager::Instance()->GetFeature(id)->currTier = tier;
        LaundryUpgradeManager::Instance()->OnFeatureUpgraded.Invoke(id);
        player.Frames(2);
    };
    // A tier without a model keeps the one before.
    for (const auto& [tier, shown] : {std::pair(0, 0), {1, 1}, {2, 2}, {3, 2}}) {
        // The pairs are tier and expected model: tier 3 has none of its own and goes on showing
        // model 2.
        upgrade(LaundryFeatureIDEnum::FoldingTable, tier);
        upgrade(LaundryFeatureIDEnum::IroningTable, tier);
        for (const auto& [name, model] : {std::pair("Folding Table", "folding"), {"Ironing Table", "ironing"}}) {
            const auto skins = Find(name).FindChild("Skin Pos")->GetAllInChildren<MeshRenderer>();
            // Exactly one skin means that the old model is gone and not just covered by the new
            // one.
            ASSERT_EQ(skins.size(), 1u);
            EXPECT_EQ(skins[0]->ModelId(), fmt::format("laundry/tables/models#{}_{}", model, shown));
        }
    }
    // Created before the upgrades, to show that baskets already in the shop change too. It takes
    // the default small kind, so the upgrade for large ones must pass it by.
    const Entity& basket = *LooseBasket("0|1");
    upgrade(LaundryFeatureIDEnum::LaundryBasketLarge, 1);
    EXPECT_TRUE(basket.FindDescendant("Woven")->IsActive()) << "it is a small one";
    upgrade(LaundryFeatureIDEnum::LaundryBasketSmall, 2);
    EXPECT_FALSE(basket.FindDescendant("Woven")->IsActive());
    EXPECT_TRUE(basket.FindDescendant("Hamper")->IsActive());

    // With the first table taken, only a newly added one can be returned as empty.
    FirstTable().isReserved = true;
    upgrade(LaundryFeatureIDEnum::DirtyTable, 1);
    EXPECT_EQ(Shop().GetEmptyDirtyTable(), Shop().dirtyTableList.at(1).Get());
    // Tier 1 adds a single table, so the third stays inactive.
    EXPECT_FALSE(Find("Dirty Table 3").IsActive());
    EXPECT_FALSE(Find("Rack 2").IsActive());
    upgrade(LaundryFeatureIDEnum::LaundryShelfLaundry, 1);
    EXPECT_TRUE(Find("Rack 2").IsActive());
}

} // namespace
} // namespace quellora
