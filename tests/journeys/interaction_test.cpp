/*
 * Plays through what the player can do with things in front of him: use, give, pay, find and
 * punch. Most tests spawn a small entity from YAML at about eye height, look at it, press real
 * keys and then read the outcome from the managers or the screen. The entity has to be in view
 * before a key is pressed, as the offers follow what is looked at and what is held. Inventory,
 * money and skills live in shared managers, so the tests set the amounts they depend on.
 */
#include "engine/render/outline.h"
#include "engine/ui/text_field.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/player/hands/hand_skins.h"
#include "game/player/hands/player_punch_script.h"
#include "game/player/interaction/generic_on_trigger_enter_event_script.h"
#include "game/player/interaction/generic_triggers.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/player_script.h"
#include "game/progression/skills/skill_manager.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyInteraction : public PlayerTest {
protected:
    // Spawns the thing 1.4 above a free piece of floor, turns to it and gives the player's
    // interaction time to find it. Without the wait, Offers() or a key press right after the call
    // could come too early.
    Entity& LookAtNew(std::string_view yaml) {
        Entity& thing = *Spawn(yaml, FreeFloor() + kUp * 1.4f);
        player.LookAt(thing);
        player.Wait(0.3f);
        return thing;
    }
    // Waits after the key, so callers can check the effect at once.
    void Use() {
        player.Press(Key::E);
        player.Wait(0.3f);
    }
    static std::size_t Offers() { return PlayerInteractScript::Existing()->OfferedTriggers().size(); }
    static float Money() { return GameManager::Instance()->GetCurrency(MoneyType::Lp); }
};

TEST_F(JourneyInteraction, AGiveItemTriggerFollowsWhatIsHeld) {
    Entity& bin =
        LookAtNew("{use: player/interaction/give_item_trigger, with: {items: items/decor/basics#potted-plant}}");
    // The trigger takes only the potted plant, so with the stool in hand there is nothing to
    // offer.
    Give("plastic-stool");
    EXPECT_EQ(Offers(), 0);
    Give("potted-plant");
    EXPECT_TRUE(player.Sees("Give"));
    EXPECT_TRUE(bin.Get<Outline>()->IsEnabled());

    // Slot 2 doesn't hold the plant, so the offer and the outline must both go, although the
    // player still looks at the bin. Slot 1 brings the plant back, and using the bin then empties
    // the hand.
    player.Press(Key::Digit2);
    player.Wait(0.6f);
    EXPECT_EQ(Offers(), 0);
    EXPECT_FALSE(bin.Get<Outline>()->IsEnabled());

    player.Press(Key::Digit1);
    player.Wait(0.5f);
    Use();
    EXPECT_FALSE(Hand().GetCurrHeldItem());
}

TEST_F(JourneyInteraction, SeveralButtonsFollowTheirEntitiesAndOneMayDestroyItself) {
    // The interaction of First destroys its target while it is being handled. Second is inactive
    // at the start, so only one button is offered.
    Entity& desk = LookAtNew(R"(
        use: player/interaction/interactable
        MultipleInteractionTriggerScript: {interactionTriggerList: [First, Second]}
        children:
          - {name: First, GenericInteractEventScript: {interactionNameStringID: interaction-use, onInteract: "..:Destroy"}}
          - {name: Second, active: false, GenericInteractEventScript: {interactionNameStringID: interaction-give}})");
    EXPECT_EQ(Offers(), 1);
    desk.FindChild("Second")->SetActive(true);
    // The offers catch up with a child switched on later within a couple of frames, without the
    // player looking away and back.
    player.Frames(2);
    EXPECT_EQ(Offers(), 2);
    Use();
    // Both buttons are gone, also the one that was not pressed. From here on desk must not be
    // touched.
    EXPECT_EQ(Offers(), 0);
    EXPECT_FALSE(player.Sees("Give"));
}

