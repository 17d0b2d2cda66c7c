/*
 * Plays out the life of carried items by driving a simulated player with keys, looks and frames,
 * then checking the hand, the placer's ghost, the inventory and the save against each other. An
 * item goes from the hand through the ghost to the placed objects' parent, from there into the
 * records of save slot 0, and back into the world after a restart. Input goes through the
 * fixture's player, while item data, inventory and storage are shared singletons that tests also
 * change directly. Many checks therefore follow a few frames or a short wait, because overlaps and
 * hand changes need time to register.
 */
#include "engine/base/random.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/core/game_input_manager.h"
#include "game/core/relays/contact_relays.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/items/placement/object_placer.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/save/stored_saves.h"
#include "support/player_test.h"

namespace quellora {
namespace {

using JourneyCarrying = PlayerTest;

TEST_F(JourneyCarrying, PlacedFurnitureNeedsAHeldPressAndStandsWhereItWasPutAfterARestart) {
    Entity& stool = Find("Plastic Stool");
    const Quat standing = stool.Rotation();
    player.LookAt(stool);
    // A hold of 0.3 s must leave the stool standing and 0.7 s must lift it, so the time needed
    // lies between the two.
    player.Hold(Key::F, 0.3f);
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_LT(Angle(stool.Rotation(), standing), 0.1f) << "the shake left it askew";
    player.Hold(Key::F, 0.7f);
    ASSERT_EQ(Hand().GetCurrHeldItem(), &stool);

    player.LookAt(FreeFloor());
    player.Press(Key::R);
    // Read before placing, because the heading is compared with the stool's angle after the
    // restart. A whole quarter leaves no remainder: 270 gives 0, while 45 would give 45.
    const float heading = Placer().objectSnapCurrentRotaion;
    EXPECT_EQ(std::fmod(heading, 90.0f), 0);
    player.Press(Key::F);
    player.Frames(3);
    ASSERT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_EQ(stool.Layer(), 12);
    EXPECT_TRUE(Near(stool.LocalScale(), Vec3(1)));
    const Vec3 position = stool.Position();
    EXPECT_TRUE(Near(position, FreeFloor(), 0.1f));

    SaveAndRestart();
    // The restart replaces the scene, so the stool is looked up by name again instead of through
    // the reference taken before it.
    ASSERT_EQ(CountInWorld("plastic-stool"), 1) << "the scene's own copy came back beside the saved one";
    EXPECT_TRUE(Near(Find("Plastic Stool").Position(), position));
    // The difference is taken round the circle: 359.95 against 0 counts as 0.05, not as 359.95.
    EXPECT_NEAR(DeltaAngle(Find("Plastic Stool").Euler().y, heading), 0, 0.1f);
}

// Positions and angles must survive save and load to the last digit, or items would creep a little
// with every restart. The second half guards the other side: an item that really changed must not
// be saved with its old numbers.
TEST_F(JourneyCarrying, RestartsLeaveTheSaveAsItWasUntilAnItemIsMovedOrTurned) {
    // Poses as the placer makes them, many of which no stored angles name exactly.
    const Quat onTheCeiling = FromToRotation(kUp, -kUp);
    const Quat onAWall = LookRotation(-kRight);
    const std::vector<std::pair<Vec3, Quat>> poses = {
        {{0.1234567f, 0, 0.3333333f}, AngleAxis(91.50649f, kUp)},
        {{-0.7654321f, 0, -0.1f}, AngleAxis(-33.3f, kUp)},
        {{0.5f, 0, -0.6f}, AngleAxis(359.99f, kUp)},
        {{-0.3f, 0, 0.7f}, AngleAxis(-0.00003f, kUp)},
        {{0.2f, 2.9876543f, 0.2f}, onTheCeiling * AngleAxis(12.345678f, kUp)},
        {{-0.4f, 1.4142135f, -0.5f}, onAWall * AngleAxis(7.77f, kForward)},
        {{0.7f, 0.3f, 0.6f}, AngleAxis(90, kRight) * AngleAxis(45.5f, kUp)},
        {{-0.6f, 0.2f, 0.4f}, glm::normalize(Quat(0.3f, 0.4f, -0.5f, 0.7f))},
    };
    for (const auto& [offset, rotation] : poses) {
        // These plants skip the hand and the ghost. They count as placed because they hang under
        // the storage's parent and are marked by hand.
        Entity* item = Instantiate(Item("potted-plant")->TemplateObject(), FreeFloor() + offset, rotation,
                                   PlacedObjectStorage::Instance()->objectParent);
        item->Get<PickablesScript>()->SetIsPlaced(true);
    }
    // The main scene's records, one line each.
    const auto saved = [] {
        // Saves first and then reads the slot back, so the lines show what was stored and not what
        // is in memory. The at(0) throws if the slot holds no scene list.
        EXPECT_TRUE(OfflineDataManager::Instance()->SaveAllData());
        const PlayerData_Storage_Per_Slot slot = ReadStoredSlot(0).value();
        std::vector<std::string> lines;
        for (const ItemGroundedWithPropertiesSaveData& record : slot.groundItemsList.at(0).groundItemList) {
            const Vec3 at = record.LocalPosition;
            const Vec3 turn = record.LocalEulerAngle;
            // Floats are printed with the shortest text that reads back as the same value, so a
            // change in the last bit already gives a different line.
            lines.push_back(fmt::format("{} at {} {} {} turned {} {} {} {}", record.ItemID, at.x, at.y, at.z, turn.x,
                                        turn.y, turn.z, record.ItemPropeties));
        }
        return lines;
    };
    std::vector<std::string> before = saved();
    // Two rounds are needed: the first compares fresh poses with loaded ones, the second loaded
    // ones with those loaded again. Each round is measured against the one before it.
    for (int restart = 1; restart <= 2; ++restart) {
        SaveAndRestart();
        // Eight poses and the one plant that is there besides them make 9.
        ASSERT_EQ(CountInWorld("potted-plant"), std::ssize(poses) + 1) << "one went back into a crate";
        const std::vector<std::string> after = saved();
        EXPECT_EQ(before, after) << "restart " << restart;
        before = after;
    }

    // Items are found by position, since the restart made new entities and their order is not
    // relied on. Throwing avoids returning a reference to nothing when no item matches.
    const auto loadedAt = [&](std::size_t index) -> Entity& {
        for (PickablesScript* item : PlacedObjectStorage::Instance()->AllItems()) {
            if (Near(item->Position(), FreeFloor() + poses[index].first)) return *item->GetEntity();
        }
        throw std::runtime_error("not loaded");
    };
    Entity& turned = loadedAt(0);
    // One item is only turned and the other only moved, so a change of either kind alone has to be
    // noticed.
    turned.SetLocalRotation(AngleAxis(10, kUp));
    Entity& moved = loadedAt(1);
    moved.SetLocalPosition(moved.LocalPosition() + Vec3(0.25f, 0, 0));
    EXPECT_TRUE(OfflineDataManager::Instance()->SaveAllData());
    const std::vector<ItemGroundedWithPropertiesSaveData> records =
        ReadStoredSlot(0).value().groundItemsList.at(0).groundItemList;
    // Rotations are compared by the angle between them, not number by number, because different
    // Euler triples can name the same rotation.
    const auto isSaved = [&](const Entity& item) {
        return std::ranges::any_of(records, [&](const ItemGroundedWithPropertiesSaveData& record) {
            return Near(record.LocalPosition, item.LocalPosition()) &&
                   Angle(FromEuler(record.LocalEulerAngle), item.LocalRotation()) < 0.01f;
        });
    };
    EXPECT_TRUE(isSaved(turned)) << "saved with the angles that it was loaded with";
    EXPECT_TRUE(isSaved(moved)) << "saved where it was loaded";
}

// Walks through the refusals in turn: a wrong surface, an overlap not yet noticed, an overlap
// noticed, and at last a free spot, with the same table in hand throughout.
TEST_F(JourneyCarrying, TheGhostRefusesOverlapsAndWrongSurfacesUntilTheWayIsClear) {
    Give("side-table");
    player.LookAt(FreeFloor() + kUp * 3.2f);
    player.Press(Key::F);
    EXPECT_FALSE(Placer().isOnSurface) << "the ceiling took a table";
    EXPECT_FALSE(Find("Place Hint").IsActive()) << "offered a place where there is none";

    player.LookAt(FreeFloor());
    EXPECT_TRUE(Find("Place Hint").IsActive());
    Entity* obstacle =
        Spawn("BoxCollider: {size: 0.1}", FreeFloor() + Vec3(0, 0.3f, 0) + Find("Player").Right() * 0.3f);
    // Called directly, with no frame since the obstacle appeared, so the colliding flag cannot
    // have been updated by a physics step yet. Placing has to find the overlap by itself.
    Placer().PlaceGhostObject();
    EXPECT_TRUE(Hand().GetCurrHeldItem()) << "placed before physics had noticed the overlap";
    player.Frames(3);
    EXPECT_TRUE(Placer().isGhostColliding);

    obstacle->Destroy();
    // The overlap needs a few frames to clear after the obstacle is destroyed. Without them the
    // press could still be refused.
    player.Frames(4);
    // Each event appends a word, so the string records order as well as number: the ghost goes
    // before the item counts as placed, and one more ghost is made and removed after that.
    std::string ghosts;
    Placer().OnGhostObjectDestroy.Add(&Placer(), [&] { ghosts += " gone"; });
    Placer().OnGhostObjectPlace.Add(&Placer(), [&] { ghosts += " placed"; });
    Placer().OnGhostObjectCreation.Add(&Placer(), [&] { ghosts += " new"; });
    player.Press(Key::F);
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_EQ(ghosts, " gone placed new gone");
}

/// The player is nothing solid to a ghost, but an item put down where he stood pushed him out of itself by the
/// shortest way: with his back to a wall, 0.3 to 0.4 m into it. Its ghost shows that it cannot go there.
TEST_F(JourneyCarrying, NothingIsPutDownWhereThePlayerStands) {
    // Backing into the walls of the living room; a step away from the first wall, the floor is clear.
    for (const auto& [id, heading, clearAStepAway] :
         {std::tuple{"washer-1", 90.0f, true}, {"side-table", 180.0f, false}}) {
        player.Teleport(FreeFloor());
        player.Wait(0.3f);
        Give(id);
        // Unit vector of the heading on the floor: 90 degrees gives +x, 180 gives -z. The player
        // looks the opposite way, so walking backwards takes him along it to the wall.
        const Vec3 back(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
        player.LookAt(FreeFloor() - back * 5.0f + kUp * 1.5f);
        player.Hold(Key::S, 2.5f);
        // Taken once he is against the wall, as the reference for the push check below. The body's
        // position lies 0.9 m above the feet.
        const Vec3 against = Find("Player").Get<Rigidbody>()->BodyPosition();
        const Vec3 feet = against - kUp * 0.9f;
        player.LookAt(feet - back * 0.05f);
        player.Frames(3);
        EXPECT_TRUE(Placer().isGhostColliding) << "the ghost of " << id << " showed as free over the player";
        player.Press(Key::F);
        // A push would need time to show, so a full second passes before his position is compared.
        player.Wait(1);
        EXPECT_TRUE(Hand().GetCurrHeldItem()) << id << " was put down where the player stands";
        EXPECT_LT(glm::length(Find("Player").Get<Rigidbody>()->BodyPosition() - against), 0.05f)
            << "the player was pushed by " << id;
        // Only the washer is known to have clear floor a step away, so the table's turn ends with
        // the refusal.
        if (!clearAStepAway) continue;

        player.LookAt(feet - back * 1.0f);
        player.Frames(3);
        EXPECT_FALSE(Placer().isGhostColliding) << "the ghost of " << id << " a step away";
        player.Press(Key::F);
        player.Frames(3);
        EXPECT_FALSE(Hand().GetCurrHeldItem()) << id << " was not put down a step away";
    }
}

/// Nothing pushes anybody else out of an item put down over him: he stood on inside it. Its ghost shows that it cannot
/// go there, and once he has gone it goes down on the same spot.
TEST_F(JourneyCarrying, NothingIsPutDownWhereSomebodyElseStands) {
    const Vec3 spot = FreeFloor();
    Entity& person = *Spawn(
        "{use: people/person, layer: 7, CapsuleCollider: {radius: 0.28, height: 1.75, center: [0, 0.875, 0]}}", spot);
    player.Wait(0.3f);
    Give("washer-1");
    // The point lies 0.35 m from his middle, 0.07 m outside his radius of 0.28. The floor there is
    // free to aim at, yet the washer's own width reaches into him.
    player.LookAt(spot + Vec3(0.35f, 0, 0));
    player.Frames(3);
    EXPECT_TRUE(Placer().isGhostColliding) << "the ghost showed as free over somebody";
    player.Press(Key::F);
    player.Wait(1);
    EXPECT_TRUE(Hand().GetCurrHeldItem()) << "the washer was put down where somebody stands";

    // Only the person moves. The aim and the held washer stay the same, so a ghost that turns free
    // can owe it to nothing else.
    person.SetPosition(spot + Vec3(0, 0, 6));
    player.Frames(3);
    EXPECT_FALSE(Placer().isGhostColliding) << "the ghost once he had gone";
    player.Press(Key::F);
    player.Frames(3);
    EXPECT_FALSE(Hand().GetCurrHeldItem()) << "the washer was not put down once he had gone";
}

TEST_F(JourneyCarrying, AMachineGhostShowsBeforeThePressWhetherTheMachineWouldWorkThere) {
    player.Teleport(Vec3(-1.2f, 0, 4.6f));
    Entity& washer = *Give("washer-1");
    // Keeps the material of the last renderer found, which stands for the whole ghost, and gives
    // null if there is none. The result is compared by pointer with the placer's two materials.
    const auto ghostShows = [&] {
        Material* shown = nullptr;
        for (const MeshRenderer* part : Placer().GhostObjInstance()->GetAllInChildren<MeshRenderer>())
            shown = part->GetMaterial();
        return shown;
    };
    const Entity& floor = Find("Laundry Building/Machine Floor");
    // Half the z scale from the centre is the edge of a floor one unit long before scaling: a
    // scale of 4 puts it 2 m away.
    const Vec3 nearEdge = floor.Position() + Vec3(0, 0, -floor.LocalScale().z / 2);
    // The order matters: the last case returns to the first spot, to show that the ghost changes
    // back after being marked unfit.
    const struct {
        const char* where;
        Vec3 point;
        bool works;
    } cases[] = {
        {"on the mint tiles", floor.Position(), true},
        {"with its foot just over their edge", nearEdge + Vec3(0, 0, 0.3f), true},
        {"half off them", nearEdge, false},
        {"on the white tiles", nearEdge + Vec3(0, 0, -1.2f), false},
        {"back on the mint tiles", floor.Position(), true},
    };
    for (const auto& [where, point, works] : cases) {
        player.LookAt(point);
        player.Wait(0.1f);
        // The surface is accepted in every case, even on the wrong tiles. Only the material tells
        // whether the machine would work there.
        ASSERT_TRUE(Placer().isOnSurface) << where;
        EXPECT_EQ(ghostShows(), works ? Placer().placeableMat : Placer().unplaceableMat) << where;
    }

    // What the ghost showed is what placing gives.
    player.LookAt(nearEdge);
    // A wrong floor warns but does not forbid: the press still puts the washer down, and its own
    // sign then shows the fault.
    player.Press(Key::F);
    player.Wait(0.5f);
    ASSERT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_TRUE(washer.FindChild("Wrong Floor")->IsActive());
}

// A full turn is added or taken off at most once. So 400 becomes 40 and goes to 90, and -100
// becomes 260 and goes to 270, but -400 only gets to -40 and stays there. 270 and 359 go to 0
// rather than 360, while an angle of exactly 360 is left alone.
TEST_F(JourneyCarrying, EachTurnKeyPressGoesToTheNextQuarterFromAnAngleBroughtRoundOnce) {
    const struct {
        float from, to;
    } cases[] = {{0, 90},  {45, 90},    {90, 180},  {269.5f, 270}, {270, 0},   {359, 0},
                 {-10, 0}, {-100, 270}, {360, 360}, {400, 90},     {-400, -40}};
    for (const auto& turn : cases) {
        Placer().objectSnapCurrentRotaion = turn.from;
        Placer().SnapRotate();
        EXPECT_EQ(Placer().objectSnapCurrentRotaion, turn.to) << "from " << turn.from;
    }
}

TEST_F(JourneyCarrying, WallAndCeilingItemsTurnToTheirSurfaceAndAGridSnaps) {
    // A reference to the shared item data, not a copy: the flags set below apply to the plants
    // handed out after them.
    BuildItem& kind = *Item("potted-plant");
    const auto placeAt = [&](Vec3 point) -> Entity& {
        Entity& item = *Give("potted-plant");
        player.LookAt(point);
        player.Press(Key::F);
        EXPECT_FALSE(Hand().GetCurrHeldItem());
        return item;
    };

    // The box is centred 0.05 m down and is 0.1 m thick, so its top lies at the shelf's origin,
    // level with the two grid points.
    Entity& shelf = *Spawn(R"(
        layer: 8
        tag: PlaceableTableGround
        BoxCollider: {size: [0.6, 0.1, 1.2], center: [0, -0.05, 0]}
        ObjectPlacerSurfaceGrid: {gridPos: [Near, Far], forceRotationSameAsGridPos: true}
        children: [{name: Near, position: [0, 0, -0.4], rotation: [0, 30, 0]}, {name: Far, position: [0, 0, 0.4]}])",
                           FreeFloor() + kUp * 0.5f);
    // Along z the point is 0.25 m from Near and 0.55 m from Far, so Near must win. The plant also
    // takes over that point's turn of 30 degrees.
    const Entity& snapped = placeAt(shelf.TransformPoint({0.1f, 0, -0.15f}));
    EXPECT_TRUE(Near(snapped.Position(), shelf.FindChild("Near")->Position()));
    EXPECT_NEAR(snapped.Euler().y, 30, 0.1f);

    kind.isCeilingObject = true;
    EXPECT_TRUE(Near(placeAt(FreeFloor() + kUp * 3.2f).Up(), -kUp));

    // The ceiling flag is cleared before the wall flag is set, so that the plant is never both
    // kinds at once.
    kind.isCeilingObject = false;
    kind.isWallObject = true;
    Give("potted-plant");
    player.LookAt(Find("Home").TransformPoint({4.5f, 2.4f, -1.5f}));
    ASSERT_TRUE(Placer().isOnSurface);
    EXPECT_TRUE(Near(Placer().GhostObjInstance()->Forward(), -kRight));
    EXPECT_TRUE(Near(Placer().GhostObjInstance()->Up(), kUp));
}

TEST_F(JourneyCarrying, APictureDoesNotHangBehindAShelf) {
    const Entity& picture = *Give("painting-boats");
    // The refused spot comes first on purpose: the picture stays in hand and serves for the
    // second. Both spots are valid surfaces, so the refusal comes from what is in the way.
    for (const auto& [height, z, fits] : {std::tuple(1.4f, -1.6f, false), std::tuple(2.2f, -3.4f, true)}) {
        player.LookAt(Find("Home").TransformPoint({4.4f, height, z}));
        player.Wait(0.1f);
        ASSERT_TRUE(Placer().isOnSurface);
        player.Press(Key::F);
        EXPECT_EQ(picture.Get<PickablesScript>()->IsPlaced(), fits);
    }
}

TEST_F(JourneyCarrying, WhatStandsOnATableSettlesOnTheFloorWhenTheTableIsTaken) {
    Entity& table = Find("Side Table");
    player.LookAt(table.Position() + table.Right() * 0.25f + kUp * 0.6f);
    player.Hold(Key::F, 0.7f);
    ASSERT_EQ(Hand().GetCurrHeldItem(), &table);
    EXPECT_NEAR(Find("Potted Plant").Position().y, 0, 0.01f);

    const PlayerScript& hub = *PlayerScript::Instance();
    // The hub keeps the base speed and the controller the one in force. Carrying the table leaves
    // 90 percent, so 5 would become 4.5, and switching to another slot gives the full speed back.
    EXPECT_FLOAT_EQ(hub.playerMovementScript->controller->walkSpeed, hub.walkSpeed * 0.9f);
    player.Press(Key::Digit2);
    player.Wait(0.4f);
    EXPECT_FLOAT_EQ(hub.playerMovementScript->controller->walkSpeed, hub.walkSpeed);
}

TEST_F(JourneyCarrying, AThrownItemLiesLooseAndComesBackAtOnce) {
    Entity& stool = *Give("plastic-stool");
    // Aims at the ground 0.2 m in front of the player, where a throw has no room. It must be
    // refused with the stool still in hand.
    player.LookAt(Find("Player").Position() - kUp + Find("Player").Forward() * 0.2f);
    player.Press(Key::G);
    ASSERT_TRUE(Hand().GetCurrHeldItem()) << "thrown at the player's own feet";

    player.LookAt(FreeFloor() + kUp * 1.2f);
    player.Press(Key::G);
    player.Wait(3);
    EXPECT_FALSE(Hand().GetCurrHeldItem());
    EXPECT_NEAR(stool.Position().y, 0.2f, 0.3f);
    player.WalkTo(stool);
    // A short press is enough here, unlike for placed furniture, which has to be held: a thrown
    // item lies loose.
    player.Press(Key::F);
    EXPECT_EQ(Hand().GetCurrHeldItem(), &stool);
}

TEST_F(JourneyCarrying, ThePickupKeyDoesNothingUnderAScreenOrWithoutActions) {
    player.LookAt(Find("Potted Plant"));
    GameInputManager::Instance()->SetInUIPanel(true);
    player.Press(Key::F);
    GameInputManager::Instance()->SetInUIPanel(false);
    // Each name holds its own lock, and actions return only when no name holds one. Locking twice
    // as "other" counts once, since a single release under that name is enough below.
    PlayerScript::Instance()->SetPlayerActions(false, "one");
    PlayerScript::Instance()->SetPlayerActions(false, "other");
    PlayerScript::Instance()->SetPlayerActions(false, "other");
    PlayerScript::Instance()->SetPlayerActions(true, "one");
    player.Press(Key::F);
    EXPECT_FALSE(Hand().GetCurrHeldItem());

    PlayerScript::Instance()->SetPlayerActions(true, "other");
    player.Press(Key::F);
    EXPECT_TRUE(Hand().GetCurrHeldItem());
}

// Slots count from 0, so index 2 is the one under the key 3. The slot is filled, emptied and
// filled again within a few frames, before the hands can finish moving, and then everything must
// have settled on the last item.
TEST_F(JourneyCarrying, TheSelectionSurvivesChangesToItsSlotWhileTheHandsMove) {
    Hand().TrySwitchItem(2, false, true);
    Hand().PutInHand(Item("potted-plant"));
    player.Frames(2);
    Hand().DestroyCurrHeldItem();
    Hand().PutInHand(Item("plastic-stool"));
    Hand().AnimHandUp();
    player.Wait(0.4f);
    EXPECT_EQ(Hand().CurrSelectedItemIdx(), 2);
    EXPECT_TRUE(Hand().CanPickupThrowSwitch());
    EXPECT_TRUE(Hand().IsHoldingObject());
    EXPECT_TRUE(Placer().canPlace);

    SaveAndRestart();
    player.Press(Key::Digit3);
    EXPECT_EQ(Hand().GetCurrHeldItemData(), Item("plastic-stool"));
}

TEST_F(JourneyCarrying, AnItemThatHoldsTheHotbarLeavesItsSlotSelectedWhenItGoes) {
    BuildItem& clingy = *Item("potted-plant");
    clingy.cantSwapToOtherHotbarSlot = true;
    // The flag sits on shared item data, so it must be cleared however the test ends, even by a
    // failed assertion. The pointer's deleter does only that and does not delete the item.
    const std::unique_ptr<BuildItem, void (*)(BuildItem*)> restore(
        &clingy, [](BuildItem* item) { item->cantSwapToOtherHotbarSlot = false; });
    Hand().TrySwitchItem(1);
    player.Wait(0.4f);
    Give("potted-plant");
    player.Press(Key::Digit3);
    EXPECT_EQ(Hand().CurrSelectedItemIdx(), 1);

    Hand().DestroyCurrHeldItem();
    // The next item must land in the slot the clingy one left, index 1, because that slot stayed
    // selected.
    Give("plastic-stool");
    EXPECT_EQ(Hand().CurrSelectedItemIdx(), 1);
    EXPECT_EQ(InventoryManager::Instance()->GetItemRuntime(1, InventoryTypeEnum::Hand)->ItemData,
              Item("plastic-stool"));
    player.Press(Key::Digit3);
    player.Wait(0.4f);
    EXPECT_EQ(Hand().CurrSelectedItemIdx(), 2) << "the hotbar is free again";
}

// Throws random actions at the hand and the inventory, and after each one checks two rules: the
// number of plants is constant, and the hand's objects match the hotbar slots.
TEST_F(JourneyCarrying, NoJumbleOfActionsLosesOrDoublesAnItem) {
    using enum InventoryTypeEnum;
    InventoryManager& inventory = *InventoryManager::Instance();
    inventory.AddItem(Item("potted-plant"), {.type = Hand, .amount = 3});
    // A plant may move between world, hotbar and bag, but the sum must stay the same. The sum at
    // the start is the measure, so plants already in the scene do no harm.
    const auto total = [&] {
        return CountInWorld("potted-plant") + inventory.GetItemStock("potted-plant", Hand) +
               inventory.GetItemStock("potted-plant", GlobalBag);
    };
    const int atFirst = total();
    // The enum's Hand, brought in above, hides the fixture's function of that name, so the call
    // has to be qualified.
    PickupPlaceScript& hand = PlayerTest::Hand();
    player.LookAt(FreeFloor());

    for (int step = 0; step < 600; ++step) {
        const int slot = Random().Range(0, 3);
        switch (Random().Range(0, 9)) {
        case 0: hand.TrySwitchItem(slot); break;
        case 1: hand.ThrowHeldObj(); break;
        case 2: inventory.MoveItem(slot, Hand, Random().Range(0, 3), Hand); break;
        case 3: inventory.MoveItem(slot, Hand, 0, GlobalBag); break;
        case 4: slot == 0 ? hand.AnimHandDown() : hand.AnimHandUp(); break;
        case 5: hand.RefreshHeldItem(); break;
        // Every number from 6 up ends here, so picking up and placing comes up more often than any
        // other action.
        default: hand.TryPickupOrPlace();
        }
        // Zero frames is a possible draw, so an action can follow in the same frame or while the
        // hands are still moving.
        player.Frames(Random().Range(0, 14));
        ASSERT_EQ(total(), atFirst) << "step " << step;
        // A hand entry is null exactly when its inventory slot is empty. A mismatch either way
        // would mean an object without an item or an item without an object.
        for (int each = 0; each < 3; ++each)
            ASSERT_EQ(!hand.handItems[each], inventory.GetItemRuntime(each, Hand)->IsEmpty()) << "step " << step;
    }
    player.Wait(0.5f);
    EXPECT_TRUE(hand.CanPickupThrowSwitch());
    // Once the hands are still, nothing may be left under the hand's parent but the item held, if
    // there is one.
    EXPECT_EQ(std::ssize(hand.objectParent->GetAllInChildren<PickablesScript>()), hand.GetCurrHeldItem() ? 1 : 0);
}

// Compares layers only and places nothing. A zone on a layer that the ghost's layer touches would
// count as an obstacle, and the player would be refused for no visible reason.
TEST_F(JourneyCarrying, NoInvisibleZoneIsInTheWayOfPlacing) {
    const LayerMask obstacles = Service<LayerTable>().Touching(LayerNamed("Ghost"));
    for (const TriggerEnterRelay* zone : FindComponents<TriggerEnterRelay>(true)) {
        EXPECT_FALSE(obstacles.Has(zone->GetEntity()->Layer())) << zone->GetEntity()->Path();
    }
}

TEST_F(JourneyCarrying, ALongListOfSavedItemsLoadsInBatchesAndSkipsUnknownOnes) {
    PlacedObjectStorage::Records records(45, {"potted-plant", FreeFloor()});
    records[3].ItemID = "no-such-item";
    // Plants already present are counted first, so the numbers below cover only what the list
    // adds.
    const int before = CountInWorld("potted-plant");
    PlacedObjectStorage& storage = *PlacedObjectStorage::Instance();
    for (Entity* item : storage.objectParent->Children()) {
        if (auto* marker = item->Get<PickableObjInSceneScript>()) marker->DestroyComponent();
    }
    player.Frames();
    storage.isFinishLoading = false;
    storage.LoadListGroundedItem(records);

    // Records load 20 at a time, with frames between batches. The first batch holds the unknown
    // one and gives 19, the second brings 39, and the last five make 44.
    for (const int expected : {19, 19, 19, 39, 39, 39, 44}) {
        player.Frames();
        EXPECT_EQ(CountInWorld("potted-plant") - before, expected);
        EXPECT_FALSE(storage.SaveListGroundedItem()) << "half a list would replace the whole";
    }
    // Even with all 44 present the list could not be saved yet. It takes one more frame for the
    // loading to count as finished, and only then does the call return a list.
    player.Frames();
    const std::size_t saved = storage.SaveListGroundedItem()->groundItemList.size();
    Find("Potted Plant").Destroy();
    EXPECT_EQ(storage.SaveListGroundedItem()->groundItemList.size(), saved - 1);
}

} // namespace
} // namespace quellora
