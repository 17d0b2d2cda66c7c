/*
 * Drives the device services through one round each: make requests, advance the engine with Step
 * or RunFor, then compare what the callbacks reported. The callbacks append words to a shared list
 * in the order they fire, so the checks cover order and count as well as content. Failures are
 * switched on through public fields of the services, and files are checked through the DataFolder
 * service.
 */
#include "engine/platform/adverts.h"
#include "engine/platform/cloud_store.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/gallery.h"
#include "engine/platform/links.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace quellora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DeviceServices : public EngineTest {
protected:
    // Hands over the words and leaves the list empty, so the next check sees only what was
    // reported since this one.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    Object listener;
    std::vector<std::string> heard;
};

TEST_F(DeviceServices, TheCloudKeepsEachUsersValuesAndRetriesFailedWrites) {
    CloudStore& cloud = Service<CloudStore>();
    cloud.onUserChanged.Add(&listener, [&](const std::string& user) { heard.push_back(user); });
    cloud.onSynchronizeComplete.Add(&listener, [&](bool ok) { heard.push_back(ok ? "done" : "failed"); });
    const auto synchronize = [&] {
        cloud.Synchronize();
        // The answer must not arrive inside the call; it is due with the next step.
        EXPECT_THAT(heard, IsEmpty());
        Step();
        return Heard();
    };

    cloud.SwitchUser("ani");
    EXPECT_THAT(synchronize(), ElementsAre("ani", "done"));
    cloud.SetString("save", "Ani's");
    cloud.failure = CloudStore::Failure::SyncFails;
    // No "ani" this time: the user is announced on a change, not on each synchronisation.
    EXPECT_THAT(synchronize(), ElementsAre("failed"));
    cloud.failure = CloudStore::Failure::None;
    EXPECT_THAT(synchronize(), ElementsAre("done"));

    cloud.SwitchUser("../budi");
    // The result is dropped, but the call still empties the list.
    synchronize();
    EXPECT_EQ(cloud.GetString("save"), "");
    // A user name holding a path must not place a file outside the cloud's own folder.
    EXPECT_FALSE(Service<DataFolder>().Exists("budi.db"));
    cloud.SwitchUser("ani");
    synchronize();
    EXPECT_EQ(cloud.GetString("save"), "Ani's");
}

TEST_F(DeviceServices, ARewardedCardPaysOnlyWhenWatchedToTheEnd) {
    Adverts& adverts = Service<Adverts>();
    adverts.rewarded.onReceivedReward.Add(&listener, [&] { heard.push_back("reward"); });
    adverts.rewarded.onHidden.Add(&listener, [&] { heard.push_back("hidden"); });
    adverts.rewarded.onDisplayFailed.Add(&listener, [&] { heard.push_back("failed"); });
    adverts.Initialize();
    // With the time scale at zero the reward must still come, so watching can't be counted in
    // scaled time.
    Time().SetScale(0);
    const auto watch = [&](float seconds) {
        adverts.rewarded.Load();
        Step();
        adverts.rewarded.Show();
        RunFor(seconds);
        adverts.CloseCard();
        Step();
        return Heard();
    };

    EXPECT_THAT(watch(1), ElementsAre("hidden"));
    EXPECT_THAT(watch(Adverts::kRewardSeconds + 0.1f), ElementsAre("reward", "hidden"));
    adverts.rewarded.failLoad = true;
    // A card that failed to load reports only the failed display; the CloseCard that follows adds
    // no "hidden".
    EXPECT_THAT(watch(1), ElementsAre("failed"));
}

TEST_F(DeviceServices, TheGalleryOverwritesNothingAndAnswersLaterWhilePaused) {
    Gallery& gallery = Service<Gallery>();
    Time().SetScale(0);
    for (const char* bytes : {"first", "second", "refused"}) {
        // Set before each request, so only the third fails. The string_view makes this compare
        // characters instead of pointers.
        gallery.fail = bytes == std::string_view("refused");
        gallery.SaveImage(bytes, "image/png", "Album", "Photo", &listener,
                          [&](const DeviceError& error) { heard.push_back(error ? "error" : "saved"); });
    }
    EXPECT_THAT(heard, IsEmpty());
    Step();
    EXPECT_THAT(heard, ElementsAre("saved", "saved", "error"));
    EXPECT_EQ(Service<DataFolder>().Read("gallery/Album/Photo.png"), "first");
    // The second image asks for the same name and gets a number, leaving the first file's bytes
    // alone.
    EXPECT_EQ(Service<DataFolder>().Read("gallery/Album/Photo (2).png"), "second");
}

TEST_F(DeviceServices, OnlyWebAddressesReachTheBrowser) {
    Service<Links>().browser = [&](const std::string& url) {
        heard.push_back(url);
        return true;
    };
    // The fourth address has the right scheme but contains a space, and is refused too.
    for (const char* url : {"file:///etc/passwd", "--help", "", "https://a.example/ b", "https://a.example/?q=1"}) {
        Service<Links>().Open(url);
    }
    EXPECT_THAT(heard, ElementsAre("https://a.example/?q=1"));
}

} // namespace
} // namespace quellora
