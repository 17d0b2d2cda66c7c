#pragma once

#include "engine/base/data.h"

namespace quellora {

class PlaytestGame;

/// The two stored texts of a game that has some of everything, as the game itself wrote them.
struct LateSave {
    /// From tests/fixtures/.
    static LateSave Read();

    /// Launches the game with these texts in its first slot, and loads no scene.
    void Launch(PlaytestGame& game) const;

    std::string settings;
    std::string slot;
};

/// Turns the new game that is running into a well-off late one, through the game's own purchases and day changes.
void GrowIntoALateGame(PlaytestGame& game);

} // namespace quellora
