// The view pressed against the town's things as a player presses it: nothing drawn may come nearer than the near plane,
// where the picture would show it cut open, inside and outside at once.
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_queries.h"
#include "engine/render/camera.h"
#include "game/player/player_script.h"
#include "support/game_test.h"
#include "support/late_game.h"
#include "support/near_plane.h"

namespace quellora {
namespace {

struct Obstacle {
    const char* what;
    /// A point on what is pressed against, at about the height that it is looked at.
    Vec3 point;
};

class JourneyView : public GameTest {
protected:
    void StartFinishedGame() {
        LateSave::Read("finished").Launch(game);
        game.LoadScene("Main Scene");
        player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
        player.Wait(1);
    }

    /// The thug by his shelter would stop the player with his demand.
    static void LeaveThePlayerAlone() { Find("Thug Spawner").SetActive(false); }

    /// The widest view that the settings give, sprinting, on a phone's long screen.
    void WidenTheView() { PlayerScript::Existing()->SetMainCamFov(95); }

    /// From the nearest place to stand, a step away, the player walks into it and presses on: jumping, turning,
    /// running, sideways both ways, leaning both ways, and crouched. Answers the first move in which the near plane
    /// cut something, and what.
    std::string PressAgainst(Vec3 point) {
        const Vec3 ground(point.x, 0, point.z);
        const std::optional<Vec3> stand = SampleNavMesh(ground, 2);
        if (!stand) return "nowhere to stand";
        Vec3 way = Flat(ground - *stand);
        way = glm::length(way) < 0.05f ? kForward : glm::normalize(way);
        player.Teleport(SampleNavMesh(*stand - way * 0.8f, 1).value_or(*stand));
        player.Wait(0.3f);
        player.LookAt(Vec3(point.x, std::clamp(point.y, 1.0f, 2.0f), point.z));

        std::string cut;
        const auto run = [&](const char* move, int frames, float turn = 0) {
            for (int frame = 0; frame < frames && cut.empty(); ++frame) {
                if (turn != 0) {
                    const float pixels = frame < frames / 4 || frame >= frames * 3 / 4 ? turn : -turn;
                    Service<Input>().Push(MouseMoveEvent{{640, 360}, {pixels, 0}});
                }
                player.Frames(1);
                const std::vector<std::string> parts = WhatTheNearPlaneCuts(*Camera::Main());
                if (!parts.empty()) cut = std::string(move) + ": " + parts.front();
            }
        };
        const auto holding = [&](Key key, const char* move, int frames, float turn = 0) {
            player.Down(key);
            run(move, frames, turn);
            player.Up(key);
        };
        player.Down(Key::W);
        run("walking into it", 50);
        holding(Key::Space, "jumping", 50);
        run("turning against it", 60, 12);
        holding(Key::LeftShift, "running into it", 40);
        holding(Key::A, "sideways to the left", 40);
        holding(Key::D, "sideways to the right", 40);
        holding(Key::Space, "jumping again", 50);
        player.Up(Key::W);
        holding(Key::Z, "leaning left", 40);
        holding(Key::X, "leaning right", 40);
        player.Press(Key::LeftCtrl);
        player.Down(Key::W);
        run("crouched", 50);
        run("turning crouched", 60, 12);
        player.Up(Key::W);
        player.Press(Key::LeftCtrl);
        player.Wait(0.5f);
        return cut;
    }

    void PressAgainstEach(std::initializer_list<Obstacle> obstacles) {
        for (const auto& [what, point] : obstacles) EXPECT_EQ(PressAgainst(point), "") << "pressed against " << what;
    }
};

constexpr std::initializer_list<Obstacle> kTown = {
    {"a pier of the town's wall", {-25.78f, 1.5f, 4.3f}},
    {"the mural on the town's wall", {-23, 1.5f, 4.25f}},
    {"the end of the town's wall", {-31, 1.5f, 4.3f}},
    {"the price board over the bakso stall", {-28.5f, 1.79f, 3.75f}},
    {"the price board of the shoe corner", {-21.7f, 1.79f, 3.86f}},
    {"the poster by the bakso stall", {-30.55f, 1.2f, 2.8f}},
    {"a potted palm by the shop's door", {-3.2f, 1.0f, -0.7f}},
    {"the potted palm in the house", {-2.2f, 1.0f, -42.7f}},
    {"the potted palm by the report desk", {-0.95f, 0.9f, 12}},
    {"the advert stand", {4.89f, 1.71f, -1.17f}},
    {"the shelf of soap over the machines", {-1.0f, 1.6f, 8.7f}},
    {"a post of the thugs' shelter", {40.7f, 1.62f, -29.3f}},
    {"the notice board and the poster beside it", {7.3f, 2.2f, -16.3f}},
    {"the swing", {9.01f, 2.27f, -29.16f}},
    {"the shower by the pool", {25.04f, 1.06f, -21.06f}},
};

TEST_F(JourneyView, PressingAgainstTheTownsThingsNeverShowsThemCutOpen) {
    StartInMainScene();
    LeaveThePlayerAlone();
    PressAgainstEach(kTown);
}

TEST_F(JourneyView, NorWithTheWidestViewOnALongScreen) {
    game.options.size = {2400, 1080};
    StartInMainScene();
    LeaveThePlayerAlone();
    WidenTheView();
    PressAgainstEach(kTown);
}

/// So wide a view reaches beyond the body at the eye, where a wall that the body touches already is.
TEST_F(JourneyView, NorInTheWidestViewOfAWindowFourTimesAsWideAsItIsHigh) {
    game.options.size = {3840, 960};
    StartInMainScene();
    LeaveThePlayerAlone();
    WidenTheView();
    PressAgainstEach(kTown);
}

TEST_F(JourneyView, NorAgainstTheMachinesAndTheBusinessesOfAFinishedGame) {
    game.options.size = {2400, 1080};
    StartFinishedGame();
    WidenTheView();
    for (const char* machine : {"Placed Items/Washer", "Placed Items/Dryer", "Placed Items/Coin Washer"}) {
        Find(machine).Get<Animator>()->SetBool("isDoorOpen", true);
    }
    player.Wait(1);
    // The middle of the round door, as it stands open.
    const auto door = [](const char* machine) {
        return Find(std::string(machine) + "/Body/Door").TransformPoint({-0.3f, 0, 0});
    };
    PressAgainstEach({
        {"a washer's open door", door("Placed Items/Washer")},
        {"a dryer's open door", door("Placed Items/Dryer")},
        {"a coin washer's open door", door("Placed Items/Coin Washer")},
        {"the power washer's stand", {20.01f, 1.32f, 5.48f}},
    });
}

} // namespace
} // namespace quellora
