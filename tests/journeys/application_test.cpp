/*
 * Checks the application as a whole: what a restart keeps, whether a seeded run repeats itself,
 * and how an advert pauses the game and resumes it. Each test starts the main scene, changes some
 * state and compares it after the event.
 */
#include "engine/platform/adverts.h"
#include "engine/platform/preferences.h"
#include "game/player/input/input_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneyApplication = GameTest;

TEST_F(JourneyApplication, ARestartKeepsTheDataFolderAndNothingElse) {
    StartInMainScene();
    Service<Preferences>().SetString("note", "kept");
    Time().SetScale(0);
    // A Ref turns false once its entity is destroyed, which shows below that the restart built a
    // new world.
    const Ref<Entity> manager = &Find("Game Manager");

    StartInMainScene();
    EXPECT_EQ(Service<Preferences>().GetString("note"), "kept");
    EXPECT_EQ(Time().Scale(), 1);
    EXPECT_FALSE(manager);
}

TEST_F(JourneyApplication, TheSameSeedAndInputEndInTheSameWorld) {
    const auto play = [] {
        // The game lives inside the lambda, so the first run is gone before the second one starts.
        PlaytestGame run({.seed = 7});
        run.StartInScene("Main Scene");
        run.player.WalkTo(Find("Shop Front Spot"));
        run.player.Press(Key::Space);
        run.player.Wait(0.3f);
        EXPECT_TRUE(Near(Flat(Find("Player").Position()), Flat(Find("Shop Front Spot").Position()), 0.5f));
        return Inspector::Tree(*Scenes().Active().Holder(), 99);
    };
    const std::string first = play();
    // Compared inside EXPECT_TRUE, so a failure does not print both trees.
    EXPECT_TRUE(first == play());
}

TEST_F(JourneyApplication, AnAdvertHoldsTheGameStillAndGivesItBack) {
    StartInMainScene();
    Adverts& adverts = Service<Adverts>();
    bool isRewarded = false;
    adverts.rewarded.onReceivedReward.Add(&Find("Game Manager"), [&] { isRewarded = true; });
    adverts.Initialize();
    adverts.rewarded.Load();
    player.Frames();
    Service<Screen>().SetCursor(CursorLock::Locked, false);

    adverts.rewarded.Show();
    player.WaitFor("Your reward comes in 4 s");
    // W stays down through the whole advert: it must not move the player meanwhile, yet must count
    // again afterwards without a new press.
    player.Down(Key::W);
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_EQ(InputManager::Instance()->GetMovementInput(), Vec2(0));
    player.WaitFor("Thank you");
    player.Click("Close Advert");
    player.Frames();

    EXPECT_TRUE(isRewarded);
    EXPECT_EQ(Time().Scale(), 1);
    EXPECT_EQ(Service<Screen>().cursorLock, CursorLock::Locked);
    EXPECT_EQ(InputManager::Instance()->GetMovementInput(), Vec2(0, 1));
}

} // namespace
} // namespace quellora
