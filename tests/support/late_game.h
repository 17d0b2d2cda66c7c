#pragma once

#include "engine/base/data.h"

#include <array>

namespace quellora {

class PlaytestGame;

/// The two stored texts of a game that has some of everything, as the game itself wrote them.
struct LateSave {
    /// From tests/fixtures/: `<name>_settings.json` and `<name>_slot.json`.
    static LateSave Read(std::string_view name = "late");

    /// Launches the game with these texts in its first slot, and loads no scene.
    void Launch(PlaytestGame& game) const;

    std::string settings;
    std::string slot;
};

/// The stored late games that every later version must load whole: the older one, and a game played to its end.
constexpr std::array kLateGames = {"late", "finished"};

/// Turns the new game that is running into a well-off late one, through the game's own purchases and day changes.
void GrowIntoALateGame(PlaytestGame& game);
/// Plays the late game on to the end: every business bought, stocked and staffed, the first chapter told and the next
/// story under way, an incident running and stains on the floor, and the player signed in to the cloud.
void GrowIntoAFinishedGame(PlaytestGame& game);

} // namespace quellora
