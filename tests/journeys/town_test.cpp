/*
 * Checks that the main scene's layout works for those who use it: customers find paths, shut rooms
 * stay shut, boards touch their walls, arrivals are out of sight and the player can walk the town.
 * The scene is addressed through entity names, so renaming a spot there means changing it here.
 * Most checks ask the navigation or physics directly, while the walking tests move the player and
 * count detours. The last test instead compares the texts shown in the world before and after a
 * reload in another language.
 */
#include "engine/base/content.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/queries.h"
#include "engine/timing/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "support/game_test.h"
#include "support/late_game.h"

#include <fmt/format.h>

namespace quellora {
namespace {

// Prefixes rather than entity names: each room has a "Closed" and an "Open" entity, which
// OpenRooms swaps, and an "Area" that serves as the goal of a path.
constexpr std::string_view kLockedRooms[] = {"BigRoom",
                                             "PrintingRoom",
                                             "SmallLeftRoom",
                                             "SmallBottomRoom",
                                             "AutomaticLaundryTopRoom",
                                             "AutomaticLaundryBottomRoom",
                                             "StockStorageRoom",
                                             "CarpetCleaning"};
// Also the walking route, taken in this order, each leg starting where the last one ended.
constexpr std::string_view kPublicPlaces[] = {
    "Hospital Spot", "Gym Spot",       "Paint Shop Spot", "General Shop Spot", "Warung Spot", "Guard Post Spot",
    "Park Spot",     "Pool Side Spot", "Boss Yard Spot",  "Thug Post Spot",    "Bank Spot"};

class JourneyTown : public GameTest {
protected:
    JourneyTown() { StartInMainScene(); }

    static Vec3 At(std::string_view name) { return Find(name).Position(); }

    // An empty group is reported because loops over it would pass without checking anything. It is
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    static std::vector<Entity*> Group(std::string_view name) {
        std::vector<Entity*> points = Find(name).Children();
        EXPECT_FALSE(points.empty()) << name;
        return points;
    }

    /// A path can be complete and still end metres away, on the wrong side of a wall.
    static bool Reaches(Vec3 from, Vec3 to) {
        const NavPath path = CalculatePath(from, to);
        // The status is tested first, so the last corner is read only from a complete path.
        return path.status == NavPathStatus::Complete && glm::distance(path.corners.back(), to) < 0.35f;
    }