TEST_F(JourneyInteraction, PayingTakesTheShownPriceAndOnlyFromAnEmptyHandThatCanAffordIt) {
    // The price is a share of the money held plus a fixed part: 0.1 * 1000 + 5 = 105, which leaves
    // 895. The interaction isn't cleared on use, so the same toll can be tried three times.
    auto& toll = *LookAtNew(R"(
        use: player/interaction/interactable
        OnTriggerPayMoney: {interactionNameStringID: interaction-use, isPercentage: true, payPercentage: 0.1, payNeeded: 5,
                            clearInteractionOnInteract: false, needEmptyHandToInteract: true})")
                      .Get<OnTriggerPayMoney>();
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1000);
    EXPECT_FLOAT_EQ(toll.ShownPrice()->price, 105);
    Use();
    EXPECT_FLOAT_EQ(Money(), 895);

    // With 4 the price is 0.4 + 5 = 5.4, more than there is, so nothing is taken, not even a part.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 4);
    Use();
    EXPECT_FLOAT_EQ(Money(), 4);

    // Enough money again, so only the held plant can be the reason for the refusal.
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 1000);
    Give("potted-plant");
    Use();
    EXPECT_FLOAT_EQ(Money(), 1000);
}

TEST_F(JourneyInteraction, AOneTimeFindWaitsForRoomInTheBagAndThenStaysFound) {
    constexpr std::string_view kFind = R"(
        use: player/interaction/interactable
        GenericInteractOnlyOneTimeScript:
          interactionNameStringID: interaction-use
          easterEggID: test-find
          rewardData: [{RewardType: Item, RewardID: potted-plant, RewardAmount: 2}])";
    InventoryManager& inventory = *InventoryManager::Instance();
    // Leaves room for one item while the find gives two. It must then give nothing at all and stay
    // usable, or the second Use would have nothing to collect.
    inventory.AddItem(Item("plastic-stool"), {.amount = inventory.MaxItemAmount(InventoryTypeEnum::GlobalBag) - 1});
    Entity& find = LookAtNew(kFind);
    Use();
    EXPECT_EQ(inventory.GetItemStock("potted-plant"), 0);

    inventory.DestroyItem("plastic-stool");
    Use();
    EXPECT_EQ(inventory.GetItemStock("potted-plant"), 2);
    EXPECT_FALSE(find.IsActive());
    SaveAndRestart();
    // The same YAML makes a new entity, which has to switch itself off because the saved game
    // remembers its easterEggID.
    Entity* again = Spawn(kFind, FreeFloor());
    player.Frames(2);
    EXPECT_FALSE(again->IsActive());
}

TEST_F(JourneyInteraction, AWalkInEventKeepsHoursThatRunPastMidnight) {
    // The start hour is later than the stop hour, so the opening runs over midnight: 23 and 5 are
    // inside, 12 is outside, and 6 is already closed because the stop hour doesn't count.
    Entity& zone = *Spawn(R"(
        SphereCollider: {isTrigger: true}
        TriggerEnterRelay: {}
        GenericOnTriggerEnterEventScript: {isAvailableAllTheTime: false, timeStartAvailable: 22, timeStopAvailable: 6})",
                          FreeFloor());
    player.Frames(2);
    EXPECT_FALSE(zone.Get<Collider>()->IsEnabled()) << "the game starts by day";
    for (const auto& [hour, isOpen] : {std::pair{23.0f, true}, {12.0f, false}, {5.0f, true}, {6.0f, false}}) {
        // Passes the hour in directly, so the test needn't wait for the game's clock.
        zone.Get<GenericOnTriggerEnterEventScript>()->CheckTime(hour);
        EXPECT_EQ(zone.Get<Collider>()->IsEnabled(), isOpen) << hour;
    }
}

