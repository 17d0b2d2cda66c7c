/*
 * Plays through the main scene with simulated keys and looks, then checks where the player's body
 * ends up and what state its movement reports. The first walk is one unbroken chain in which each
 * step starts where the last one ended, while the others teleport to each start or only ask the
 * navigation mesh for a path. The two sliding tests use physics queries to drop starts where
 * something else would stop the body, then walk at a slant and measure progress along the side.
 * They count their walks, so that they fail if the queries drop too many.
 */
#include "engine/navigation/nav_queries.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "game/player/controller/footsteps/player_footsteps.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "support/game_test.h"

#include <fmt/format.h>

namespace quellora {
namespace {

using JourneyOnFoot = GameTest;

TEST_F(JourneyOnFoot, FromBedToTheShopAndThroughThePool) {
    StartInMainScene();
    const PlayerMovement& movement = *Player::Instance()->controller;
    // Asks for a clip afresh at each call, so the name reflects the ground where the player stands
    // at that moment.
    const auto underfoot = [] { return Player::Instance()->footsteps->ChooseClip()->Name(); };
    player.Wait(0.5f);
    EXPECT_EQ(underfoot(), "Step Wood");
    player.WalkTo(Find("Waiting Area").Position());
    EXPECT_EQ(underfoot(), "Step Tile");

    player.WalkTo(Find("Pool Side Spot").Position());
    player.LookAt(Find("Pool Area").Position());
    // W stays down until the swim begins, because the spot is only beside the pool and the player
    // has to walk in from there.
    player.Down(Key::W);
    player.WaitUntil([&] { return movement.Swimming(); }, "a swim", 3);
    player.Up(Key::W);
    player.Hold(Key::Space, 1.5f);

    player.LookAt(Find("Pool Ladder Spot").Position());
    // W is held through the press of E and the whole climb, and let go only once the player is
    // out.
    player.Down(Key::W);
    player.WaitUntil([&] { return movement.HoverClimbable(); }, "the ladder", 5);
    player.Press(Key::E);
    // Both conditions are needed: a swimmer who has not yet taken hold is not climbing either, and
    // one partway up the ladder may already be out of the water.
    player.WaitUntil([&] { return !movement.Climbing() && !movement.InWater(); }, "dry land", 5);
    player.Up(Key::W);
    player.Wait(0.3f);
    EXPECT_NEAR(movement.GetPlayerBottomPosition().y, 0, 0.1f);
}

TEST_F(JourneyOnFoot, CuttingThroughTheParkLeadsRoundThePoolNotIntoIt) {
    StartInMainScene();
    const PlayerMovement& movement = *Player::Instance()->controller;
    // Straight lines across the park that a player takes by eye, walking and running.
    const Vec3 gateway(14, 0, -17.2f);
    const std::array<std::tuple<const char*, Vec3, const char*, bool>, 5> ways{{
        {"the gateway", gateway, "Thug Post Spot", false},
        {"the gateway", gateway, "Thug Post Spot", true},
        {"the gateway", gateway, "Boss Yard Spot", true},
        {"the bench by the pool", Vec3(20, 0, -21.6f), "Thug Post Spot", false},
        {"the east lane", Vec3(31, 0, -18), "Fight Ground Spot", true},
    }};
    for (const auto& [from, start, to, running] : ways) {
        SCOPED_TRACE(fmt::format("from {} to the {}{}", from, to, running ? ", running" : ""));
        // Every way starts from its own point, so a fall on one does not change where the next
        // begins.
        player.Teleport(start);
        player.Wait(0.3f);
        player.LookAt(Find(to).Position() + Vec3(0, 1.5f, 0));
        if (running) player.Down(Key::LeftShift);
        player.Down(Key::W);
        bool fellIn = false;
        // Up to 80 steps of 0.1 s give eight seconds of walking. Checking at each step ends the
        // walk soon after a fall, so the position reported below is close to where the player went
        // in.
        for (int tenth = 0; tenth < 80 && !fellIn; ++tenth) {
            player.Wait(0.1f);
            fellIn = movement.InWater();
        }
        // Both keys are released before the next way, or a running way would make the following
        // walking one run too.
        player.Up(Key::W);
        if (running) player.Up(Key::LeftShift);
        const Vec3 at = Player::Instance()->Position();
        EXPECT_FALSE(fellIn) << fmt::format("in the pool at {:.1f}, {:.1f}", at.x, at.z);
    }
    // People still walk round it, and along the ladder's side between the pool and the bench.
    for (const auto& [from, start, to, running] : ways) {
        // The sampled points are dereferenced directly, so each start and named spot must stay
        // close enough to the mesh for a sample to be found.
        const NavPath path = CalculatePath(*SampleNavMesh(start, 2), *SampleNavMesh(Find(to).Position(), 2));
        EXPECT_EQ(path.status, NavPathStatus::Complete) << from << " to the " << to;
    }
    EXPECT_EQ(CalculatePath(*SampleNavMesh({16, 0, -21.8f}, 1), *SampleNavMesh({27.5f, 0, -21.8f}, 1)).status,
              NavPathStatus::Complete);
}

TEST_F(JourneyOnFoot, CustomersCanReachTheCounterFromEveryEntry) {
    StartInMainScene();
    for (int entry = 1; entry <= 6; ++entry) {
        // The scene must keep entries numbered 1 to 6. Their positions go to the path query as
        // they are, without being sampled on to the mesh first.
        const Vec3 from = Find(fmt::format("Customer Entry {}", entry)).Position();
        EXPECT_EQ(CalculatePath(from, Find("Counter Customer Spot").Position()).status, NavPathStatus::Complete)
            << entry;
    }
}

/// Walking slantwise into the side of a piece of furniture or a prop, the player slides along it and on round its
/// corner as along a wall, and is never held there. Each side is walked where the way past its corner is open.
TEST_F(JourneyOnFoot, WalkingSlantwiseIntoFurnitureAndPropsSlidesPastTheirCorners) {
    StartInMainScene();
    const char* const things[] = {
        "PC Desk",   "Report Desk",  "Toilet Bowl",  "Sink Basin",  "Waiting Bench",  "Laundry Building/Shop Counter",
        "House Bed", "Night Stand",  "Sofa",         "Kitchen",     "Sideboard",      "Bench",
        "Planter",   "Mailbox",      "Scooter",      "Red Scooter", "Yellow Scooter", "Drum",
        "Tyres",     "Cart",         "Guard Post",   "Barrier",     "Flag Pole",      "Pole",
        "Parasol",   "Home Scooter", "Shop Scooter", "Snack Table", "Bins",
    };
    const PlayerMovement& movement = *Player::Instance()->controller;
    const LayerMask solid = movement.groundMask;
    const float radius = Player::Instance()->Capsule()->Radius();
    // Sweeps a body of the player's radius along the heading. A hit on the thing under test still
    // counts as open, since sliding along it is the point; only something else closes the way.
    const auto open = [&](Vec3 from, Vec3 heading, float distance, const Collider& self) {
        const auto hit =
            CapsuleCast(from - kUp * 0.5f, from + kUp * 0.5f, radius, heading, distance, solid, Triggers::Ignore);
        return !hit || hit->collider == &self;
    };
    int walks = 0;
    for (const char* name : things) {
        const Collider& collider = *Find(name).Get<Collider>();
        const Bounds box = collider.WorldBounds();
        for (const Vec3& out : {kRight, -kRight, kForward, -kForward}) {
            const Vec3 middle(box.Center().x, box.min.y + 1.0f, box.Center().z);
            // The absolute dot product picks the half size along this axis whatever its sign:
            // extents of (0.8, 0.5, 0.3) give 0.8 for both right and left.
            const float depth = std::abs(glm::dot(box.Extents(), out));
            const Vec3 face = middle + out * (depth + 0.02f);
            for (const float towards : {1.0f, -1.0f}) {
                // Half a body out from the side, from before its middle; its corner is `corner` along.
                const Vec3 along = glm::cross(kUp, out) * towards;
                const float reach = std::abs(glm::dot(box.Extents(), along));
                // Keeps the start beside the side even on narrow things. A reach of 1.0 gives 0.4
                // before the middle and a corner 1.4 along; a reach of 0.3 gives 0.15 and 0.45.
                const float before = std::min(0.4f, reach * 0.5f);
                const float corner = before + reach;
                const Vec3 start = face + out * (radius + 0.1f) - along * before;
                const Vec3 wide = start + out * 0.15f;
                // Skips this direction if something stands between the side and the start, if
                // there is no ground within 2 below, or if the body does not fit or cannot pass
                // 0.6 beyond the corner. The body is tested 0.15 further out, so that the thing's
                // own side is less likely to rule the place out.
                if (Linecast(face, start, solid, Triggers::Ignore) || !Raycast(start, -kUp, 2.0f, solid) ||
                    !OverlapCapsule(wide - kUp * 0.55f, wide + kUp * 0.55f, radius, solid, Triggers::Ignore).empty() ||
                    !open(wide, along, corner + 0.6f, collider)) {
                    continue;
                }
                for (const float degrees : {15.0f, 20.0f, 25.0f, 30.0f, 35.0f}) {
                    const float angle = Radians(degrees);
                    // At 30 degrees this is 0.87 along the side and 0.5 into it.
                    const Vec3 heading = along * std::cos(angle) - out * std::sin(angle);
                    // Level with the corner, the slanted way on must be open too, or a
                    // neighbouring object could stop the player and be blamed on this one.
                    if (!open(start + along * corner, heading, 0.8f, collider)) continue;
                    player.Teleport(start);
                    player.LookAt(start + heading + Vec3(0, 0.6f, 0));
                    player.Wait(0.1f);
                    player.Hold(Key::W, 1.0f);
                    const Vec3 end = Player::Instance()->Position();
                    ++walks;
                    // Only the distance along the side counts, so settling after the teleport does
                    // not matter. With the corner 1.4 along, the player must get more than 1.8
                    // within the second.
                    EXPECT_GT(glm::dot(end - start, along), corner + 0.4f)
                        << "held by the " << name << " walking at " << degrees << " degrees into its side facing "
                        << out.x << ", " << out.z << " towards " << along.x << ", " << along.z << ", at " << end.x
                        << ", " << end.z;
                }
            }
        }
    }
    // The 29 things allow at most 1160 walks, being 4 sides, 2 directions and 5 angles each. This
    // floor catches a scene or query change that would leave the loop with little to test.
    EXPECT_GT(walks, 300);
}

/// The rooms' walls are faces cut into triangles along their bands, windows and doorways. Walking slantwise along
/// them, the player stopped short of the wall at the cuts, touching nothing.
TEST_F(JourneyOnFoot, WalkingSlantwiseAlongTheRoomsWallsSlidesAlongThem) {
    StartInMainScene();
    const PlayerMovement& movement = *Player::Instance()->controller;
    const LayerMask solid = movement.groundMask;
    // And what else stops the body: people, and what is solid to the player alone.
    const LayerMask stops = solid | LayerMask::Of(7, 19);
    const float radius = Player::Instance()->Capsule()->Radius();
    struct Room {
        const char* name;
        // The second component is the world's z, not its height.
        Vec2 low, high; ///< the faces of the rails along its walls
    };
    int walks = 0;
    for (const Room& room : {
             Room{"the shop's first room", {-3.875f, 0.125f}, {3.875f, 8.875f}},
             Room{"the office", {-1.375f, 9.125f}, {3.875f, 12.375f}},
             Room{"the toilet", {-3.875f, 9.125f}, {-1.625f, 12.375f}},
             Room{"the home's bedroom", {-10.375f, -47.875f}, {-7.125f, -42.125f}},
             Room{"the home's living room", {-6.875f, -47.875f}, {-1.625f, -42.125f}},
         }) {
        for (int side = 0; side < 4; ++side) {
            // The corner where the side begins, the way along it and the way out of it into the room.
            const Vec3 corner(side == 3 ? room.high.x : room.low.x, 0, side == 1 ? room.high.y : room.low.y);
            const Vec3 unit = side < 2 ? kRight : kForward;
            const Vec3 in = side == 0 ? kForward : side == 1 ? -kForward : side == 2 ? kRight : -kRight;
            const float length = side < 2 ? room.high.x - room.low.x : room.high.y - room.low.y;
            // Starts keep 0.7 from both ends of the side. A length of 7.75 gives six of them, from
            // 0.7 to 6.7.
            for (float t = 0.7f; t <= length - 0.7f; t += 1.2f) {
                for (const float towards : {1.0f, -1.0f}) {
                    const Vec3 along = unit * towards;
                    for (const float off : {0.005f, 0.15f}) {
                        const Vec3 start = corner + unit * t + in * (radius + off);
                        // Beside the wall all the way, with nothing in the way along it.
                        const auto besideTheWall = [&](float ahead) {
                            const auto wall = Raycast(start + along * ahead + kUp * 0.5f, -in, radius + off + 0.05f,
                                                      solid, Triggers::Ignore);
                            return wall && glm::dot(wall->normal, in) > 0.99f;
                        };
                        // Moved 0.1 further into the room, so that the wall itself does not
                        // register as an obstacle when the start is only 0.005 off it.
                        const Vec3 middle = start + in * 0.1f + kUp * 0.95f;
                        if (!besideTheWall(0) || !besideTheWall(0.6f) || !besideTheWall(1.2f) ||
                            !OverlapCapsule(middle - kUp * 0.55f, middle + kUp * 0.55f, radius, stops, Triggers::Ignore)
                                 .empty() ||
                            CapsuleCast(middle - kUp * 0.55f, middle + kUp * 0.55f, radius, along, 1.4f, stops,
                                        Triggers::Ignore)) {
                            continue;
                        }
                        for (const float degrees : {15.0f, 30.0f}) {
                            const float angle = Radians(degrees);
                            const Vec3 heading = along * std::cos(angle) - in * std::sin(angle);
                            player.Teleport(start);
                            player.LookAt(start + heading + Vec3(0, 1.6f, 0));
                            player.Wait(0.1f);
                            // Read after the wait, so that any shift while settling is not counted
                            // as walking.
                            const Vec3 from = Player::Instance()->Position();
                            player.Hold(Key::W, 0.8f);
                            const Vec3 end = Player::Instance()->Position();
                            ++walks;
                            // Needs an average of 0.875 a second along the wall, well inside the
                            // 1.4 swept clear above.
                            EXPECT_GT(glm::dot(end - from, along), 0.7f)
                                << "held in " << room.name << " walking at " << degrees
                                << " degrees into the wall from " << start.x << ", " << start.z << " towards "
                                << along.x << ", " << along.z << ", at " << end.x << ", " << end.z;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(walks, 60);
}

} // namespace
} // namespace quellora
