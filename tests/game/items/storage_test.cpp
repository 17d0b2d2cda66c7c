/*
 * Plays the storage screens the way a person does, by keys, clicks, drags, pad and touch, then
 * reads the outcome from the managers behind them. The fixture's lookups turn a slot into an item
 * ID, so a test compares plain strings and an empty slot reads as "". Names on the screen count
 * slots from 1 while the lookups count from 0, so "Chest Slot 8" is checked as slot 7. Tests about
 * saving go through SaveAndRestart and look their entities up again afterwards. The payout test at
 * the end needs no game and checks the arithmetic alone.
 */
#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_properties.h"
#include "game/items/screen/slot_lists.h"
#include "game/items/storage/chest.h"
#include "game/items/storage/general_storage_rack.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/trade/bag_upgrade_manager.h"
#include "game/items/trade/purchase.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using Type = InventoryTypeEnum;

class JourneyStorage : public PlayerTest {
protected:
    static InventoryManager& Inventory() { return *InventoryManager::Instance(); }
    // An empty slot still has a runtime entry, only with a null ItemData. The entry itself is not
    // checked, so the slot must exist.
    static std::string IdOf(const ItemDataRuntime* slot) { return slot->ItemData ? slot->ItemData->ItemID() : ""; }
    static std::string In(Type type, int slot) { return IdOf(Inventory().GetItemRuntime(slot, type)); }
    static std::string InChest(int slot) { return IdOf(Find("House Chest").Get<Chest>()->GetItemRuntime(slot)); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static void SetMoney(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }

    // Stands the player 1.2 units out along the target's own forward direction, so a target can be
    // used only from its front. The turn comes after the teleport because the direction to look in
    // depends on where the player stands.
    void Use(std::string_view name) {
        const Entity& target = Find(name);
        player.Teleport(Flat(target.Position() + target.Forward() * 1.2f));
        player.Wait(0.3f);
        player.LookAt(target);
        player.Wait(0.4f);
        Press(Key::E);
    }

    // Takes keys and pad buttons alike. The wait gives screens and actions started by the button
    // time to finish before the next line reads their result.
    void Press(Control button) {
        player.Press(button);
        player.Wait(0.6f);
    }

    // Both points are looked up before the drag starts, so both names must already be on the
    // screen.
    void Drag(std::string_view from, std::string_view to) {
        player.Drag(player.PointOf(from), player.PointOf(to));
        player.Wait(0.4f);
    }
};

TEST_F(JourneyStorage, AUsedCanTravelsThroughChestAndBagAndARestartAsItWas) {
    Entity* can = Give("paint-mint");
    const std::string full = ItemPropertiesOf(can);
    ApplyItemProperties(can, "mint|1");
    const std::string used = ItemPropertiesOf(can);
    // Were the used can equal to a fresh one, the last comparison would also pass for a can that
    // had lost its state.
    ASSERT_NE(used, full);
    Inventory().AddItem(Item("vase"));

    Use("House Chest");
    Drag("Hand Slot 1", "Chest Slot 3");
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    Drag("Chest Slot 3", "Chest Slot 8");
    // The target slot is occupied, so the two items change places: the vase goes to the chest and
    // the can to the bag slot that the vase left.
    Drag("Bag Slot 1", "Chest Slot 8");
    EXPECT_EQ(In(Type::GlobalBag, 0), "paint-mint");
    Drag("Bag Slot 1", "Chest Slot 1");
    // A caption is no slot, so this drop must leave the can in the chest, where it is found after
    // the restart.
    Drag("Chest Slot 1", "Hand Caption");
    Press(Key::Escape);
    EXPECT_FALSE(ChestSceneInstance::OpenedChest());

    SaveAndRestart();
    EXPECT_EQ(InChest(7), "vase");
    EXPECT_EQ(In(Type::GlobalBag, 0), "");
    Use("House Chest");
    // Two clicks, one to choose and one to place, move an item just as a drag does.
    player.Click("Chest Slot 1");
    player.Click("Hand Slot 1");
    EXPECT_EQ(InChest(0), "");
    EXPECT_EQ(ItemPropertiesOf(Hand().GetCurrHeldItem()), used);
}

TEST_F(JourneyStorage, AMoveThatIsRefusedOrCutShortChangesNothing) {
    Give("vase");
    // Makes room for slot 18, the first one of the second page. The button "Bag Slot 1" then
    // stands for the cactus on one page and for the tea set on the other.
    Inventory().AddSlotAmount(12);
    Inventory().AddItemToSlot(Item("cactus"), 0, "", Type::GlobalBag);
    Inventory().AddItemToSlot(Item("tea-set"), 18, "", Type::GlobalBag);
    Use("House Chest");

    // The chosen button stands for another slot on the second page.
    player.Click("Bag Slot 1");
    player.Click("2");
    player.Click("Chest Slot 1");
    // Neither the cactus that was chosen nor the tea set now under the same button may arrive.
    EXPECT_EQ(InChest(0), "");

    player.Click("Quest items");
    // A vase is no quest item, so the quest bag turns it away.
    Drag("Hand Slot 1", "Quest Slot 1");
    EXPECT_EQ(In(Type::QuestBag, 0), "");

    // The point is taken while the chest is still open. Escape then closes the screen with the
    // button held down, and the release lands where the slot used to be.
    const Vec2 target = player.PointOf("Chest Slot 1");
    player.MoveMouse(player.PointOf("Hand Slot 1"));
    player.Down(MouseButton::Left);
    player.MoveMouse(target);
    player.Press(Key::Escape);
    player.Up(MouseButton::Left);
    EXPECT_EQ(InChest(0), "");
    EXPECT_EQ(In(Type::Hand, 0), "vase");
}

TEST_F(JourneyStorage, AQuestItemGoesOnlyBetweenTheQuestBagAndTheHand) {
    Inventory().AddItem(Item("heirloom"), {.type = Type::QuestBag});
    Inventory().AddItem(Item("vase"));
    Use("House Chest");
    player.Click("Quest items");
    // Refused, which leaves the heirloom in place for the next drag, the one move out of the quest
    // bag that is allowed.
    Drag("Quest Slot 1", "Chest Slot 1");
    Drag("Quest Slot 1", "Hand Slot 1");
    player.Click("Page Tab");
    Drag("Hand Slot 1", "Chest Slot 1");
    Drag("Hand Slot 1", "Bag Slot 2");
    // The vase may enter the hand, but the exchange would put the heirloom into the bag, so the
    // whole move is refused.
    Drag("Bag Slot 1", "Hand Slot 1");
    Drag("Hand Slot 1", "Hand Slot 2");
    // Checking at the end is enough: had an earlier refusal failed, the heirloom would have gone
    // elsewhere and the later drags could not bring it here.
    EXPECT_EQ(In(Type::Hand, 1), "heirloom");
    EXPECT_EQ(In(Type::GlobalBag, 0), "vase");
}

TEST_F(JourneyStorage, WhatAQuestLeftInTheQuestBagOrTheBagStaysThere) {
    // A quest may leave any item in the quest bag, and a quest item in the bag.
    Inventory().AddItem(Item("vase"), {.type = Type::QuestBag});
    Inventory().AddItem(Item("heirloom"));
    Use("House Chest");
    player.Click("Quest items");
    // The vase may not leave the quest bag although it is an ordinary item, since the hand could
    // not give it back.
    Drag("Quest Slot 1", "Hand Slot 2");
    // By clicks, which carry the choice over to the bag's page.
    player.Click("Quest Slot 1");
    player.Click("Page Tab");
    player.Click("Bag Slot 2");
    // The hand and the chest both refuse a quest item that comes from the bag.
    Drag("Bag Slot 1", "Hand Slot 2");
    Drag("Bag Slot 1", "Chest Slot 1");
    EXPECT_EQ(In(Type::QuestBag, 0), "vase");
    EXPECT_EQ(In(Type::GlobalBag, 0), "heirloom");
    EXPECT_EQ(In(Type::GlobalBag, 1), "");
    EXPECT_EQ(In(Type::Hand, 1), "");
    EXPECT_EQ(InChest(0), "");

    // The quest bag does accept the heirloom from the bag, and the choice made on the bag's page
    // survives the change of tab.
    player.Click("Bag Slot 1");
    player.Click("Quest items");
    player.Click("Quest Slot 2");
    EXPECT_EQ(In(Type::QuestBag, 1), "heirloom");
}

TEST_F(JourneyStorage, ThePipeWrenchWaitsAtHomeAndStaysInTheQuestBag) {
    // A restart before anybody has taken the wrench must leave exactly one of it in the world.
    SaveAndRestart();
    ASSERT_EQ(CountInWorld("pipe-wrench"), 1);
    const Entity& wrench = Find("Pipe Wrench");
    player.Teleport(Flat(wrench.Position()) + kForward * 1.2f);
    player.Wait(0.3f);
    player.LookAt(wrench);
    Press(Key::F);
    Press(Key::I);
    player.Click("Quest items");
    Drag("Hand Slot 1", "Quest Slot 2");
    // Sorting closes the gap in front, so the wrench dropped into the second slot ends up in slot
    // 0.
    player.Click("Sort");
    Press(Key::Escape);
    SaveAndRestart();
    EXPECT_EQ(In(Type::QuestBag, 0), "pipe-wrench");
    // Once taken, it must not be laid out at home a second time.
    EXPECT_EQ(CountInWorld("pipe-wrench"), 0);
}

TEST_F(JourneyStorage, TheQuestListSortsWhatItShowsAndTheSortButtonTheWholeQuestBag) {
    Inventory().AddItemToSlot(Item("cactus"), 0, "", Type::QuestBag);
    Inventory().AddItemToSlot(Item("vase"), 20, "", Type::QuestBag);
    Press(Key::I);
    player.Click("Quest items");
    // The list's own sort touches just the slots it shows. The vase in slot 20 is outside them, so
    // the cactus has nothing to change places with.
    Find("Bag Window").Get<UIQuestBagItemSlots>()->SortItem(ItemSortTypeEnum::ItemName);
    EXPECT_EQ(In(Type::QuestBag, 0), "cactus");
    EXPECT_EQ(In(Type::QuestBag, 20), "vase");
    // The button gathers the whole quest bag, so the vase comes forward from slot 20. It lands
    // ahead of the cactus, which is not the alphabetical order of the two IDs.
    player.Click("Sort");
    EXPECT_EQ(In(Type::QuestBag, 0), "vase");
    EXPECT_EQ(In(Type::QuestBag, 1), "cactus");
}

TEST_F(JourneyStorage, WhatIsCarriedKeepsItsStateThroughTheGarden) {
    // Pairs of item ID and state text. The hand is filled in this order, so slot n must hold entry
    // n on each later check.
    const std::pair<std::string, std::string> carried[] = {{"paint-mint", "sky|3"}, {"painting-boats", "1"},
                                                           {"jukebox", "ON"},       {"plank-sign", "Buka"},
                                                           {"washer-1", "TRUE"},    {"coin-washer-1", "12.5|FALSE"}};
    for (const auto& [id, state] : carried)
        Inventory().AddItem(Item(id), {.type = Type::Hand, .itemProperties = state});
    for (const char* scene : {"Back Garden", "Main Scene"}) {
        SceneLoadManager::Instance()->LoadScene(scene, {.isTeleport = true});
        player.Wait(5);
        // The state is read from the objects in the hand and not from the slots, so it must have
        // been put back on the objects that the new scene holds.
        for (int slot = 0; slot < std::ssize(carried); ++slot)
            EXPECT_EQ(ItemPropertiesOf(Hand().handItems[slot]), carried[slot].second) << scene;
    }
}

TEST_F(JourneyStorage, WhatIsLeftInTheGardenIsStillThereAtTheNextVisit) {
    const auto goTo = [&](const char* scene) {
        SceneLoadManager::Instance()->LoadScene(scene, {.isTeleport = true});
        player.Wait(5);
    };
    Give("vase");
    goTo("Back Garden");
    player.LookAt(Find("Bench"));
    Press(Key::G);
    player.Wait(2);
    goTo("Main Scene");
    // The hand is empty away from the garden, so the single vase counted at the end is the one
    // left there and was not carried back.
    EXPECT_EQ(In(Type::Hand, 0), "");
    goTo("Back Garden");
    EXPECT_EQ(CountInWorld("vase"), 1);
}

TEST_F(JourneyStorage, NoJumbleOfKeysAndDragsLosesOrDoublesAnItem) {
    for (const Type type : {Type::Hand, Type::GlobalBag})
        Inventory().AddItem(Item("vase"), {.type = type, .amount = 2});
    Chest& chest = *Find("House Chest").Get<Chest>();
    // Two vases in the hand and two in the bag make 4. Each legal move takes one from a term of
    // this sum and adds it to another, so a total of 3 means a lost vase and 5 a doubled one.
    const auto total = [&] {
        return CountInWorld("vase") + chest.GetItemStock("vase") + Inventory().GetItemStock("vase", Type::Hand) +
               Inventory().GetItemStock("vase", Type::GlobalBag);
    };
    Use("House Chest");
    // The points are taken once, while the chest is open, and reused later without looking up
    // names that may no longer be on the screen.
    std::vector<Vec2> slots;
    for (const char* list : {"Hand", "Bag", "Chest"}) {
        for (const int number : {1, 2}) slots.push_back(player.PointOf(fmt::format("{} Slot {}", list, number)));
    }
    // E is listed twice and so comes up twice as often as another key, 2 picks in 8.
    const std::vector<Key> keys{Key::E, Key::E, Key::I, Key::Escape, Key::F, Key::G, Key::Digit1, Key::Digit2};

    for (int step = 0; step < 150; ++step) {
        if (ChestSceneInstance::OpenedChest() && Random().Range(0, 3) > 0) {
            player.MoveMouse(Random().Pick(slots));
            player.Down(MouseButton::Left);
            player.MoveMouse(Random().Pick(slots));
            // Now and then a key falls into the middle of a drag, which may close the screen under
            // the item being carried.
            if (Random().Range(0, 3) == 0) player.Press(Random().Pick(keys));
            player.Up(MouseButton::Left);
        } else {
            player.Press(Random().Pick(keys));
        }
        player.Frames(Random().Range(1, 20));
        ASSERT_EQ(total(), 4) << "step " << step;
        // Random keys close the chest sooner or later. At each fifteenth step it is opened again,
        // after closing any other screen in its way, so that drags keep being tried.
        if (step % 15 == 0 && !ChestSceneInstance::OpenedChest()) {
            GameUIScreensManager::Instance()->CloseCurrOpenedScreen();
            player.Wait(0.5f);
            chest.Execute();
        }
    }
}

TEST_F(JourneyStorage, NothingThatThePlayerOwnsOutlivesTheWayToTheMenu) {
    game.LoadScene("Main Menu");
    player.Frames(2);
    // A manager that outlived the scene could carry the items, tools or bag size of one game into
    // the next.
    EXPECT_FALSE(InventoryManager::Existing());
    EXPECT_FALSE(ToolsManager::Existing());
    EXPECT_FALSE(BagUpgradeManager::Existing());
}

TEST_F(JourneyStorage, AGamepadMovesAnItemByItsFocus) {
    Inventory().AddItem(Item("vase"));
    // Nothing else opens the bag here, so the first presses must do that and bring the focus to
    // the vase. One South then picks it up and the next puts it down one slot to the right, from 0
    // to 1.
    for (const Control button :
         {PadButton::DpadUp, PadButton::DpadDown, PadButton::South, PadButton::DpadRight, PadButton::South})
        Press(button);
    EXPECT_EQ(In(Type::GlobalBag, 1), "vase");
}

TEST_F(JourneyStorage, AFingerDragsAnItemAndTapsTheHotbar) {
    // Set before the restart, so that the game comes up with the touch controls tapped below.
    game.options.platform = PlatformKind::Mobile;
    SaveAndRestart();
    // With the same name at both ends this is a tap, otherwise a drag. The finger keeps the number
    // 1 through all three phases, which ties them into one gesture.
    const auto touch = [&](std::string_view from, std::string_view to) {
        const Vec2 start = player.PointOf(from);
        const Vec2 end = player.PointOf(to);
        player.Send(TouchEvent{1, TouchPhase::Began, start});
        player.Send(TouchEvent{1, TouchPhase::Moved, end});
        player.Send(TouchEvent{1, TouchPhase::Ended, end});
        player.Wait(0.6f);
    };
    Inventory().AddItem(Item("vase"));
    touch("Bag Button", "Bag Button");
    touch("Bag Slot 1", "Hand Slot 3");
    touch("Close", "Close");
    // The vase lies in the third hand slot and is held only once that slot is chosen.
    touch("Hotbar 3", "Hotbar 3");
    EXPECT_EQ(Hand().GetCurrHeldItemData(), Item("vase"));
}

TEST_F(JourneyStorage, TheHotbarShowsABasketsStepsAndKeepsThemForAStringWithoutAState) {
    const auto colorOf = [](const char* step) {
        return Find(fmt::format("Hotbar 1/Steps/{}", step)).Get<Image>()->GetColor();
    };
    const auto put = [this](const char* id, const char* properties) {
        Inventory().AddItemToSlot(Item(id), 0, properties, Type::Hand, ItemSourceChangeEnum::System);
        player.Wait(0.1f);
    };
    put("basket-cloth-small", "3|12|0|0|0|false");
    ASSERT_TRUE(Find("Hotbar 1/Steps").IsActive());
    // With 3 in the first field, Wash and Fold share a colour and Iron has another. That
    // difference is what the loop below can recognise.
    const Color folded[] = {colorOf("Wash"), colorOf("Dry"), colorOf("Iron"), colorOf("Fold")};
    EXPECT_EQ(folded[0], folded[3]);
    EXPECT_NE(folded[2], folded[3]);
    // An empty text, a single field and an unreadable first field give no usable state, so the
    // colours must stay as the last good text left them.
    for (const char* properties : {"", "3", "x|12"}) {
        put("basket-cloth-small", properties);
        EXPECT_TRUE(Find("Hotbar 1/Steps").IsActive()) << properties;
        EXPECT_EQ(colorOf("Iron"), folded[2]) << properties;
    }
    // The slot now holds something without steps, and the basket's row must not linger over it.
    put("vase", "");
    EXPECT_FALSE(Find("Hotbar 1/Steps").IsActive());
}

TEST_F(JourneyStorage, ARackKeepsOneItemAcrossARestartAndNeedsAnEmptyHand) {
    Entity* can = Give("paint-mint");
    ApplyItemProperties(can, "mint|1");
    const std::string used = ItemPropertiesOf(can);
    Use("Office Rack/Bay 1");
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    // Bay 1 is occupied, so the search for an empty rack moves on to the next.
    EXPECT_EQ(GeneralStorageRackManager::Instance()->GetEmptyRack()->Name(), "Bay 2");

    SaveAndRestart();
    EXPECT_EQ(CountInWorld("paint-mint"), 0);
    Give("vase");
    Use("Office Rack/Bay 1");
    EXPECT_EQ(In(Type::Hand, 0), "vase");
    // The vase stays in the first hand slot while the second, empty one is chosen. The rack asks
    // about the chosen slot and not the whole row.
    Press(Key::Digit2);
    player.LookAt(Find("Office Rack/Bay 4"));
    Use("Office Rack/Bay 1");
    EXPECT_EQ(ItemPropertiesOf(Hand().GetCurrHeldItem()), used);
    EXPECT_EQ(GeneralStorageRackManager::Instance()->GetEmptyRack()->Name(), "Bay 1");
}

TEST_F(JourneyStorage, TheCounterTakesMoneyOnlyForWhatFitsTheBag) {
    // One short of the price, which is 30 as the second half shows: 60 before, 30 after one can.
    SetMoney(29);
    Use("Mint Paint For Sale");
    EXPECT_FALSE(Inventory().HasItem("paint-mint"));

    SetMoney(60);
    // Eleven vases leave a single free slot. The money would pay for two cans, but the second
    // finds no room and its 30 stays with the player.
    Inventory().AddItem(Item("vase"), {.amount = 11});
    Press(Key::E);
    Press(Key::E);
    EXPECT_EQ(Inventory().GetItemStock("paint-mint"), 1);
    EXPECT_EQ(Money(), 30);
}

TEST_F(JourneyStorage, TheScalesBuyAnythingButTheBasicMachinesAndTheBinsPayNothing) {
    SetMoney(0);
    Give("vase");
    Use("Selling Scales");
    EXPECT_EQ(Money(), 10);
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    for (const char* id : {"washer-1", "dryer-1"}) {
        Give(id);
        Use("Selling Scales");
        EXPECT_EQ(In(Type::Hand, 0), id);
    }

    Give("cactus");
    const Entity& bins = Find("Bins");
    player.Teleport(bins.Position() + bins.Forward() * 2.2f + bins.Right() * 0.3f);
    player.LookAt(bins.Position() + kUp * 0.6f);
    // This reference turns null when the object is destroyed. It is taken before the throw because
    // the hand lets go of the object.
    const Ref<Entity> cactus = Hand().GetCurrHeldItem();
    Hand().ThrowHeldObj();
    player.Wait(2);
    EXPECT_FALSE(cactus);
    EXPECT_EQ(Money(), 10);
}

TEST_F(JourneyStorage, TheBinsDoNotSwallowTheBasicMachines) {
    const Entity& bins = Find("Bins");
    for (const char* id : {"washer-1", "dryer-1"}) {
        const Ref<Entity> machine = Instantiate(Item(id)->TemplateObject(), bins.Position() + kUp, bins.Rotation());
        // Time to fall into the bins. A machine that was swallowed would leave a null reference.
        player.Wait(1);
        ASSERT_TRUE(machine) << id;
        machine->Destroy();
    }
}

TEST_F(JourneyStorage, TheSecondChestAndABiggerBagArePaidOnceAndKept) {
    SetMoney(230);
    Use("Office Chest Offer");
    Press(Key::I);
    player.Click("Upgrade Bag");
    // The second click must take nothing: 5 is left of 230, and after the restart the bag has 18
    // slots, still one tier below 24.
    player.Click("Upgrade Bag");
    EXPECT_EQ(Money(), 5);

    SaveAndRestart();
    EXPECT_EQ(Inventory().SaveListItemSlotAmount(Type::GlobalBag), 18);
    BagUpgradeManager& bag = *BagUpgradeManager::Instance();
    EXPECT_EQ(bag.GetNextTierBagSlotAmount(), 24);
    Use("Office Chest");
    EXPECT_TRUE(ChestSceneInstance::OpenedChest());

    // Both numbers lie outside the known tiers. The tier falls back to 0, yet the 18 slots remain,
    // so nothing stored in them loses its place.
    for (const int damaged : {-3, 5}) {
        bag.Load(damaged);
        EXPECT_EQ(bag.Save(), 0);
        EXPECT_EQ(Inventory().SaveListItemSlotAmount(Type::GlobalBag), 18);
    }
}

TEST_F(JourneyStorage, TheSellPointTellsOfASaleByItsOwnNoticeAlone) {
    Give("vase");
    SetMoney(0);
    Use("Selling Scales");
    EXPECT_EQ(Money(), 10);
    EXPECT_TRUE(player.Sees("Sold for"));
    // The entries stay as children while they are hidden, so it is their activity that counts and
    // not their number.
    for (const Entity* entry : Find("Obtained").Children()) EXPECT_FALSE(entry->IsActive()) << "a rising figure too";
}

TEST_F(JourneyStorage, AWalletTellsOfAGainOrAShortfallOnlyWhenAskedTo) {
    GameManager& game = *GameManager::Instance();
    SetMoney(10);
    game.AddCurrency(MoneyType::Lp, 5);
    EXPECT_FALSE(game.ReduceCurrency(MoneyType::Lp, 1000));
    player.Wait(0.2f);
    for (const Entity* entry : Find("Obtained").Children()) EXPECT_FALSE(entry->IsActive()) << "a gain told unasked";
    EXPECT_FALSE(player.Sees("You do not have enough money.")) << "a shortfall told unasked";

    game.AddCurrency(MoneyType::Lp, 5, true);
    EXPECT_FALSE(game.ReduceCurrency(MoneyType::Lp, 1000, true));
    player.Wait(0.2f);
    const auto entries = Find("Obtained").Children();
    EXPECT_TRUE(std::ranges::any_of(entries, [](const Entity* entry) { return entry->IsActive(); }));
    EXPECT_TRUE(player.Sees("You do not have enough money."));
    // 10 + 5 + 5: both gains count, told or untold, and the two refused payments of 1000 take
    // nothing.
    EXPECT_EQ(Money(), 20);
}

TEST(Payout, NeverExceedsWhatTheItemCosts) {
    const struct {
        float sellPrice;
        MoneyType currency;
        float atSellPoint;
        // Everything here was bought for 100. In Lp the sell point pays 20 even with a sell price
        // of 0 or 150, while the trash pays 10, or nothing if the sell price is 0. In Coin both
        // pay the sell price itself.
        float inTrash;
    } cases[] = {{0, MoneyType::Lp, 20, 0}, {150, MoneyType::Lp, 20, 10}, {150, MoneyType::Coin, 150, 150}};
    for (const auto& sale : cases) {
        const ItemPrice price{
            .buyPriceProtected = 100, .moneyTypeSell = sale.currency, .sellPriceProtected = sale.sellPrice};
        EXPECT_FLOAT_EQ(SellPointPayout(price), sale.atSellPoint);
        EXPECT_FLOAT_EQ(TrashPayout(price), sale.inTrash);
    }
}

} // namespace
} // namespace quellora
