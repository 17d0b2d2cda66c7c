/*
 * Plays one scene in a single run: two walkers swap places, a box is thrown, the view blends from
 * a wide to a close shot and a panel of widgets opens. The stages share the same running scene, so
 * the checks rely on the time that earlier waits have used up, and their order matters. A
 * screenshot follows the main steps.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneyShowcase = GameTest;

// Leaves its pictures in build/<preset>/showcase/.
TEST_F(JourneyShowcase, EverySystemWorksTogether) {
    game.StartInScene("Showcase");
    const auto photograph = [this](const std::string& name) {
        player.Screenshot(BuildFolder() / "showcase" / (name + ".png"));
    };
    Entity& west = Find("West Walker");
    Entity& east = Find("East Walker");
    const Vec3 westStart = west.Position();
    // Both goals are read before either walker sets off, so they head for where the other stood at
    // the start.
    for (auto [walker, goal] : {std::pair{&west, east.Position()}, {&east, westStart}}) {
        walker->Get<NavAgent>()->SetDestination(goal);
        walker->Get<NPCAnimatorControllerScript>()->PlayWalking(false, 0);
    }
    Find("Box").Get<Rigidbody>()->AddForce({2, 5, 1}, ForceMode::VelocityChange);
    player.Wait(0.5f);
    EXPECT_GT(Find("Box").Position().y, 1.2f);
    photograph("thrown");

    float closest = 100;
    // The comma operator below samples the gap whenever the condition is polled, so closest ends
    // as the smallest distance seen.
    const auto watchGap = [&] { closest = std::min(closest, glm::distance(west.Position(), east.Position())); };
    player.WaitUntil([&] { return watchGap(), west.Position().x > east.Position().x; }, "the walkers to meet");
    photograph("passing");
    EXPECT_GT(closest, 0.5f);
    EXPECT_NEAR(Find("Box").Position().y, 0.3f, 0.05f);
    EXPECT_NEAR(Find("Capsule").Position().y, 1.2f, 0.05f) << "it stands on the third step";

    Find("Close Shot").SetActive(true);
    player.Wait(1);
    EXPECT_TRUE(
        Near(Find("Eye").Position(), Lerp(Find("Wide Shot").Position(), Find("Close Shot").Position(), 0.5f), 0.3f));
    photograph("blending");
    player.Wait(3);
    EXPECT_TRUE(Near(Find("Eye").Position(), Find("Close Shot").Position()));
    EXPECT_TRUE(Near(Flat(east.Position()), Flat(westStart), 0.1f));

    Find("Widgets").SetActive(true);
    player.Frames();
    player.WaitFor("Laundry Day");
    photograph("widgets");
}

} // namespace
} // namespace quellora
