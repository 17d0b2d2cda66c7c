/*
 * Sets up one run of the game and then drives its frames. The constructor prepares heap, content,
 * random seed, storage and device description before it makes the publisher's services, which read
 * several of these, and opens the window after them. A headless run leaves the window until
 * Graphics asks for a context. Run then polls input, steps the loop and rests, while drawing
 * happens inside the step as a handler of Phase::Draw. The flag hasUnshownFrame carries a drawn
 * frame to whichever comes first, the next draw or a rest, and ShowDrawnFrame presents it there.
 */
#include "app/application.h"

#include <chrono>
#include <thread>

#include "app/heap.h"
#include "app/publisher_services.h"
#include "engine/audio/audio_system.h"
#include "engine/base/content.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/navigation/tile_cache.h"
#include "engine/platform/cloud_store.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/gallery.h"
#include "engine/platform/links.h"
#include "engine/platform/preferences.h"
#include "engine/render/gl/program_warmer.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/log_export_manager.h"

namespace quellora {
namespace fs = std::filesystem;
namespace {

using SteadyClock = std::chrono::steady_clock;
using FloatSeconds = std::chrono::duration<float>;

/// After a hitch the game slows down instead of leaping.
constexpr float kLongestFrameSeconds = 0.2f;
constexpr int kUnfocusedFrameRate = 20;
constexpr int kLargestSide = 16384;

/// The assets lie beside bin/ in a build folder, and under share/ once installed.
fs::path MountContent(bool withTestContent) {
    // Two levels up from the running program: /opt/game/bin/quellora gives /opt/game, whatever the
    // working directory is. An unreadable link throws.
    const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path installed = prefix / "share/quellora/assets";
    const fs::path folder = fs::is_directory(installed) ? installed : prefix / "assets";
    if (!Content().Mount(folder))
        throw std::runtime_error(fmt::format("The game's files are missing from {}.", folder.string()));
    if (withTestContent) Content().Mount(prefix / "test-assets");
    return folder;
}

/// How long the loop may rest before the next frame, to keep to the frame rate that the player chose.
FloatSeconds RestBeforeNextFrame(const Screen& screen, SteadyClock::time_point frameStart) {
    // A rate of 0 or less means no limit, so there is no rest. Otherwise the time already spent
    // comes off the frame's share: at 50 frames a second, 5 ms of work leave 15 ms, and 25 ms of
    // work give -5 ms, which the callers take as being late.
    const int rate = screen.HasFocus() ? screen.targetFrameRate : kUnfocusedFrameRate;
    if (rate <= 0) return FloatSeconds(0);
    return FloatSeconds(1.0f / float(rate)) - (SteadyClock::now() - frameStart);
}

} // namespace

Application::Application(ApplicationOptions wanted) : options(std::move(wanted)) {
    // Comes first, so that what the following steps allocate already falls under the new heap
    // settings.
    PrepareHeap();
    const fs::path assets = MountContent(options.withTestContent);
    Random().Seed(options.seed);
    ProvideStorage();
    DescribeDevice();
    // Needs the preferences and data folder from ProvideStorage and the device description from
    // DescribeDevice, so it cannot move above them.
    publisher = std::make_unique<PublisherServices>(options.publisher, options.publisherPort, assets);
    Service<Screen>().SetSize(options.size);
    if (options.headless) {
        // The handler captures this and is registered under listener, a member of the same object.
        Service<Graphics>().onContextNeeded.Add(&listener, [this] { OpenWindow(); });
    } else {
        OpenWindow();
        Service<WallClock>().FollowSystem();
        Service<Links>().browser = OpenInSystemBrowser;
        Service<AudioSystem>().OpenDevice();
    }
    LogExportManager::InitialSetup();
    Instantiate(LoadTemplate("app/house_advert").Get())->KeepAcrossScenes();
    Instantiate(LoadTemplate("app/publisher_screen_hold").Get())->KeepAcrossScenes();
}

Application::~Application() {
    // A headless run that was never asked for a context has no window and attached nothing.
    if (window) Service<Graphics>().Detach();
}

void Application::ProvideStorage() {
    // The order matters: a chosen folder must replace the service before its path is read, and the
    // lock on that folder must be held before the preferences in it are opened. An empty option
    // leaves the service as it is.
    if (!options.dataFolder.empty()) Provide<DataFolder>(std::make_unique<DataFolder>(options.dataFolder));
    folderLock = std::make_unique<FolderLock>(Service<DataFolder>().Path());
    Provide<Preferences>(std::make_unique<Preferences>(Service<DataFolder>().Path() / "preferences.db"));
    if (!options.cloudFolder.empty()) Provide<CloudStore>(std::make_unique<CloudStore>(options.cloudFolder));
    if (!options.galleryFolder.empty()) Provide<Gallery>(std::make_unique<Gallery>(options.galleryFolder));
    if (!options.navigationCache.empty()) Provide<TileCache>(std::make_unique<TileCache>(options.navigationCache));
}

void Application::DescribeDevice() {
    DeviceInfo& device = Service<DeviceInfo>();
    device.platform = options.platform;
    device.version = GameVersion();
    device.bundleIdentifier = "com.tovanel.quellora";
}

void Application::OpenWindow() {
    // Before any thread starts, and before the window opens the graphics driver.
    std::unique_ptr<ProgramWarmer> warmer =
        Window::HasOpenedDriver() ? nullptr : ProgramWarmer::Start(Service<QualitySettings>());
    WarmHeap();
    // A headless run gets an offscreen window of the same size, so that there is a context to draw
    // with.
    window = std::make_unique<Window>(WindowOptions{.size = options.size,
                                                    .offscreen = options.headless,
                                                    .fixedMode = options.windowMode,
                                                    .mouseIsFinger = options.platform == PlatformKind::Mobile});
    Service<Graphics>().Attach(std::move(warmer));
    // Headless runs keep the device name and the resolutions they had, so these do not depend on
    // the machine's display.
    if (options.headless) return;

    Service<DeviceInfo>().graphicsDeviceName = window->GraphicsDeviceName();
    Service<Screen>().resolutions = window->Resolutions();
}

void Application::Run() {
    // The loop uses window throughout, so one must have been opened before Run is called.
    Screen& screen = Service<Screen>();
    // A frame is shown when the next one has been stepped and is about to be drawn. Without a GPU, the other cores
    // meanwhile shade its last triangles and its interface, which this one would otherwise wait for.
    Loop().Add(Phase::Draw, [this] {
        ShowDrawnFrame();
        Service<Graphics>().DrawFrame();
        hasUnshownFrame = true;
    });
    Scenes().Load(0);

    // Taken after the first scene's Load call, so that the time spent in it does not count towards
    // the first step.
    SteadyClock::time_point frameStart = SteadyClock::now();
    while (!window->IsCloseRequested() && !Service<DeviceInfo>().IsQuitRequested()) {
        // The new time goes into frameStart and the old one comes out, so the difference spans the
        // whole previous turn, its rest included. After a stall of 1.5 s the step below still gets
        // only 0.2 s.
        const SteadyClock::time_point previousStart = std::exchange(frameStart, SteadyClock::now());
        for (RawEvent& event : window->Poll(screen)) Service<Input>().Push(std::move(event));
        Loop().Step(std::min(FloatSeconds(frameStart - previousStart).count(), kLongestFrameSeconds));
        // A frame that would wait through the rest is shown before it instead.
        if (RestBeforeNextFrame(screen, frameStart) <= FloatSeconds(0)) continue;
        ShowDrawnFrame();
        // Worked out afresh, because presenting may have used up part of the rest. If nothing is
        // left the duration is negative and the sleep returns at once.
        std::this_thread::sleep_for(RestBeforeNextFrame(screen, frameStart));
    }
}

void Application::ShowDrawnFrame() {
    // Clearing the flag while reading it keeps a frame from being presented twice, once before the
    // rest and again at the next draw.
    if (std::exchange(hasUnshownFrame, false)) window->Present();
}

std::string_view GameVersion() { return QUELLORA_VERSION; }

std::optional<glm::ivec2> ParseSize(std::string_view text) {
    const std::vector<std::string> sides = Split(text, "x");
    if (sides.size() != 2) return std::nullopt;
    // A side that is no number becomes 0 and fails the range check below, so "1280xabc" is refused
    // just as "1280x0" is. Sides from 1 to 16384 pass.
    const glm::ivec2 size(ParseInt(sides[0]).value_or(0), ParseInt(sides[1]).value_or(0));
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLargestSide) return std::nullopt;
    return size;
}

} // namespace quellora
