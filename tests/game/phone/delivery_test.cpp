#include "game/core/clock/day_night_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "support/player_test.h"

namespace quellora {
namespace {

class JourneyDelivery : public PlayerTest {
protected:
    static DeliverySystem& Deliveries() { return *DeliverySystem::Existing(); }
    static DeliveryCrate* CrateOf(std::string_view id) { return Deliveries().GetCrateContainingItem({Item(id)}); }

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
    EXPECT_EQ(Deliveries().ItemOnDelivery(), 1);
    EXPECT_FALSE(CrateOf("side-table"));
    const Ref<DeliveryCrate> crate = CrateOf("washer-1");
    ASSERT_TRUE(crate);

    player.Teleport(crate->Position() + Vec3(0, 0, -2.5f));
    player.WalkTo(*crate->GetEntity());
    player.Press(Key::E);
    EXPECT_EQ(CountInWorld("washer-1"), 1);
    crate->OnInteract();
    player.Wait(1.1f);
    EXPECT_FALSE(crate);
    EXPECT_EQ(CountInWorld("washer-1"), 1) << "opened twice";
    EXPECT_EQ(Deliveries().ItemReadyToPickup(), 0);

    // Left outside, it is packed up again.
    SaveAndRestart();
    player.Wait(0.5f);
    EXPECT_EQ(CountInWorld("washer-1"), 0);
    EXPECT_TRUE(CrateOf("washer-1"));
    Morning();
    EXPECT_TRUE(CrateOf("side-table"));
}

TEST_F(JourneyDelivery, TheSkillCanMakeAnOrderInstant) {
    std::string events;
    Deliveries().onOrderDelivery.Add(&Deliveries(), [&] { events += "placed "; });
    Deliveries().onOrderArrived.Add(&Deliveries(), [&] { events += "arrived"; });
    LaundryManager::Instance()->decreaseDeliveryTime = 1;
    Deliveries().AddItemOnDelivery("potted-plant", 1);
    EXPECT_EQ(events, "placed arrived");
    EXPECT_FALSE(CrateOf("potted-plant"));
    player.Wait(0.3f);
    EXPECT_TRUE(CrateOf("potted-plant"));
}

TEST_F(JourneyDelivery, ABareItemEndsItsOrderWhenPickedUp) {
    Deliveries().AddItemOnDelivery("dryer-3", DeliverySystem::kAllDays);
    Deliveries().SpawnLootCrateItem("dryer-3");
    EXPECT_EQ(Deliveries().ItemReadyToPickup(), 1);
    EXPECT_EQ(CountInWorld("dryer-3"), 0) << "it would be saved twice";
    Find(Item("dryer-3")->TemplateObject()->Name()).Get<PickablesScript>()->OnItemPickedUp();
    EXPECT_TRUE(Deliveries().Orders().empty());
}

} // namespace
} // namespace quellora
