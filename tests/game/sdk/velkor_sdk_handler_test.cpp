/*
 * Checks what the game sees of the SDK and of the in-game adverts, above all when something they
 * rely on is absent. The first test gives the SDK a configuration it cannot use and then makes the
 * game's usual calls on the handler. The journey follows the adverts' camera from the menu into
 * the town, and the last test calls the initializer directly in a scene without a menu manager.
 * The adverts are one shared service, so a camera set by one caller stays until another replaces
 * it.
 */
#include "engine/platform/data_folder.h"
#include "engine/render/camera.h"
#include "engine/render/in_game_adverts.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/sdk/in_game_ads_initializer.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/ui/menu/main_menu_manager.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "support/engine_test.h"
#include "support/game_test.h"

#include <fstream>

namespace quellora {
namespace {

/// The handler over a configuration file that cannot be read.
class VelkorSDKHandlerTest : public EngineTest {
protected:
    // The device settings have to stand before the handler starts, since the SDK looks for its
    // configuration in the folder given here.
    VelkorSDKHandlerTest() {
        velkor::SdkDevice& device = velkor::SdkDevice::Current();
        std::filesystem::create_directories(folder.Path() / "assets");
        // The text is valid JSON for null, so parsing succeeds but yields no configuration object.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder.Path() / "assets/revazade.json") << "null   ";
        device.assetsFolder = folder.Path() / "assets";
        device.dataFolder = folder.Path();
        device.bundleId = "com.tovanel.quellora";
    }
    // The SDK's state is global and would leak into the next test. The destructor body runs before
    // the members are destroyed, so the SDK stops while folder still exists.
    ~VelkorSDKHandlerTest() override { velkor::Velkor::Shutdown(); }

    DataFolder folder;
};

TEST_F(VelkorSDKHandlerTest, ABadConfigurationKeepsTheFlagDownAndTheGamesCallsQuiet) {
    // The error has to be announced before the call that starts the SDK.
    ExpectError("Error: ErrorCode: Application, Message: \"Failed to parse config: config is null\"");
    bool ran = false;
    // The callback waits for a successful start, which does not come here, so ran must stay false
    // through both rounds of steps.
    VelkorSDKHandler::WaitUntilInitialize([&ran] { ran = true; });
    ASSERT_TRUE(VelkorSDKHandler::HasInstance());
    VelkorSDKHandler& handler = *VelkorSDKHandler::Existing();
    Step(30);
    EXPECT_FALSE(handler.SDKInitialize);
    EXPECT_TRUE(handler.UserID.empty());
    EXPECT_FALSE(ran);
    // Every use of the SDK now raises 3002; none of it reaches the game's callers.
    EXPECT_NO_THROW(handler.TrackUserMetric("start_tutorial"));
    EXPECT_NO_THROW(handler.ShowUserCenter());
    EXPECT_NO_THROW(handler.ShowCustomerService());
    Step(10);
    EXPECT_FALSE(ran);
}

class JourneyInGameAds : public GameTest {};

TEST_F(JourneyInGameAds, TheAdvertsWatchTheMenusCameraThenThePlayersAndPutTheirPostersUp) {
    StartAtSplash();
    // Both conditions are needed, as the menu can exist before the save has finished loading.
    player.WaitUntil(
        [] { return MainMenuManager::HasInstance() && OfflineDataManager::Instance()->hasFinishedLoadSaveFile; },
        "the menu");
    player.Wait(1);
    const InGameAdverts& adverts = Service<InGameAdverts>();
    EXPECT_TRUE(adverts.IsInitialized());
    ASSERT_NE(adverts.WatchedCamera(), nullptr);
    EXPECT_EQ(adverts.WatchedCamera(), MainMenuManager::Instance()->mainMenuCamera.Get());
    EXPECT_EQ(adverts.WatchedCamera()->GetEntity()->Name(), "Menu Camera");

    if (Find("Language Pop-up").IsActive()) player.Click("Confirm Language");
    player.Click("Play Button");
    player.WaitUntil([] { return GameManager::HasInstance() && !SceneLoadManager::IsLoadingScreenUp(); }, "the town");
    player.Wait(1);
    EXPECT_EQ(adverts.WatchedCamera(), PlayerScript::Instance()->playerCamera.Get());
    const std::vector<InGameAdvertSurface*> boards = FindComponents<InGameAdvertSurface>();
    EXPECT_EQ(boards.size(), 4u);
    for (const InGameAdvertSurface* board : boards) {
        // The assertion guards the index below it: a board without its poster would have no first
        // child to look at.
        ASSERT_EQ(board->GetEntity()->Children().size(), 1u);
        EXPECT_TRUE(board->GetEntity()->Children()[0]->IsActiveSelf());
    }
}

} // namespace
} // namespace quellora

namespace quellora {
namespace {

class InGameAdsInitializerTest : public EngineTest {};

TEST_F(InGameAdsInitializerTest, AMenuWithoutItsManagerAndOtherScenesKeepTheWatchedCamera) {
    Camera* camera = Spawn("{name: Street Camera, Camera: {}}")->Get<Camera>();
    InGameAdverts& adverts = Service<InGameAdverts>();
    // A camera is set by hand first, so that a call which wrongly cleared or replaced it would
    // show.
    adverts.SetCamera(camera);
    InGameAdsInitializer* initializer =
        Spawn("{name: Initializer, InGameAdsInitializer: {}}")->Get<InGameAdsInitializer>();
    // The first name is the menu's own scene, but no MainMenuManager exists here to supply a
    // camera, so the old one stays, just as for the other two.
    for (const char* scene : {"Main Menu", "Splash Screen", "Studio"}) {
        initializer->ChangeInGameAdsCamera(scene);
        EXPECT_EQ(adverts.WatchedCamera(), camera) << scene;
    }
    Step();
    // Its first frame starts the service, without a camera where neither the menu nor the gameplay scene is.
    EXPECT_TRUE(adverts.IsInitialized());
    EXPECT_EQ(adverts.WatchedCamera(), nullptr);
}

} // namespace
} // namespace quellora
