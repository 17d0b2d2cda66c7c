#include "engine/navigation/nav_queries.h"
#include "game/player/controller/footsteps/player_footsteps.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneyOnFoot = GameTest;

TEST_F(JourneyOnFoot, FromBedToTheShopAndThroughThePool) {
    StartInMainScene();
    const PlayerMovement& movement = *Player::Instance()->controller;
    const auto underfoot = [] { return Player::Instance()->footsteps->ChooseClip()->Name(); };
    player.Wait(0.5f);
    EXPECT_EQ(underfoot(), "Step Wood");
    player.WalkTo(Find("Waiting Area").Position());
    EXPECT_EQ(underfoot(), "Step Tile");

    player.WalkTo(Find("Pool Side Spot").Position());
    player.LookAt(Find("Pool Area").Position());
    player.Down(Key::W);
    player.WaitUntil([&] { return movement.Swimming(); }, "a swim", 3);
    player.Up(Key::W);
    player.Hold(Key::Space, 1.5f);

    player.LookAt(Find("Pool Ladder Spot").Position());
    player.Down(Key::W);
    player.WaitUntil([&] { return movement.HoverClimbable(); }, "the ladder", 5);
    player.Press(Key::E);
    player.WaitUntil([&] { return !movement.Climbing() && !movement.InWater(); }, "dry land", 5);
    player.Up(Key::W);
    player.Wait(0.3f);
    EXPECT_NEAR(movement.GetPlayerBottomPosition().y, 0, 0.1f);
}

TEST_F(JourneyOnFoot, CustomersCanReachTheCounterFromEveryEntry) {
    StartInMainScene();
    for (int entry = 1; entry <= 6; ++entry) {
        const Vec3 from = Find(fmt::format("Customer Entry {}", entry)).Position();
        EXPECT_EQ(CalculatePath(from, Find("Counter Customer Spot").Position()).status, NavPathStatus::Complete)
            << entry;
    }
}

} // namespace
} // namespace quellora
