#pragma once

#include "app/application.h"
#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "playtest/player_driver.h"

namespace quellora {

/// The whole game, without a window, and a player for it.
class PlaytestGame {
public:
    /// Without a data folder in the options it keeps a temporary one, also across restarts.
    explicit PlaytestGame(ApplicationOptions options = {});

    /// Each of these ends the run before it, if any, as abruptly as a kill; only the data folder stays.
    /// This one loads no scene, so that services can be set up before the game sees them.
    void Launch();
    /// As the program starts.
    void StartAtSplash();
    /// Straight into a scene, with the saved game if there is one, and on until that has been handed out.
    void StartInScene(std::string_view scene);
    void Stop() { application.reset(); }

    /// The second halves of the two starts, for after `Launch`.
    void LoadSplash();
    void LoadScene(std::string_view scene);

    const std::filesystem::path& DataPath() const { return options.dataFolder; }

    ApplicationOptions options;
    /// Otherwise a new game that starts straight in the town has the tutorials behind it.
    bool playsTutorial = false;
    /// Otherwise none loads, so that only the adverts that the player asks for are shown.
    bool showsInterstitials = false;
    PlayerDriver player;

private:
    void FinishTutorialsOfANewGame();

    DataFolder temporaryFolder;
    std::optional<Application> application;
};

} // namespace quellora
