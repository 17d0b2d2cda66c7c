/*
 * Plays a script in a game set up from the command line and reports the outcome as the exit
 * status. The options are parsed and checked first, then the script is opened, and the game is
 * built after both have succeeded. The runner writes to standard output, while failures go to
 * standard error.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "playtest/script_runner.h"

using namespace quellora;

int main(int argc, char** argv) {
    ApplicationOptions options{.withTestContent = true};
    std::string scriptFile;
    std::string scene;
    std::string size = "1280x720";
    std::string platform = "desktop";
    bool playsTutorial = false;
    bool showsInterstitials = false;
    bool keepGoing = false;
    bool verbose = false;

    CLI::App commandLine("Plays the game from a script, with no display.", "playtest");
    commandLine.footer("Commands, one a line:\n" + ScriptRunner::Help());
    commandLine.add_option("SCRIPT", scriptFile, "A file, or - for standard input")->required();
    commandLine.add_option("--data-dir", options.dataFolder, "Where saves are kept (default: a temporary folder)");
    commandLine.add_option("--cloud-dir", options.cloudFolder,
                           "Where the cloud save is kept (default: with the saves)");
    commandLine.add_option("--platform", platform)->check(CLI::IsMember({"desktop", "mobile"}));
    commandLine.add_option("--seed", options.seed, "Of the random source");
    // An empty answer means that the size is accepted. This is what allows the parsed size to be
    // dereferenced further down without another test.
    commandLine.add_option("--size", size, "Of the screen, WxH")->check([](const std::string& text) {
        return ParseSize(text) ? "" : "expected a size such as 1280x720";
    });
    commandLine.add_option("--scene", scene, "Start in this scene instead of at the splash screen");
    commandLine.add_flag("--tutorial", playsTutorial, "A new game in --scene \"Main Scene\" begins with the tutorial");
    commandLine.add_flag("--interstitials", showsInterstitials, "Show the adverts that come unasked");
    commandLine.add_flag("--keep-going", keepGoing, "Fail for a failed step or a logged error only at the end");
    commandLine.add_flag("--verbose", verbose, "Print the whole log");
    // Returns from `main` with the library's own exit code after a bad argument or a request for
    // help.
    CLI11_PARSE(commandLine, argc, argv);

    std::ifstream file;
    if (scriptFile != "-") file.open(scriptFile);
    // For "-" the file was never opened, so it has not failed either. It is also not open, which
    // makes the runner read standard input.
    if (file.fail()) {
        std::cerr << "Cannot read " << scriptFile << ".\n";
        return 1;
    }
    options.size = *ParseSize(size);
    // "desktop" changes nothing and leaves the platform that the options start with.
    if (platform == "mobile") options.platform = PlatformKind::Mobile;
    SetPrintedLogLevel(verbose ? LogLevel::Info : LogLevel::Warning);

    PlaytestGame game(options);
    game.playsTutorial = playsTutorial;
    game.showsInterstitials = showsInterstitials;
    ScriptRunner runner(game, scene, std::cout);
    runner.keepGoing = keepGoing;
    // Holds a description of what failed, or nothing after a success.
    const std::optional<std::string> failure = runner.Run(file.is_open() ? file : std::cin);
    if (failure) std::cerr << "Failed " << *failure << '\n';
    return failure ? 1 : 0;
}
