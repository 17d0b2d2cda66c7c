#pragma once

#include <chrono>
#include <thread>

#include "game/sdk/velkor_sdk_handler.h"
#include "playtest/inspector.h"
#include "playtest/playtest_game.h"
#include "support/engine_test.h"

namespace quellora {

/// The whole game on a fresh data folder, and a player for it. Its suites are named `Journey...`.
/// A step that the player cannot carry out ends the test, and any logged error fails it.
class GameTest : public testing::Test {
protected:
    /// Both may be called again: that is a restart on the same data folder, with nothing saved on the way out.
    void StartAtSplash() { game.StartAtSplash(); }
    /// Skips the splash screen and the menu. The first time it is a new game, with the tutorials finished
    /// unless `game.playsTutorial` is set.
    void StartInMainScene() { game.StartInScene("Main Scene"); }

    void ExpectError(std::string text) { errors.Expect(std::move(text)); }
    static Entity& Find(std::string_view name) { return Inspector::Find(name); }
    /// Those of the named entities that are active, in the order given: "First, Third".
    static std::string WhichActive(std::initializer_list<std::string_view> names) {
        std::string active;
        for (const std::string_view name : names) {
            if (Find(name).IsActive()) active.append(active.empty() ? "" : ", ").append(name);
        }
        return active;
    }

    /// The publisher's SDK signs the player in over the network, in real time, which a test's frames outrun; the
    /// adverts start only once it has, and take a moment to load after.
    void WaitForThePublisher() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(VelkorSDKHandler::Existing() && VelkorSDKHandler::Existing()->SDKInitialize)) {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "the publisher's SDK did not start";
            player.Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        player.Wait(2);
    }

    ErrorWatch errors;
    PlaytestGame game{{.withTestContent = true}};
    PlayerDriver& player = game.player;
};

} // namespace quellora
