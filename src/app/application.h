#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/publisher_services.h"
#include "engine/platform/device_info.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"

namespace quellora {

class FolderLock;

struct ApplicationOptions {
    /// Empty for a temporary folder that goes with the application.
    std::filesystem::path dataFolder{};
    /// Empty for a folder inside the data folder.
    std::filesystem::path galleryFolder{};
    /// Stands in for the player's cloud account. Empty for a folder inside the data folder.
    std::filesystem::path cloudFolder{};
    /// The file that keeps the navigation mesh between runs; empty for one in the data folder.
    std::filesystem::path navigationCache{};
    /// Adds the scenes and templates of tests/content, where they have been built.
    bool withTestContent = false;
    PlatformKind platform = PlatformKind::Desktop;
    glm::ivec2 size{1280, 720};
    /// Overrules the saved setting.
    std::optional<WindowMode> windowMode{};
    std::uint64_t seed = 1;
    /// No window, sound, browser or real date; nothing is drawn but screenshots.
    bool headless = true;
    PublisherMode publisher = PublisherMode::None;
    /// The local publisher server's port; 0 takes a free one.
    int publisherPort = 47610;
};

/// One run of the game: it picks the services and, with a window, drives the frames.
/// When it is destroyed nothing of the run is left but the data folder, and another can begin.
class Application {
public:
    /// Throws, with one sentence for the player, when the game cannot run here. No scene is loaded yet.
    explicit Application(ApplicationOptions options);
    ~Application();

    /// Plays from the first scene until the player quits.
    void Run();

private:
    void ProvideStorage();
    void DescribeDevice();
    void OpenWindow();
    /// Puts the last frame drawn on the screen, unless it is already there.
    void ShowDrawnFrame();

    ApplicationOptions options;
    // The window outlives the run, whose services hold things on the graphics device.
    std::unique_ptr<Window> window;
    bool hasUnshownFrame = false;
    Object listener;
    /// Outlasts the run, so that the preferences are closed before another copy may open them.
    std::unique_ptr<FolderLock> folderLock;
    EngineRun run;
    // Made inside the run, whose settings it reads, and ended before it.
    std::unique_ptr<PublisherServices> publisher;
};

std::string_view GameVersion();
/// Reads "1280x720".
std::optional<glm::ivec2> ParseSize(std::string_view text);

} // namespace quellora
