/*
 * Plays the hand tools as a player would, from getting one and choosing it on the wheel to its
 * effect in the world, and goes on to the upgrade app, the wrench and gym games and the upgrade
 * lesson. Tests shortcut the preconditions by writing to the game's singletons, then act through
 * simulated input, and read the outcome from entities found by name or from the managers. Waits
 * between input and check are part of each test, since strokes, pours, pop-ups and fades take
 * time. Several tests save and restart midway, so that what they check afterwards has been through
 * the save.
 */
#include "engine/platform/device_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/tools/baseball_bat.h"
#include "game/items/tools/tools_manager.h"
#include "game/items/tools/world_objects.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"
#include "game/laundry/minigames/scored/base_mini_game.h"
#include "game/laundry/minigames/scored/score_counter_mini_game.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/player/hands/hand_skins.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/ui/localization/input_token.h"
#include "game/ui/localization/language_text.h"
#include "support/by_hand.h"
#include "support/lessons.h"
#include "support/player_test.h"

namespace quellora {
namespace {

// Fixture for the tool tests. Own grants a tool without its price or level, Take picks it on the
// wheel, Face aims at the job and Use works it, usually in that order.
class JourneyTools : public PlayerTest {
protected:
    static ToolsManager& Tools() { return *ToolsManager::Instance(); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
    static void SetMoney(float amount) { GameManager::Instance()->SetCurrency(MoneyType::Lp, amount); }
    static float MaxHealth() { return PlayerHealthSystem::Existing()->MaxHealthPoint(); }

    // Writes the tier straight to the container, then refreshes, so that the inventory holds the
    // item for that tier. Tiers count from 0 while item names count from 1: a wrench at tier 1 is
    // "tool-wrench-2". A tool that is not owned has tier -1.
    static void Own(ToolTypeEnum type, int tier = 0) {
        Tools().GetToolContainer(type)->currTier = tier;
        Tools().GetToolContainer(type)->RefreshToolInInventory();
    }

    void Take(std::string_view button) { TakeFromTheWheel(player, button); }

    // The offset is added in world axes, whatever the target's rotation, so its sign picks the
    // side to stand on. The look comes last because the aim depends on where the player has come
    // to stand.
    void Face(const Entity& target, Vec3 offset = {0, 0, 1.8f}, float height = 0.1f) {
        player.Teleport(target.Position() + offset);
        player.Wait(0.3f);
        player.LookAt(target.Position() + kUp * height);
    }

    // Each press gets 1.1 s to play out before the next, so Use(4) is four separate strokes over
    // about 4.4 s.
    void Use(int times = 1) {
        for (int i = 0; i < times; ++i) {
            player.Press(MouseButton::Left);
            player.Wait(1.1f);
        }
    }

    /// From the wheel to the job and back to the bare hand, by the player's present device.
    void SweepAndPour() {
        // Unlike Take, this opens the wheel through Act, which is given both an action and a touch
        // button, so the same steps serve a pad and a touch screen.
        const auto take = [&](std::string_view button) {
            player.Act("Tool Wheel", "Tools Button");
            player.Click(button);
            player.Wait(0.6f);
        };
        Own(ToolTypeEnum::WateringCan);
        take("Brush Button");
        Face(Find("Forecourt Leaves"), {0, 0, -1.6f});
        player.Act("Rotate Positive", "Use Button");
        player.Wait(1.1f);
        // A cleared job shows as its "Job" child switched off, while watered flowers show as
        // "Blooms" switched on.
        EXPECT_FALSE(Find("Forecourt Leaves/Job").IsActive());

        take("Can Button");
        Face(Find("Yard Flowers"), {-1.4f, 0, 0}, 0.5f);
        player.Act("Rotate Positive", "Use Button", 1);
        player.Wait(1.5f);
        EXPECT_TRUE(Find("Yard Flowers/Blooms").IsActive());
        take("Hand Button");
        EXPECT_FALSE(Hand().GetCurrHeldItem());
    }

    // Presses with no wait between them, for the lifting game, which counts presses; tools need
    // the spacing of Use.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) player.Press(MouseButton::Left);
    }
};

// Two troubles on one machine, each of which must yield to its own tool only: the wrench mends the
// breakdown and the brush clears the flood.
TEST_F(JourneyTools, ANewPlayerCanRestoreABrokenAndFloodedMachine) {
    const Entity& spot = Find("Washer Spot");
    Entity* washer = Instantiate(Item("washer-1")->TemplateObject(), spot.Position(), spot.Rotation());
    // Instantiating the template skips the normal placing, so the flag is set by hand and the
    // event raised after it, when listeners can already find the machine marked as placed.
    washer->Get<PickablesScript>()->SetIsPlaced(true);
    washer->Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
    auto& trouble = *washer->Get<MachineObstacleManager>();
    trouble.InitMalfucntion();
    trouble.TriggerFlooding();

    Take("Wrench Button");
    Face(*washer->FindChild("Flood"), {0, 0, -1.5f}, 0);
    Use();
    EXPECT_TRUE(trouble.IsFlooding()) << "the wrong tool";

    // The aim moves from the flood up to the machine's body. Four strokes leave it broken and the
    // fifth mends it; had the earlier stroke at the flood counted, the fourth here would already
    // have been the fifth.
    player.LookAt(washer->Position() + kUp * 0.7f);
    Use(4);
    EXPECT_TRUE(trouble.IsRusak());
    EXPECT_TRUE(washer->FindChild("Repair Bar")->IsActive());
    Use();
    EXPECT_FALSE(trouble.IsRusak());

    Take("Brush Button");
    player.LookAt(washer->FindChild("Flood")->Position());
    Use();
    EXPECT_FALSE(trouble.IsFlooding());
    EXPECT_FALSE(washer->FindChild("Repair Bar")->IsActive());
}

TEST_F(JourneyTools, ByGamepad) {
    player.device = InputDevice::Gamepad;
    SweepAndPour();
}

TEST_F(JourneyTools, ByTouch) {
    // The platform is set before the restart so that the scene starts up as a mobile one; the pad
    // needs only a change of device.
    game.options.platform = PlatformKind::Mobile;
    SaveAndRestart();
    player.device = InputDevice::Touch;
    SweepAndPour();
}

// With 3 points of fur, the first stroke of a tier 1 roller takes 2 and leaves 1, and the second
// clears the rest. Taking one point at a time would need three strokes.
TEST_F(JourneyTools, ABetterRollerTakesFurOffInFewerStrokes) {
    Entity* object = Instantiate(Item("basket-cloth-medium")->TemplateObject(), FreeFloor(), FromEuler({}));
    auto& basket = *object->Get<LaundryBasketPickableScript>();
    basket.SpawnSetBulu(3);
    Own(ToolTypeEnum::Roller, 1);
    Take("Roller Button");
    player.LookAt(object->Position() + kUp * 0.36f);
    Use();
    EXPECT_EQ(basket.BuluHealth(), 1);
    Use();
    EXPECT_FALSE(basket.IsBerbulu());
}

TEST_F(JourneyTools, ABoughtCanPoursOnATapAndTheFlowersWiltOvernight) {
    Face(Find("Can For Sale"), {0, -0.8f, 1.6f}, 0);
    // Exactly the price, so that the balance must land on 0. The restart then shows that both the
    // sale and the can were saved.
    SetMoney(25);
    player.Wait(0.3f);
    player.Press(Key::E);
    EXPECT_EQ(Money(), 0);
    SaveAndRestart();
    EXPECT_FALSE(Find("Can For Sale").IsActive());

    Take("Can Button");
    Face(Find("Yard Flowers"), {-1.4f, 0, 0}, 0.5f);
    // Press and release follow each other with no frame between, the shortest tap possible. The
    // pour must still run to its end and then stop by itself.
    Hand().TryInteractPickable();
    Hand().TryReleaseInteractPickable();
    player.Wait(1.5f);
    EXPECT_FALSE(Hand().IsHeldInteractInteracting());
    EXPECT_TRUE(Find("Yard Flowers/Blooms").IsActive());
    // Raises the change of day directly instead of playing through to the night. The blooms were
    // seen open just before, so it is this event that closes them.
    DayNightManager::Instance()->OnChangeDay.Invoke();
    EXPECT_FALSE(Find("Yard Flowers/Blooms").IsActive());
}

TEST_F(JourneyTools, TheCanStopsPouringWhenItsButtonIsLetGoInThePause) {
    Own(ToolTypeEnum::WateringCan);
    Take("Can Button");
    player.Down(MouseButton::Left);
    player.Wait(1);
    player.Press(Key::Escape);
    player.Wait(0.5f);
    // Without a real pause the release below would be an ordinary one, and the test would pass
    // without having tried anything.
    ASSERT_EQ(Time().Scale(), 0);
    player.Up(MouseButton::Left);
    player.Press(Key::Escape);
    player.Wait(2);
    EXPECT_FALSE(Hand().IsHeldInteractInteracting());
}

// For bramble and wall alike, tier 0 must change nothing and tier 1 must work. The upgrade is made
// while the tool is in the hand, so it must take effect without another visit to the wheel.
TEST_F(JourneyTools, ToughThingsNeedABetterToolAndStayAsTheyWereLeft) {
    Own(ToolTypeEnum::Gunting);
    Own(ToolTypeEnum::BaseballBat);
    Take("Scissors Button");
    Face(Find("Bramble"), {0, 0, 1.8f}, 0.5f);
    Use();
    EXPECT_TRUE(Find("Bramble/Job").IsActive());
    Own(ToolTypeEnum::Gunting, 1);
    player.Wait(0.5f);
    Use();

    Take("Bat Button");
    Face(Find("Old Wall"), {0, 0, 1.8f}, 0.8f);
    Use();
    // A blow from too weak a bat is not even counted, so the two later blows are hits one and two.
    EXPECT_EQ(Find("Old Wall").Get<ObjectDemolish>()->CurrentHit(), 0);
    Own(ToolTypeEnum::BaseballBat, 1);
    player.Wait(0.5f);
    Use(2);

    // Both results are read only after the restart: the bramble must stay cut, and two hits of
    // five must still show the cracked wall.
    SaveAndRestart();
    EXPECT_FALSE(Find("Bramble/Job").IsActive());
    EXPECT_TRUE(Find("Old Wall/Cracked").IsActive()) << "half of five rounds to two";
}

TEST_F(JourneyTools, TheBatAnswersABlowOnce) {
    Own(ToolTypeEnum::BaseballBat);
    Take("Bat Button");
    auto& bat = *Hand().GetCurrHeldItem()->Get<BaseballBat>();
    // Strikes twice in a row and gathers every answer in one string, so a second answer to the
    // same blow would read "blockblock" and fail the comparison.
    const auto blow = [&] {
        std::string answer;
        bat.onBlock = [&](auto&) { answer += "block"; };
        bat.onSuccessParry = [&](auto&) { answer += "parry"; };
        bat.onUnsuccessParry = [&](auto&) { answer += "late"; };
        bat.DoParryOrBlock();
        bat.DoParryOrBlock();
        return answer;
    };
    Hand().TrySecondaryInteractPicable();
    player.Wait(1);
    EXPECT_EQ(blow(), "block");
    // The swing replaces the raised guard. At 0.44 s a blow is parried; the slowed half second
    // that follows adds only about 0.1 s of game time, so the next one comes some 0.54 s into the
    // swing and is late.
    Hand().TryInteractPickable();
    player.Wait(0.44f);
    EXPECT_EQ(blow(), "parry");
    EXPECT_FLOAT_EQ(Time().Scale(), 0.05f) << "a parry slows time";
    // Half a second of the climb back is about a tenth of a second of the game.
    player.Wait(0.5f);
    EXPECT_EQ(blow(), "late");

    player.Wait(0.6f);
    // The guard is raised once more and the bat put away with it up; a bat taken out again must
    // not still be blocking.
    Hand().TrySecondaryInteractPicable();
    Take("Hand Button");
    Take("Bat Button");
    EXPECT_FALSE(bat.IsBlocking());
}

TEST_F(JourneyTools, DamagedTiersAreMendedAndNoItemIsOverwritten) {
    OfflineDataManager& store = *OfflineDataManager::Instance();
    // The tiers are set without a refresh, so only the stored numbers are wrong. On loading, -7
    // becomes -1, not owned, while 4, beyond the tiers there are, falls to 0 and not to the
    // highest.
    Tools().GetToolContainer(ToolTypeEnum::Roller)->currTier = -7;
    Tools().GetToolContainer(ToolTypeEnum::Wrench)->currTier = 4;
    // Stools take the slots that belong to the brush and the roller. After loading, the brush must
    // be back in the hand inventory with both stools still there.
    for (const ToolTypeEnum type : {ToolTypeEnum::Brush, ToolTypeEnum::Roller}) {
        InventoryManager::Instance()->AddItemToSlot(Item("plastic-stool"), nullptr,
                                                    Tools().GetToolContainer(type)->slotIdx, InventoryTypeEnum::Hand);
    }
    ASSERT_TRUE(store.SaveAllData());
    StartInMainScene();
    player.Wait(0.5f);

    EXPECT_EQ(Tools().GetToolCurrTier(ToolTypeEnum::Roller), -1);
    EXPECT_EQ(Tools().GetToolCurrTier(ToolTypeEnum::Wrench), 0);
    // Fetched only after the restart, so that the checks read the inventory that was loaded.
    InventoryManager& inventory = *InventoryManager::Instance();
    EXPECT_EQ(inventory.GetItemStock("plastic-stool", InventoryTypeEnum::Hand), 2);
    EXPECT_TRUE(inventory.HasItem("tool-brush-1", InventoryTypeEnum::Hand));
    EXPECT_TRUE(inventory.CheckInventoryIsFull(InventoryTypeEnum::Hand, 5)) << "the tools' slots are no room";
}

TEST_F(JourneyTools, AnItemInAToolsSlotLeavesInACrateWhenAllElseIsFull) {
    InventoryManager& inventory = *InventoryManager::Instance();
    // Fills both the hand slots and the bag with stools, so the plant put in the brush's slot has
    // nowhere to move when the brush claims it back. It must come as a delivery order instead of
    // being lost.
    for (const auto type : {InventoryTypeEnum::Hand, InventoryTypeEnum::GlobalBag})
        inventory.AddItem(Item("plastic-stool"), {.type = type, .amount = 99});
    const int slot = Tools().GetToolContainer(ToolTypeEnum::Brush)->slotIdx;
    inventory.AddItemToSlot(Item("potted-plant"), nullptr, slot, InventoryTypeEnum::Hand);
    SaveAndRestart();

    // Asserted because the next line reads the first order.
    ASSERT_EQ(DeliverySystem::Instance()->Orders().size(), 1u);
    EXPECT_EQ(DeliverySystem::Instance()->Orders()[0].item, Item("potted-plant"));
    Take("Brush Button");
    EXPECT_EQ(Hand().GetCurrHeldItemData(), Item("tool-brush-1"));
}

TEST_F(JourneyTools, TheAppAsksForMoreThanThePriceAndHidesWhatIsNotOwned) {
    LevelXPManager::Instance()->currPlayerLevel = 3;
    SetMoney(100);
    Face(Find("PC Spot"), {0, -0.76f, -1.6f}, 0.3f);
    player.Wait(0.2f);
    player.Press(Key::E);
    player.Click("Tools Icon");
    player.Click("OK");
    Entity* app = &Find("Tools App");
    player.Wait(0.5f);
    EXPECT_FALSE(app->FindDescendant("Roller Row")->IsActive());
    EXPECT_TRUE(player.Sees("Upgrade $100"));
    const Entity& now = *app->FindDescendant("Wrench Row/Levels/Now");
    EXPECT_NE(now.FindDescendant("Value/Icon")->Get<Image>()->GetColor(),
              now.FindDescendant("Bar/Fill")->Get<Image>()->GetColor())
        << "the stat's icon took the row's colour, which only its bars take";
    Entity& noMoney = *app->FindDescendant("No Money Popup");
    Entity& confirm = *app->FindDescendant("Confirm Popup");
    // The back key takes the no-money pop-up away even while it opens, and leaves the app.
    SetMoney(99);
    player.Click(*app->FindDescendant("Wrench Row/Upgrade"));
    // Escape follows the click with no wait, so it meets the pop-up while it is still opening. It
    // may close only that one layer.
    player.Press(Key::Escape);
    player.Wait(0.5f);
    EXPECT_FALSE(noMoney.IsActive());
    EXPECT_TRUE(app->IsActive());
    // The button wants strictly more main money than the price; the manager then charges just the price.
    const struct {
        float money;
        bool asks;
    } cases[] = {{99, false}, {100, false}, {100.5f, true}};
    // With a price of 100, both 99 and exactly 100 bring up the no-money pop-up, and only 100.5
    // asks to confirm. The asking case must stay last, because its open pop-up is what the lines
    // after the loop read and confirm.
    for (const auto& wallet : cases) {
        SetMoney(wallet.money);
        player.Click(*app->FindDescendant("Wrench Row/Upgrade"));
        player.Wait(0.5f);
        EXPECT_EQ(confirm.IsActive(), wallet.asks) << wallet.money;
        EXPECT_EQ(noMoney.IsActive(), !wallet.asks) << wallet.money;
        if (noMoney.IsActive()) player.Click(*noMoney.FindDescendant("Dismiss"));
        player.Wait(0.5f);
    }
    EXPECT_TRUE(player.Sees("Upgrade your Plain Wrench to a Sturdy Wrench for $100?"));
    player.Click(*app->FindDescendant("Confirm"));
    // The purchase at level 3 goes through; it is the following tier that is locked. The balance
    // is 100.5 - 100 = 0.5.
    player.WaitFor("Needs level 6");
    EXPECT_TRUE(app->FindDescendant("Wrench Row/Upgrade")->IsActive()) << "the lock took the button away";
    EXPECT_EQ(Money(), 0.5f);
    EXPECT_TRUE(InventoryManager::Instance()->HasItem("tool-wrench-2", InventoryTypeEnum::Hand));
}

TEST_F(JourneyTools, TheWrenchGameCountsPartTurnsAndStartsAfreshAfterAWin) {
    Give("pipe-wrench");
    const auto& score = *Find("Wrench Minigame/Score").Get<ScoreCounterMiniGame>();
    // Drags vertically from y 500. A positive value pulls towards smaller y, so 70 ends at 430,
    // while -100 ends at 600, the direction that must score nothing.
    const auto pull = [&](float pixels) {
        player.Drag({640, 500}, {640, 500 - pixels});
        player.Wait(0.3f);
    };
    // The second round uses the same counter, so its reading of 0 after the wrong-way pull shows
    // that the first win left nothing behind. The leak is switched on again because that win
    // switched it off.
    for (int round = 0; round < 2; ++round) {
        Find("Hydrant/Leak").SetActive(true);
        Face(Find("Hydrant"), {0, 0, -1.8f}, 0.5f);
        Use();
        player.Wait(0.6f);
        pull(-100);
        EXPECT_EQ(score.GetCurrent(), 0);
        pull(70);
        EXPECT_NEAR(score.GetCurrent(), 12, 3);
        for (int turn = 0; turn < 3; ++turn) pull(200);
        player.MoveMouse({640, 500});
        player.Down(MouseButton::Left);
        for (const float y : {450.0f, 400.0f, 300.0f}) player.MoveMouse({640, y});
        // The button stays down for 1.5 s after the last movement and is let go only then, so a
        // round can end with the drag unfinished.
        player.Wait(1.5f);
        player.Up(MouseButton::Left);
        EXPECT_FALSE(Find("Hydrant/Leak").IsActive());
    }
}

TEST_F(JourneyTools, AGymWinCannotBeClosedAwayAndCountsOnceADay) {
    SetMoney(20);
    Face(Find("Bang Jaka"), {0, 0, 1.8f}, 1.2f);
    player.Wait(0.3f);
    player.Press(Key::E);
    player.WaitFor("One session is 15Lp");
    player.Click("Let's lift!");
    player.WaitFor("as fast as you can");
    player.Wait(0.3f);
    // Clicks and the use key both count as lifts, so the win is reached with ten of each.
    Tap(10);
    for (int press = 0; press < 10; ++press) player.Press(Key::E);
    ASSERT_EQ(Find("Gym Minigame").Get<BaseMiniGame>()->miniGameResult, BaseMiniGame::MiniGameResult::SUCCESS);
    for (const char* shown : {"Gym Minigame/Countdown", "Gym Minigame/Hint"}) {
        EXPECT_TRUE(Find(shown).IsActive()) << shown << " stays up while the result stands";
    }
    EXPECT_FALSE(Find("Gym Minigame/Leave").IsActive());
    // Closing by force after the win must neither lose the reward nor give it twice: maximum
    // health goes from 100 to 102, and the 15 for the session leaves 5 of 20.
    Find("Gym Minigame").Get<BaseMiniGame>()->ExitMiniGame();
    player.Wait(5.5f);
    EXPECT_EQ(MaxHealth(), 102);
    EXPECT_EQ(Money(), 5);

    Face(Find("Bang Jaka"), {0, 0, 1.8f}, 1.2f);
    player.Wait(0.3f);
    player.Press(Key::E);
    player.WaitFor("Come back tomorrow");
}

TEST_F(JourneyTools, TheLiftingArmsHaveTheSavedSkinAndASecondCloseReportsNothing) {
    Entity& arms = *Find("Home Gym").FindDescendant("Arms");
    const auto skin = [&] { return arms.Get<MeshRenderer>()->GetMaterial(PlayerHandSkin::skinMaterialIdx); };
    const Material* authored = skin();
    // The saved colour is changed before the lift starts, so the arms must take it up at the
    // start. The later call with null must leave that colour in place.
    OfflineDataManager::Instance()->slot.skinColorIdx = 2;
    Face(Find("Home Gym"), {0.3f, 0, 1.3f}, 0.4f);
    player.Wait(0.3f);
    player.Press(Key::E);
    player.WaitFor("as fast as you can");
    const Material* saved = skin();
    EXPECT_NE(saved, authored);
    arms.Get<PlayerHandSkin>()->ChangeSkinColor(nullptr);
    ASSERT_TRUE(skin());
    EXPECT_EQ(skin(), saved);

    auto& lift = *Find("Gym Minigame").Get<BaseMiniGame>();
    int reports = 0;
    lift.SetEvent({.OnCancelled = [&] { ++reports; }});
    const auto& score = *Find("Gym Minigame/Score").Get<ScoreCounterMiniGame>();
    player.Click("Leave");
    // Read straight after Leave, while the game is still fading out, as the baseline that ten more
    // presses must not move.
    const float left = score.GetCurrent();
    for (int press = 0; press < 10; ++press) player.Press(Key::E);
    EXPECT_EQ(score.GetCurrent(), left) << "lifts in the fade-out count for nothing";
    player.Wait(1.5f);
    // A second exit, long after the first; the wait that follows gives a late report time to
    // arrive before the count is checked.
    lift.ExitMiniGame();
    player.Wait(4);
    EXPECT_EQ(reports, 1);
}

// Reads the lifting hint for whichever device a test has set, so the device must be chosen before
// HintOfALift starts the lift.
class JourneyToolsLiftsHint : public JourneyTools {
protected:
    /// The hint as a lift started by the player's present device shows it.
    std::string HintOfALift() {
        Face(Find("Home Gym"), {0.3f, 0, 1.3f}, 0.4f);
        player.Wait(0.3f);
        player.Act("Interact", "Interaction 1");
        player.WaitUntil([&] { return Find("Gym Minigame/Hint").IsActive(); }, "the lift", 3);
        return Find("Gym Minigame/Hint/Text").Get<LanguageText>()->Text();
    }
};

TEST_F(JourneyToolsLiftsHint, NamesTheUseKeyOfTheKeyboard) {
    EXPECT_EQ(HintOfALift(), "Click or press E as fast as you can!");
}

TEST_F(JourneyToolsLiftsHint, NamesTheButtonOfTheGamepad) {
    player.device = InputDevice::Gamepad;
    EXPECT_EQ(HintOfALift(), "Press " + GamepadIconTag("X") + " as fast as you can!");
}

TEST_F(JourneyToolsLiftsHint, OnATouchScreenSaysOnlyToTap) {
    game.options.platform = PlatformKind::Mobile;
    SaveAndRestart();
    player.device = InputDevice::Touch;
    EXPECT_EQ(HintOfALift(), "Tap as fast as you can!");
}

TEST_F(JourneyTools, LeavingTheHomeGymSpendsTheDaysTurn) {
    Face(Find("Home Gym"), {0.3f, 0, 1.3f}, 0.4f);
    player.Wait(0.3f);
    player.Press(Key::E);
    player.WaitFor("as fast as you can");
    player.Wait(0.3f);
    player.Press(Key::Escape);
    // These taps fall after the player has left, so they must not turn the abandoned lift into a
    // win; health stays at 100, yet the day's turn is used up.
    Tap(30);
    player.Wait(4);
    EXPECT_EQ(MaxHealth(), 100);

    // Looks away above the gym and back, so that it is aimed at afresh before the key is pressed.
    player.LookAt(Find("Home Gym").Position() + kUp * 2.0f);
    player.LookAt(Find("Home Gym").Position() + kUp * 0.4f);
    player.Wait(0.3f);
    player.Press(Key::E);
    player.WaitFor("enough lifting");
}

// Claimed lists the finished steps of the two-step lesson as text: "1" once the app has been
// opened, "1 2" once the wrench is upgraded too.
class JourneyToolsLesson : public JourneyTools {
protected:
    static std::string Claimed() { return ClaimedSteps("tutorial-upgrade-tools", 2); }
    Entity& OpenTheApp() {
        Face(Find("PC Spot"), {0, -0.76f, -1.6f}, 0.3f);
        player.Wait(0.2f);
        player.Press(Key::E);
        player.Click("Tools Icon");
        player.Click("OK");
        player.Wait(0.5f);
        return Find("Tools App");
    }
};

TEST_F(JourneyToolsLesson, TheAppOpensItAndTheWrenchsUpgradeAloneEndsIt) {
    LevelXPManager::Instance()->currPlayerLevel = 6;
    SetMoney(1000);
    Own(ToolTypeEnum::Brush);
    Entity& app = OpenTheApp();
    EXPECT_EQ(Claimed(), "1");
    player.Click(*app.FindDescendant("Brush Row/Upgrade"));
    player.Click(*app.FindDescendant("Confirm"));
    player.Wait(0.5f);
    ASSERT_EQ(Tools().GetToolCurrTier(ToolTypeEnum::Brush), 1);
    EXPECT_EQ(Claimed(), "1") << "another tool does not count";
    player.Click(*app.FindDescendant("Wrench Row/Upgrade"));
    player.Click(*app.FindDescendant("Confirm"));
    player.Wait(0.5f);
    ASSERT_EQ(Tools().GetToolCurrTier(ToolTypeEnum::Wrench), 1);
    EXPECT_EQ(Claimed(), "1 2");
}

// The upgrade happens before the lesson begins, so the second step must go by the tier the wrench
// already has, not wait for another upgrade.
TEST_F(JourneyToolsLesson, AWrenchUpgradedBeforeTheAppOpensEndsItAtOnce) {
    Own(ToolTypeEnum::Wrench, 1);
    OpenTheApp();
    EXPECT_EQ(Claimed(), "1 2");
}

} // namespace
} // namespace quellora
