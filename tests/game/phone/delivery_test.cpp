/*
 * Follows orders from the moment they are placed until the goods are unpacked or picked up at the
 * pick-up area. An order counts down by mornings, then gets a crate or, for some goods, a bare
 * item, and ends when that is opened or taken. The tests place orders directly with the delivery
 * system and let the player wait, because crates appear and fall over several frames. Crates and
 * items are held by references that turn null when the object is gone.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/shops/product.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyDelivery : public PlayerTest {
protected:
    static DeliverySystem& Deliveries() { return *DeliverySystem::Existing(); }
    static DeliveryCrate* CrateOf(std::string_view id) { return Deliveries().GetCrateContainingItem({Item(id)}); }

    // Raises the event of a new day by itself, without running the clock through a night. The wait
    // lets the crates of that morning appear.
    void Morning() {
        DayNightManager::Instance()->OnDayStartEvent.Invoke();
        player.Wait(0.5f);
    }
};

TEST_F(JourneyDelivery, CountsMorningsButNotRestartsAndEndsWhenTheCrateIsOpened) {
    Deliveries().AddItemOnDelivery("washer-1", 1);
    Deliveries().AddItemOnDelivery("side-table", 2);
    Deliveries().AddItemOnDelivery("no-such-item", 1);
    Morning();
    SaveAndRestart();
    // Just the side table is still on its way: the washer needed one morning, the unknown item was
    // never taken up, and the restart did not count as a second morning.
    EXPECT_EQ(Deliveries().ItemOnDelivery(), 1);
    EXPECT_FALSE(CrateOf("side-table"));
    const Ref<DeliveryCrate> crate = CrateOf("washer-1");
    ASSERT_TRUE(crate);

    player.Teleport(crate->Position() + Vec3(0, 0, -2.5f));
    player.WalkTo(*crate->GetEntity());
    EXPECT_TRUE(player.Sees("Unpack the Washer"));
    player.Press(Key::E);
    EXPECT_EQ(CountInWorld("washer-1"), 1);
    // The item unpacked last is at the back of the list, which is how these tests find what came
    // out of a crate.
    EXPECT_LT(PlacedObjectStorage::Instance()->AllItems().back()->GetEntity()->Forward().z, -0.9f)
        << "its door is to the street";
    // The crate stays for about a second after it is opened. A second use in that time must not
    // give a second washer.
    crate->OnInteract();
    player.Wait(1.1f);
    EXPECT_FALSE(crate);
    EXPECT_EQ(CountInWorld("washer-1"), 1) << "opened twice";
    for (const DeliveryOrder& order : Deliveries().Orders()) EXPECT_NE(order.item->ItemID(), "washer-1");

    // Left outside, it is packed up again.
    SaveAndRestart();
    player.Wait(0.5f);
    EXPECT_EQ(CountInWorld("washer-1"), 0);
    EXPECT_TRUE(CrateOf("washer-1"));
    // The second morning for the side table, counted on from the one before the first restart.
    Morning();
    EXPECT_TRUE(CrateOf("side-table"));
}

TEST_F(JourneyDelivery, SomebodyWhoWalksAtACrateStepsRoundItAndLeavesItWhereItStands) {
    Deliveries().AddItemOnDelivery("side-table", 0);
    player.Wait(1.5f);
    const Ref<DeliveryCrate> crate = CrateOf("side-table");
    ASSERT_TRUE(crate);
    const Vec3 stands = crate->Position();
    Entity* walker = Spawn("{layer: 7, NavAgent: {speed: 1.5}, CapsuleCollider: {radius: 0.28, height: 1.75, center: "
                           "[0, 0.875, 0]}}",
                           stands + Vec3(-3, 0, 0));
    walker->Get<NavAgent>()->SetDestination(stands + Vec3(3, 0, 0));
    float nearest = 10;
    player.WaitUntil(
        [&] {
            // Keeps the smallest distance on the ground plan, since a look at the end alone would
            // not show a walk through the crate.
            nearest =
                std::min(nearest, glm::length(Vec2(walker->Position().x - stands.x, walker->Position().z - stands.z)));
            return !walker->Get<NavAgent>()->HasPath();
        },
        "the walk past", 20);
    EXPECT_GT(nearest, 0.5f) << "round the crate, not through it";
    // Going round is not enough: the walker must not have pushed the crate either.
    EXPECT_LT(glm::distance(crate->Position(), stands), 0.01f);
}

TEST_F(JourneyDelivery, TheSkillCanMakeAnOrderInstant) {
    std::string events;
    Deliveries().onOrderDelivery.Add(&Deliveries(), [&] { events += "placed "; });
    Deliveries().onOrderArrived.Add(&Deliveries(), [&] { events += "arrived"; });
    LaundryManager::Instance()->decreaseDeliveryTime = 1;
    Deliveries().AddItemOnDelivery("potted-plant", 1);
    // Both events come within the call that places the order, and in this order.
    EXPECT_EQ(events, "placed arrived");
    // The order has arrived but its crate comes a little later, so code that needs the crate must
    // wait.
    EXPECT_FALSE(CrateOf("potted-plant"));
    player.Wait(0.3f);
    EXPECT_TRUE(CrateOf("potted-plant"));
}

TEST_F(JourneyDelivery, ABareItemEndsItsOrderWhenPickedUp) {
    Deliveries().AddItemOnDelivery("dryer-3", DeliverySystem::kAllDays);
    Deliveries().SpawnLootCrateItem("dryer-3");
    EXPECT_EQ(Deliveries().ItemReadyToPickup(), 1);
    // Until somebody picks it up, the item belongs to its order and is not counted among the
    // placed ones.
    EXPECT_EQ(CountInWorld("dryer-3"), 0) << "it would be saved twice";
    Find(Item("dryer-3")->TemplateObject()->Name()).Get<PickablesScript>()->OnItemPickedUp();
    EXPECT_TRUE(Deliveries().Orders().empty());
}

TEST_F(JourneyDelivery, AFullCartIsStackedAndComesDownAsItIsOpened) {
    for (int i = 0; i < 50; ++i) Deliveries().AddItemOnDelivery("potted-plant", 0);
    player.Wait(6);
    // A copy, because opening a crate ends its order and would change the list during the loops
    // below.
    const std::vector<DeliveryOrder> orders = Deliveries().Orders();
    for (const DeliveryOrder& order : orders) {
        const Vec3 offset = order.spawnedCrate->Position() - Find("Pick-up Area").Position();
        // Fifty crates must stay within 3 units of the middle on both axes, so the cart has to
        // fill upwards.
        EXPECT_LT(std::max(std::abs(offset.x), std::abs(offset.z)), 3);
    }
    const auto isLower = [](auto& a, auto& b) { return a.spawnedCrate->Position().y < b.spawnedCrate->Position().y; };
    const Ref<DeliveryCrate> top = std::max_element(orders.begin(), orders.end(), isLower)->spawnedCrate;
    // Unless the top crate stands on others, its coming down would prove nothing.
    ASSERT_GT(top->Position().y, 0.3f);
    for (const DeliveryOrder& order : orders) {
        if (order.spawnedCrate == top) continue;
        order.spawnedCrate->OnInteract();
        // Removes the plant that was just unpacked, so that it cannot hold up the crates above.
        PlacedObjectStorage::Instance()->AllItems().back()->GetEntity()->Destroy();
    }
    player.Wait(3);
    EXPECT_NEAR(top->Position().y, 0, 0.1f);
}

TEST_F(JourneyDelivery, CratesThatComeAfterABoxWaitingWithoutOneKeepOffIt) {
    // One round could pass by a lucky choice of places, so the arrival is repeated.
    for (int round = 0; round < 10; ++round) {
        Deliveries().AddItemOnDelivery("box-detergent", 0);
        // The box must already be lying there when the crates choose their places.
        player.Wait(0.3f);
        for (int crate = 0; crate < 5; ++crate) Deliveries().AddItemOnDelivery("potted-plant", 0);
        player.Wait(1.5f);
        const std::vector<DeliveryOrder> orders = Deliveries().Orders();
        // The box comes without a crate, so its order is the one with a pickable item.
        const auto bare =
            std::ranges::find_if(orders, [](const DeliveryOrder& order) { return order.spawnedPickable; });
        ASSERT_NE(bare, orders.end());
        const Bounds box = bare->spawnedPickable->GetEntity()->GetInChildren<Collider>()->WorldBounds();
        for (const DeliveryOrder& order : orders) {
            if (!order.spawnedCrate) continue;
            const Bounds crate = order.spawnedCrate->GetEntity()->GetInChildren<Collider>()->WorldBounds();
            // Compares the ground plans only, so a crate resting on top of the box counts as a hit
            // too.
            EXPECT_FALSE(crate.min.x < box.max.x && box.min.x < crate.max.x && crate.min.z < box.max.z &&
                         box.min.z < crate.max.z)
                << "round " << round << ": a crate came down on the box";
        }
        // Cleared for the next round.
        for (const DeliveryOrder& order : orders) {
            if (order.spawnedCrate) {
                order.spawnedCrate->OnInteract();
                PlacedObjectStorage::Instance()->AllItems().back()->GetEntity()->Destroy();
            }
        }
        // Opening ended the crates' orders; the box has none to open, so its order is ended by the
        // pick-up before the object goes.
        bare->spawnedPickable->OnItemPickedUp();
        bare->spawnedPickable->GetEntity()->Destroy();
        player.Wait(1.2f);
    }
}

TEST_F(JourneyDelivery, ABoxTroddenThroughTheGroundComesDownInTheAreaAgain) {
    Deliveries().AddItemOnDelivery("box-detergent", 0);
    player.Wait(1);
    PickablesScript* box = Deliveries().GetAnySpawnedStockItem();
    ASSERT_TRUE(box);
    // Half a unit down puts the box below the ground, where it cannot come back by falling.
    box->GetEntity()->SetPosition(box->Position() - Vec3(0, 0.5f, 0));
    player.Wait(3);
    EXPECT_TRUE(Find("Pick-up Area").Get<GenericAreaBoundaryScript>()->IsWithinBoundary(box->Position()));
    EXPECT_NEAR(box->Position().y, 0, 0.05f) << "on the ground";
    // The same order is still waiting: bringing the box back neither ends it nor adds another.
    EXPECT_EQ(Deliveries().ItemReadyToPickup(), 1);
}

/// Crates that waited while the game was away are found where they settled, each on the ground or on another, and lie
/// still until something moves them.
TEST_F(JourneyDelivery, ALoadedPileLiesWhereItSettledUntilItIsTouched) {
    // Machines come in the widest crates, the others in cartons of three sizes.
    for (int i = 0; i < 150; ++i) {
        Deliveries().AddItemOnDelivery(std::array{"washer-1", "side-table", "potted-plant", "dryer-1"}[i % 4], 0);
    }
    SaveAndRestart();
    // Gathered after the restart, since the crates of the earlier run are gone.
    std::vector<Ref<DeliveryCrate>> crates;
    for (const DeliveryOrder& order : Deliveries().Orders()) crates.push_back(order.spawnedCrate);
    ASSERT_EQ(crates.size(), 150u);
    const auto isLower = [](const DeliveryCrate* a, const DeliveryCrate* b) {
        return a->Room().min.y < b->Room().min.y;
    };
    // The lowest crate gives the ground level that the others are measured against.
    const float ground = (*std::ranges::min_element(crates, isLower))->Room().min.y;
    EXPECT_NEAR(ground, Find("Pick-up Area").Position().y, 0.01f);
    // Gives the shared length on each axis, cut off at 0. The spans 0 to 1 and 0.8 to 2 share 0.2,
    // and a 0 on any axis means that the boxes do not enter each other.
    const auto overlap = [](const Bounds& a, const Bounds& b) {
        return glm::max(glm::min(a.max, b.max) - glm::max(a.min, b.min), Vec3(0.0f));
    };
    // One crate lies on another if their ground plans overlap and its bottom is within 0.001 of
    // the other's top.
    const auto isOnTop = [&](const Bounds& above, const Bounds& below) {
        const Vec3 shared = overlap(above, below);
        return shared.x > 0 && shared.z > 0 && std::abs(above.min.y - below.max.y) < 0.001f;
    };
    std::vector<Vec3> laid;
    for (const DeliveryCrate* crate : crates) {
        const Bounds room = crate->Room();
        laid.push_back(crate->Position());
        EXPECT_TRUE(crate->IsAtRest());
        const bool isOnTheGround = std::abs(room.min.y - ground) < 0.001f;
        EXPECT_TRUE(
            isOnTheGround ||
            std::ranges::any_of(crates, [&](const DeliveryCrate* other) { return isOnTop(room, other->Room()); }))
            << "hangs in the air at " << room.min.y;
        for (const DeliveryCrate* other : crates) {
            const Vec3 shared = overlap(room, other->Room());
            // The product is the shared volume. The tiny allowance lets faces touch despite
            // rounding.
            EXPECT_TRUE(other == crate || shared.x * shared.y * shared.z < 1e-6f) << "crates inside each other";
        }
    }
    ASSERT_GT(laid.back().y, 1) << "piled up";

    player.Wait(2);
    // Compared exactly: a resting crate must not be moved at all, not even by the slightest
    // settling.
    for (std::size_t i = 0; i < crates.size(); ++i) EXPECT_EQ(crates[i]->Position(), laid[i]) << "lying still";
    // Opened, a crate lets down one that lay on it alone.
    const auto supports = [&](const DeliveryCrate* above) {
        std::vector<DeliveryCrate*> below;
        for (DeliveryCrate* crate : crates) {
            if (isOnTop(above->Room(), crate->Room())) below.push_back(crate);
        }
        return below;
    };
    // A crate with two supports could stay up on the second, so one with a single support is
    // chosen.
    const auto onOne =
        std::ranges::find_if(crates, [&](const DeliveryCrate* crate) { return supports(crate).size() == 1; });
    ASSERT_NE(onOne, crates.end());
    const Ref<DeliveryCrate> above = *onOne;
    // The height is noted before the support is opened, since the fall is measured against it.
    const float before = above->Position().y;
    supports(above).front()->OnInteract();
    player.Wait(2);
    EXPECT_LT(above->Position().y, before - 0.1f);
}

TEST_F(JourneyDelivery, EverythingOnSaleComesOutOfItsCrateAndStaysOnTheForecourt) {
    for (const char* shop : {"machines", "decor"}) {
        for (const Product* product : ShopCatalogue::ProductsOf(shop)) {
            const std::string& id = product->productData->ItemID();
            // Stock boxes come without a crate.
            const CrateSizeCategory size = product->productData->deliveryCrateSize;
            if (size == CrateSizeCategory::NonCrateSmall || size == CrateSizeCategory::NonCrateLarge) continue;
            // Places the crate directly, with no order and no waiting for a morning.
            Deliveries().SpawnDeliveryCrate(product->productData, {});
            player.Wait(0.9f);
            // Read before the opening, because the crate will be gone when the distance is
            // checked.
            const Vec3 place = CrateOf(id)->Position();
            CrateOf(id)->OnInteract();
            PickablesScript* item = PlacedObjectStorage::Instance()->AllItems().back();
            player.Wait(1.1f);
            EXPECT_FALSE(item->IsPlaced()) << id;
            // Together with the distance below, this shows that the item neither sank into the
            // ground nor was flung away.
            EXPECT_GT(item->Position().y, -0.1f) << id;
            EXPECT_LT(glm::distance(item->Position(), place), 2) << id;
            // Clears the ground for the next product, which comes to the same area.
            item->GetEntity()->Destroy();
        }
    }
}

} // namespace
} // namespace quellora