    void OpenRooms() {
        for (const std::string_view room : kLockedRooms) {
            Find(fmt::format("{} Closed", room)).SetActive(false);
            Find(fmt::format("{} Open", room)).SetActive(true);
        }
        // Lets the game run on after the swap, so that paths asked for next can take the opened
        // rooms into account.
        player.Frames();
    }
};

TEST_F(JourneyTown, EveryStandPointIsReachedFromEveryCustomerEntry) {
    // Opened first, so that no goal fails merely because a room has not been bought.
    OpenRooms();
    std::vector<Entity*> goals;
    for (const auto group : {"Shop Areas", "Room Views", "Off Map Spots", "Main Loop", "South Loop"}) {
        std::ranges::copy(Group(group), std::back_inserter(goals));
    }
    for (const auto name : kPublicPlaces) goals.push_back(&Find(name));
    for (const auto name :
         {"Counter Customer Spot", "Counter Staff Spot", "Morning Spot", "Shift End Spot", "Player Spawn",
          "Hospital Spawn", "Banker Spot", "Bank Clerk Spot", "Gym Trainer Spot", "Paint Shop Keeper Spot",
          "General Shop Keeper Spot", "Warung Keeper Spot", "Neighbour Spot", "Staff Rest Spot 1", "Staff Rest Spot 8",
          "Rider Parking Spot", "Rider Road 3"}) {
        goals.push_back(&Find(name));
    }
    for (const Entity* entry : Group("Customer Entries")) {
        for (const Entity* goal : goals) {
            EXPECT_TRUE(Reaches(entry->Position(), goal->Position())) << entry->Name() << " to " << goal->Name();
        }
        for (const Entity* table :
             {&Find("Dirty Table Spot 1"), &Find("Dirty Table Spot 2"), &Find("Dirty Table Spot 3")}) {
            // Aims 0.85 m along the table's own z axis, where someone would stand, instead of at
            // the table's origin; the point turns with the table.
            EXPECT_TRUE(Reaches(entry->Position(), table->TransformPoint({0, 0, 0.85f})))
                << entry->Name() << " to " << table->Name();
        }
    }
}

TEST_F(JourneyTown, ARoomIsShutUntilItIsOpened) {
    // Shut must come first, as nothing here closes a room again. The flag doubles as the expected
    // answer, so a path into a shut room fails just as a missing one into an open room does.
    for (const bool isOpen : {false, true}) {
        if (isOpen) OpenRooms();
        for (const std::string_view room : kLockedRooms) {
            EXPECT_EQ(Reaches(At("Morning Spot"), At(fmt::format("{} Area", room))), isOpen) << room;
        }
    }
}

// Before their stall or corner is bought, nothing stands between them and the wall to hide a gap.
TEST_F(JourneyTown, TheStallsPriceBoardsHangOnTheWallBehindThem) {
    for (const char* name : {"Bakso Price Board", "Shoe Price Board"}) {
        const Entity& board = Find(name);
        // The back's middle and corners, from inside the board, outwards through its back.
        for (const Vec2& at :
             {Vec2(0, 0), Vec2(-0.8f, -0.5f), Vec2(0.8f, -0.5f), Vec2(-0.8f, 0.5f), Vec2(0.8f, 0.5f)}) {
            const Vec3 inside = board.TransformPoint({at.x, at.y, 0.02f});
            const auto wall = Raycast(inside, -board.Forward(), 1.5f, DefaultQueryMask(), Triggers::Ignore);
            ASSERT_TRUE(wall) << name << " has no wall behind it";
            // The ray starts 0.02 m in front of the board's origin, so the limit leaves about 0.03
            // m between that plane and the wall.
            EXPECT_LT(wall->distance, 0.05f)
                << name << " hangs " << wall->distance << " m before " << wall->GetEntity()->Name();
        }
    }
}

TEST_F(JourneyTown, CustomersAppearAndWaitOutOfSightOfTheShop) {
    const Vec3 eyeHeight{0, 1.6f, 0};
    for (const auto group : {"Customer Entries", "Off Map Spots"}) {
        for (const Entity* point : Group(group)) {
            for (const auto viewpoint : {"Shop Front Spot", "Pick-up Area"}) {
                // A hit is the wanted result: something solid stands between the two points, both
                // raised to the height of the eyes.
                EXPECT_TRUE(Linecast(At(viewpoint) + eyeHeight, point->Position() + eyeHeight, DefaultQueryMask(),
                                     Triggers::Ignore))
                    << point->Name() << " from " << viewpoint;
            }
        }
    }
}

TEST_F(JourneyTown, ThePlayerWalksFromBedToTheCounterAndToEveryPublicPlace) {
    player.Wait(2);
    // The day's thug stands on his post and would stop the walk for his demand.
    Find("Thug Spawner").Get<SpawnerPreman>()->DespawnEnemy();
    player.Teleport(At("Player Spawn"));
    const auto walkTo = [this](std::string_view place) {
        // Remembers the running count, so that a detour is blamed on the leg where it happened and
        // not on the ones after it.
        const int sidesteps = player.sidesteps;
        player.WalkTo(At(place));
        EXPECT_EQ(player.sidesteps, sidesteps) << "on the way to " << place << ", a corner stood in the way";
    };
    walkTo("Counter Staff Spot");
    for (const std::string_view place : kPublicPlaces) walkTo(place);
}

TEST_F(JourneyTown, HomeIsAShortWalkFromTheShop) {
    player.Wait(2);
    player.Teleport(At("House Front Spot"));
    const double start = Time().Now();
    player.WalkTo(At("Shop Door Spot"));
    EXPECT_LT(Time().Now() - start, 15);
    EXPECT_EQ(player.sidesteps, 0);
}

using JourneyTownTexts = GameTest;

/// What the texts in the world say, each with the entity that shows it, in a stable order.
std::vector<std::string> WorldTexts() {
    std::vector<std::string> texts;
    for (const Label* label : FindComponents<Label>()) {
        const Canvas* canvas = label->GetEntity()->GetInParent<Canvas>();
        if (canvas && canvas->IsInWorld()) texts.push_back(label->GetEntity()->Path() + ": " + label->Text());
    }
    std::ranges::sort(texts);
    return texts;
}

// The late game switched to Czech during play and the same game loaded again in Czech show the same town: a sign,
// board or tag whose text was made once, when it started, would still speak English in the first.
TEST_F(JourneyTownTexts, EveryTextInTheWorldFollowsALanguageChosenDuringPlay) {
    LateSave::Read().Launch(game);
    game.LoadScene("Main Scene");
    player.Wait(1);
    OfflineDataManager::Instance()->SetLanguageUsed(Language::Czech);
    player.Frames();
    const std::vector<std::string> chosenDuringPlay = WorldTexts();
    game.LoadScene("Main Scene");
    player.Wait(1);
    const std::vector<std::string> chosenBefore = WorldTexts();

    // Two nearly empty lists would agree as well, so the town must show a fair number of texts.
    EXPECT_GT(chosenBefore.size(), 20u);
    std::vector<std::string> differ;
    // Keeps what is in one list only, so a sign left in English appears twice in the message, once
    // with each text, after the same entity path.
    std::ranges::set_symmetric_difference(chosenBefore, chosenDuringPlay, std::back_inserter(differ));
    EXPECT_TRUE(differ.empty()) << Join(differ, "\n");
}

} // namespace
} // namespace quellora