TEST_F(JourneyInteraction, OnlyAnEmptyHandPunchesAlsoAfterTheHandModelHasChanged) {
    int hits = 0;
    Entity& bag = LookAtNew("{BoxCollider: {size: 0.4}, GenericPunchableScript: {}}");
    bag.Get<GenericPunchableScript>()->OnPunched.Add(&bag, [&] { ++hits; });
    // Changes the hand model before the first punch. The checks below make sure that one model is
    // left under its parent and that held objects have a place on it, as the later Give relies on
    // it.
    Find("Player").Get<PlayerHandChangeSystem>()->SetHandModel(1, 99, 99);
    player.Frames(3);
    EXPECT_EQ(Find("Hand Models").ChildCount(), 1);
    EXPECT_TRUE(Hand().objectParentOnHandModel);

    player.Press(MouseButton::Left);
    player.Wait(0.7f);
    EXPECT_EQ(hits, 1);
    // The punch must free the hands when it ends; otherwise the missing second hit could come from
    // busy hands and not from the held plant.
    EXPECT_FALSE(PlayerScript::Instance()->AreHandsBusy());
    Give("potted-plant");
    player.Press(MouseButton::Left);
    player.Wait(0.7f);
    EXPECT_EQ(hits, 1);
}

TEST_F(JourneyInteraction, ACutSceneHandTakesTheDefaultLayerWithItsOwnPartsOnly) {
    Entity& shot = Find("Hands Above The Box");
    player.WaitUntil([&] { return shot.ChildCount() == 1; }, "the cut-scene hand");
    Entity& hand = *shot.Children().at(0);
    // The arm and the hand's root are on layer 0, while the hand and bracelet below them stay on
    // 6. The change must therefore not spread through the whole subtree.
    for (const auto& [part, layer] : {std::pair{"ArmRight", 0}, {"HandRight", 6}, {"CloverBracelet", 6}})
        EXPECT_EQ(hand.FindDescendant(part)->Layer(), layer) << part;
    EXPECT_EQ(hand.Layer(), 0);
}

TEST_F(JourneyInteraction, TheMiniShopSkillTakesEffectAsItIsBought) {
    SkillManager& skills = *SkillManager::Instance();
    skills.LoadUnlockedSkills({"IncreaseMiniShopPrice1"});
    // Set to zero after the skill is loaded, so a value above zero can come only from the event
    // invoked next.
    PlayerScript::Instance()->miniShopPriceIncrease = 0;
    skills.OnTotalStatBuffChanged.Invoke(SkillStatBuffTypeEnum::MiniShopPriceIncrease);
    EXPECT_GT(PlayerScript::Instance()->miniShopPriceIncrease, 0);
}

TEST_F(JourneyInteraction, ItsKeysLeaveTheScreenWhileThePhoneOrAWindowTakesThem) {
    LookAtNew(R"(
        use: player/interaction/interactable
        GenericInteractEventScript: {interactionNameStringID: interaction-plank})");
    Give("potted-plant");
    // Waits for the screen to settle, then reads two hints from different sources: "Write on it"
    // belongs to the thing looked at, "Throw" to the plant in the hand. Both have to vanish and
    // return together.
    const auto shown = [&] {
        player.Wait(0.8f);
        return std::pair(player.Sees("Write on it"), player.Sees("Throw"));
    };
    ASSERT_EQ(shown(), std::pair(true, true));

    player.Press(Key::Tab);
    EXPECT_EQ(shown(), std::pair(false, false)) << "under the phone";
    player.Press(Key::Tab);
    EXPECT_EQ(shown(), std::pair(true, true));

    UIUtilityManager::Instance()->ShowPopUpWindowTextBox({.titleStringID = "plank-popup-title"});
    EXPECT_EQ(shown(), std::pair(false, false)) << "under a window";
    UIUtilityManager::Instance()->ClosePopUpWindowTextBox();
    EXPECT_EQ(shown(), std::pair(true, true));

    // The plank's window starts with the focus on its writing: what is typed at once goes to its end, with no click.
    UIUtilityManager::Instance()->ShowPopUpWindowTextBox(
        {.titleStringID = "plank-popup-title", .inputFillText = "Buka", .lockInputAndPauseGame = true});
    // The window was opened with the game paused, and its field must take typing all the same.
    player.Wait(0.5f);
    player.Type("!");
    EXPECT_EQ(FindEntity("Text Box Input")->Get<TextField>()->Text(), "Buka!");
    UIUtilityManager::Instance()->ClosePopUpWindowTextBox();
}

} // namespace
} // namespace quellora
