/*
 * Turns the command line into ApplicationOptions and plays one run with them. The options are
 * first read into plain strings and flags, which CLI11 checks, and only then translated, so the
 * code after parsing meets only accepted words. An exception from the run becomes one line on
 * stderr and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/application.h"
#include "engine/base/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/gallery.h"

using namespace quellora;

int main(int argc, char** argv) {
    std::string dataFolder;
    std::string cloudFolder;
    std::string size;
    std::string platform = "desktop";
    bool fullscreen = false;
    std::string publisher = "none";

    CLI::App commandLine("Quellora: run a laundry shop in an Indonesian neighbourhood.", "quellora");
    commandLine.set_version_flag("--version", fmt::format("Quellora {}", GameVersion()));
    commandLine
        .add_option("--data-dir", dataFolder, "Where saves and settings are kept (default: ~/.local/share/quellora)")
        ->type_name("DIR");
    commandLine
        .add_option("--cloud-dir", cloudFolder, "Where the cloud save is kept (default: inside the data folder)")
        ->type_name("DIR");
    // CLI11 takes an empty string from a check as success and other text as the error to print.
    CLI::Option* windowOption =
        commandLine.add_option("--window", size, "Play in a window of this size")
            ->type_name("WxH")
            ->check([](const std::string& text) { return ParseSize(text) ? "" : "expected a size such as 1280x720"; });
    commandLine.add_flag("--fullscreen", fullscreen, "Fill the screen")->excludes(windowOption);
    commandLine.add_option("--platform", platform, "With mobile, play as on a phone: the mouse is a finger")
        ->check(CLI::IsMember({"desktop", "mobile"}));
    commandLine
        .add_option("--publisher", publisher,
                    "With local, serve the publisher's services from this computer (otherwise the game plays offline "
                    "unless the publisher program runs)")
        ->check(CLI::IsMember({"none", "local"}));
    // This macro returns from main itself after --help, --version or a parse error, so nothing
    // below runs then.
    CLI11_PARSE(commandLine, argc, argv);

    ApplicationOptions options{.dataFolder = dataFolder, .seed = std::random_device()(), .headless = false};
    options.cloudFolder = cloudFolder;
    // The gallery goes to the standard pictures folder only along with the standard data folder.
    // With --data-dir its option stays empty, which keeps a separate folder self-contained.
    if (dataFolder.empty()) {
        options.dataFolder = DataFolder::StandardPath("quellora");
        options.galleryFolder = StandardPicturesPath();
    }
    if (platform == "mobile") options.platform = PlatformKind::Mobile;
    if (publisher == "local") options.publisher = PublisherMode::Local;
    if (fullscreen) options.windowMode = WindowMode::BorderlessFullScreen;
    // Cannot undo the full-screen choice above, since the two options exclude each other.
    if (const auto windowSize = ParseSize(size)) {
        options.size = *windowSize;
        options.windowMode = WindowMode::Windowed;
    }

    SetPrintedLogLevel(LogLevel::Warning);
    try {
        // The temporary is destroyed at the end of this statement, or while an exception leaves
        // it, so the run is over before the message is printed.
        Application(options).Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return 0;
}
