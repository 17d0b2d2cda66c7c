/*
 * Shows the ad placeholder screen and follows its picture and its automatic close, on a loop whose
 * game and real time the test moves by hand. The screen comes from UIFactory; its pictures come
 * from the shared PlaceholderAssetSource, which tries the packaged pool first and then the
 * fallback host, played here by the transport. Results are read from the scene's parts, the
 * requests sent and the log lines collected. Logger and transport are shared by the process, so
 * the fixture installs them before it builds the screen and removes them at the end.
 */
#include "../net/fake_transport.h"
#include "../sdk_test.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"
#include "sdk/core/web/velkor_ad_placeholder.h"

#include <filesystem>
#include <unistd.h>

namespace quellora::velkor {
namespace {

/// The placeholder screen of the packaged view, made by the SDK's screen factory, on a loop of the test's own, with a
/// scripted fallback host.
class AdPlaceholderTest : public SdkTest {
protected:
    AdPlaceholderTest() : transport(std::make_shared<FakeTransport>()) {
        SetTransport(transport);
        logFolder = std::filesystem::temp_directory_path() / ("velkor-ads-" + std::to_string(::getpid()));
        VelkorLogger::Reset();
        VelkorLogger::Init(GlobalConfig{}, logFolder, "Quellora");
        // The callback writes into this fixture, so the destructor takes it out before the list is
        // destroyed.
        VelkorLogger::SetSystemLog([this](int, std::string_view, std::string_view text) { lines.emplace_back(text); });
        factory = std::make_unique<UIFactory>(Entity::Create("VelkorUI"), std::make_shared<VelkorPanelSettings>(),
                                              std::make_shared<VelkorLocale>(std::nullopt));
        screen = factory->AdPlaceholder();
    }
    ~AdPlaceholderTest() override {
        VelkorLogger::SetSystemLog({});
        VelkorLogger::Reset();
        SetTransport(nullptr);
        std::filesystem::remove_all(logFolder);
    }

    Entity* Part(std::string_view name) { return Query(screen->View(), name); }
    // Counts lines that contain the text. "Ad placeholder closed" therefore also matches the line
    // about an external call, and has to be counted before one is made.
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    /// Game time that stands still, as at time scale 0, with frames going by.
    void Frozen(double seconds) {
        for (double passed = 0; passed < seconds; passed += 1.0 / 60) loop.Update(0, 1.0 / 60);
    }

    std::shared_ptr<FakeTransport> transport;
    std::filesystem::path logFolder;
    std::vector<std::string> lines;
    std::unique_ptr<UIFactory> factory;
    VelkorAdPlaceholder* screen = nullptr;
};

TEST_F(AdPlaceholderTest, ABannerShowsAPackagedPictureInTheStripAndClosesAfterTenSeconds) {
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Visible());
    ASSERT_FALSE(PlaceholderAssetSource::Instance()->Pool(AdPlaceholderType::Banner).empty());
    EXPECT_EQ(PlaceholderAssetSource::Instance()->Pool(AdPlaceholderType::Interstitial).size(), 2u);

    screen->Show(AdPlaceholderType::Banner);
    EXPECT_TRUE(screen->Visible());
    EXPECT_TRUE(Part("Banner Placeholder")->IsActiveSelf());
    EXPECT_FALSE(Part("Ad Placeholder")->IsActiveSelf());
    EXPECT_TRUE(Part("Banner Placeholder")->Get<Image>()->GetSprite());
    // A packaged picture was found, so the fallback host was not asked.
    EXPECT_TRUE(transport->sent.empty());

    // A paused game holds the placeholder up; ten seconds of game time close it.
    Frozen(30);
    EXPECT_TRUE(screen->Visible());
    // The 30 frozen seconds do not count. 9.9 s leaves the screen up, and 0.2 s more takes it past
    // the ten.
    Advance(9.9);
    EXPECT_TRUE(screen->Visible());
    Advance(0.2);
    EXPECT_FALSE(screen->Visible());
    EXPECT_EQ(Count("Ad placeholder timed out after 10000ms, auto-closing."), 1);

    screen->Show(AdPlaceholderType::Rewarded);
    EXPECT_TRUE(Part("Ad Placeholder")->IsActiveSelf());
    EXPECT_FALSE(Part("Banner Placeholder")->IsActiveSelf());
}

TEST_F(AdPlaceholderTest, ANewShowRestartsTheCloseAndTheButtonOrACallEndsIt) {
    screen->Show(AdPlaceholderType::Interstitial);
    // Twelve seconds pass in all, so the first show's close, due at 10, would have hidden the
    // screen. The second show moved it to 6 + 10 = 16, and the last step ends at 16.1.
    Advance(6);
    screen->Show(AdPlaceholderType::Interstitial);
    Advance(6);
    EXPECT_TRUE(screen->Visible());
    Advance(4.1);
    EXPECT_FALSE(screen->Visible());
    EXPECT_EQ(Count("timed out"), 1);

    screen->Show(AdPlaceholderType::Interstitial);
    Part("Close")->Get<Button>()->onClick.Invoke();
    EXPECT_FALSE(screen->Visible());
    // Runs past the moment the automatic close was due: closing by hand must also stop the timer,
    // so the count of timeouts stays at one.
    Advance(11);
    EXPECT_EQ(Count("timed out"), 1);
    EXPECT_EQ(Count("Ad placeholder closed"), 1);

    screen->Show(AdPlaceholderType::Interstitial);
    screen->CloseAdPlaceholder();
    // An outside call is given a few frames before the screen is checked, while the button's
    // effect is checked at once.
    Advance(0.1);
    EXPECT_FALSE(screen->Visible());
    Advance(11);
    EXPECT_EQ(Count("timed out"), 1);
    EXPECT_EQ(Count("Ad placeholder closed by external call"), 1);
}

TEST_F(AdPlaceholderTest, WithoutAPackagedPictureTheFallbackIsFetchedAndOnlyAPictureIsShown) {
    PlaceholderAssetSource& source = *PlaceholderAssetSource::Instance();
    // The two pools lack a picture in different ways: one is empty, the other names a file that
    // does not load. Both must lead to the fallback host.
    source.Pool(AdPlaceholderType::Rewarded).clear();
    source.Pool(AdPlaceholderType::Interstitial) = {"sdk/VelkorAdPlaceholder/interstitial/missing"};
    // The picture is four pixels wide, which the width check below uses to recognise it.
    const std::vector<std::uint8_t> png = Bitmap(4, 2, Pixel(200, 10, 10, 255)).EncodePng();
    struct Case {
        AdPlaceholderType type;
        FakeTransport::Answer answer;
        bool shown;
    };
    // A success status is not enough: a page of text and a picture cut off after 20 bytes are
    // refused, like a 404 and a lost connection.
    const std::vector<Case> cases = {
        {AdPlaceholderType::Rewarded, FakeTransport::Status(200, std::string(png.begin(), png.end())), true},
        {AdPlaceholderType::Interstitial, FakeTransport::Status(200, std::string(png.begin(), png.end())), true},
        {AdPlaceholderType::Rewarded, FakeTransport::Status(200, "<html>not a picture</html>"), false},
        {AdPlaceholderType::Rewarded, FakeTransport::Status(200, std::string(png.begin(), png.begin() + 20)), false},
        {AdPlaceholderType::Rewarded, FakeTransport::Status(404, ""), false},
        {AdPlaceholderType::Rewarded, FakeTransport::Fails(HttpOutcome::Result::ConnectionError), false},
    };
    for (const Case& item : cases) {
        transport->answers.push_back(item.answer);
        // The optional tells a callback that never came from one that came with a null picture,
        // which is how a failure is reported.
        std::optional<TexturePtr> got;
        source.GetAdAssetResource(item.type, [&got](TexturePtr picture) { got = std::move(picture); });
        Advance(0.1);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got != nullptr, item.shown);
        if (*got) EXPECT_EQ((*got)->Width(), 4);
        EXPECT_EQ(transport->sent.back().url, PlaceholderAssetSource::GetRemoteUrl(item.type));
    }
    EXPECT_EQ(transport->sent[0].url, VelkorHosts::Current().fallbackPictures + "/ads/RewardedFallback.png");
    // Five of the six cases ask for Rewarded, whose pool is empty; the sixth logs the missing file
    // instead. Four of the six are refused.
    EXPECT_EQ(Count("[AdPlaceholder] No local resources found for Rewarded, trying remote."), 5);
    EXPECT_EQ(Count("[AdPlaceholder] Local texture failed to load from sdk/VelkorAdPlaceholder/interstitial/missing"),
              1);
    EXPECT_EQ(Count("[AdPlaceholder] Failed to load remote asset: "), 4);

    // A newer load stops the one still waiting for the host: only the newer one calls back.
    transport->answerDelay = 0.05;
    // With the delay the first request is still open when the second load begins, so an answer is
    // queued for each.
    transport->answers = {FakeTransport::Status(200, std::string(png.begin(), png.end())),
                          FakeTransport::Status(200, std::string(png.begin(), png.end()))};
    int first = 0;
    int second = 0;
    source.GetAdAssetResource(AdPlaceholderType::Rewarded, [&first](TexturePtr) { ++first; });
    source.GetAdAssetResource(AdPlaceholderType::Rewarded, [&second](TexturePtr) { ++second; });
    Advance(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A picture that never comes leaves the screen as it was, and the close still comes.
    transport->answerDelay = 0;
    // The Rewarded pool is still empty from above, so the screen has to ask the host and gets this
    // failure.
    transport->answers = {FakeTransport::Fails(HttpOutcome::Result::ConnectionError)};
    screen->Show(AdPlaceholderType::Rewarded);
    Advance(0.1);
    EXPECT_EQ(Count("Failed to load ad placeholder image for type: Rewarded"), 1);
    EXPECT_TRUE(screen->Visible());
    // With the 0.1 s already run this passes ten seconds from the show, so a failed load does not
    // hold up the close.
    Advance(10);
    EXPECT_FALSE(screen->Visible());
    // A value outside the enumeration is rejected with an exception and not turned into a folder
    // name.
    EXPECT_THROW(PlaceholderAssetSource::GetFolderName(static_cast<AdPlaceholderType>(7)), std::out_of_range);
}

} // namespace
} // namespace quellora::velkor
