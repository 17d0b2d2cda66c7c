/*
 * These tests cover the web content feature at three depths. The first two call pure functions
 * that rewrite an address and read a page's HTML. The customer-service test then runs the started
 * SDK against the local publisher server, from sign-in to the closed window. The remaining tests
 * build one presenter without that server, open it on models of their own and check where a page
 * goes and how the window is laid out. Anything that opens or closes needs frames to pass before
 * its result is read, hence the StepUntil, Advance and Step calls before the checks.
 */
#include "../../local_publisher_fixture.h"
#include "../sdk_test.h"
#include "engine/base/services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/rectangle.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_web_content.h"
#include "sdk/core/web/web_content_presenter.h"
#include "support/engine_test.h"

#include <chrono>
#include <thread>

namespace quellora::velkor {
namespace {

// Each row gives an address, a reason and a context, with the exact address expected. An existing
// reason is replaced where it stands, so "lang=id" stays behind it. Otherwise the reason goes
// last, after "?" when there is no query yet and after "&" when there is one. An empty context
// adds no parameter. Reserved characters are percent-encoded, so "a&b=c" becomes "a%26b%3Dc" and
// cannot split into a second parameter.
TEST(VelkorWebContentTest, TheReasonReplacesTheGeneralOneOrBeginsTheQuery) {
    struct Case {
        std::string url, reason, context, expected;
    };
    const std::vector<Case> cases = {
        {"https://h/cs?reason=general&lang=id", "user_get_banned", "", "https://h/cs?reason=user_get_banned&lang=id"},
        {"https://h/cs", "general", "", "https://h/cs?reason=general"},
        {"https://h/cs?lang=id", "offlineMode", "", "https://h/cs?lang=id&reason=offlineMode"},
        {"https://h/cs", "a&b=c", "x y/z", "https://h/cs?reason=a%26b%3Dc&context=x%20y%2Fz"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(VelkorWebContent::DecorateUrl(test.url, test.reason, test.context), test.expected);
    }
}

// The input mixes an entity, a run of spaces, a line break, both quote styles and a script, so one
// page covers each clean-up.
TEST(VelkorWebContentTest, APageGivesItsTitleTextAndAbsoluteLinks) {
    const PageDocument page =
        ReadPage("<html><head><title>Help &amp; more</title><style>p{}</style></head><body><h1>Help</h1>"
                 "<p>Something   not\nright?</p><p><a href=\"/terms\">Terms</a> <a href='faq.html'>FAQ</a></p>"
                 "<script>alert(1)</script></body></html>",
                 "http://127.0.0.1:9/pages/help?reason=general");
    EXPECT_EQ(page.title, "Help & more");
    // Stops the test before index 1 is read; the paragraph checked there follows the text of the
    // heading.
    ASSERT_GE(page.paragraphs.size(), 2u);
    EXPECT_EQ(page.paragraphs[1], "Something not right?");
    ASSERT_EQ(page.links.size(), 2u);
    // A link with a leading slash resolves against the origin, dropping "/pages". The next one has
    // no slash and replaces only the last segment, so "help" becomes "faq.html" and the page's
    // query is lost.
    EXPECT_EQ(page.links[0].url, "http://127.0.0.1:9/terms");
    EXPECT_EQ(page.links[1].url, "http://127.0.0.1:9/pages/faq.html");
    for (const std::string& paragraph : page.paragraphs) EXPECT_EQ(paragraph.find("alert"), std::string::npos);
    EXPECT_TRUE(WantsSystemBrowser("https://h/x?open-native-browser=true"));
}

/// The customer-service page from the local server, shown in the game's page viewer.
class CustomerServiceTest : public LocalPublisherTest {};

TEST_F(CustomerServiceTest, HelpOpensThePageInTheViewerAndItsLinksStayInside) {
    Task<void> start = Velkor::InitAsync();
    ASSERT_TRUE(StepUntil([&] { return start.IsDone(); }));
    start.Get();
    ASSERT_TRUE(Velkor::IsInitialized());
    // The page's address is asked for with the player's token.
    Task<AccountPtr> signIn = Velkor::Auth().AuthenticateAsync();
    ASSERT_TRUE(StepUntil([&] { return signIn.IsDone(); }));
    ASSERT_NE(signIn.Get()->Player, nullptr);

    // The task is kept rather than awaited here, because the test itself has to press the close
    // button before it waits for the end. The presenter is fetched with no frame in between, so it
    // must exist as soon as the call returns.
    Task<void> shown = Velkor::Platform().Content.ShowCustomerService();
    WebContentPresenter* window = Velkor::Platform().Content.WebView();
    ASSERT_NE(window, nullptr);
    // A visible window alone is not enough: the link appears only once the page has been fetched
    // and laid out, and the model's title is compared right after.
    ASSERT_TRUE(StepUntil([&] { return window->Visible() && Query(window->View(), "Link"); }));
    EXPECT_EQ(Velkor::Platform().Content.Model().Url, server->Origin() + "/help?reason=general");
    EXPECT_EQ(Velkor::Platform().Content.Model().Title, "Customer Service");
    // One opening costs exactly one request for the page.
    EXPECT_EQ(server->Requests("help"), 1);

    QueryComponent<Button>(window->View(), "CloseButton")->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return shown.IsDone(); }));
    EXPECT_NO_THROW(shown.Get());
    EXPECT_FALSE(window->Visible());
}

/// The page viewer alone, with the system's browser recorded.
class PageViewerTest : public SdkTest {
protected:
    PageViewerTest() {
        // Stands in for the system's browser: it notes the address and returns true, so no real
        // browser starts and the tests can compare what was handed over.
        Service<Links>().browser = [this](const std::string& url) {
            handedOver.push_back(url);
            return true;
        };
        factory = std::make_unique<UIFactory>(Entity::Create("VelkorUI"), std::make_shared<VelkorPanelSettings>(),
                                              std::make_shared<VelkorLocale>(std::nullopt));
        // The presenter is given the model's address, so the model is a member and outlives the
        // constructor.
        view = factory->Create<WebContentPresenter>(&shownModel);
    }

    std::unique_ptr<UIFactory> factory;
    WebContentModel shownModel;
    std::vector<std::string> handedOver;
    WebContentPresenter* view = nullptr;
};

// Each refused address carries the browser flag, so only its scheme can be the reason for refusal.
// Refusal means that the task ends, no window shows and nothing is handed over.
TEST_F(PageViewerTest, OnlyAnHttpOrHttpsPageThatAsksForTheBrowserLeavesTheGame) {
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> refused = {
        "javascript:alert(1)//?open-native-browser=true",
        "file:///etc/passwd?open-native-browser=true",
        "intent://pay#open-native-browser=true",
        "; xdg-open x?open-native-browser=true",
    };
    for (const std::string& url : refused) {
        WebContentModel model{url, ScreenMode::FullScreen, "Customer Service", {}};
        Task<void> open = view->OpenAsync(&model);
        Advance(0.1);
        EXPECT_TRUE(open.IsDone()) << url;
        EXPECT_FALSE(view->Visible()) << url;
    }
    // Checked both at the recorder and in the service's own list, so an address leaving by either
    // is noticed.
    EXPECT_TRUE(handedOver.empty());
    EXPECT_TRUE(Service<Links>().Opened().empty());

    // The counterpart to the refusals: without an https address that does get through, the empty
    // lists above would also pass if nothing were ever handed over.
    WebContentModel model{"https://pay.example/checkout?open-native-browser=true", ScreenMode::FullScreen, "Pay", {}};
    Task<void> open = view->OpenAsync(&model);
    Advance(0.1);
    EXPECT_TRUE(open.IsDone());
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(handedOver, std::vector<std::string>{"https://pay.example/checkout?open-native-browser=true"});
}

TEST_F(PageViewerTest, TheWindowFollowsItsScreenModeAndTheScreensOrientationAlsoWhenTurned) {
    Entity* container = Query(view->View(), "Container");
    Rectangle& page = Rectangle::Of(Query(container, "WebViewAnchor"));
    Service<Screen>().SetSize({1280, 720});
    WebContentModel model{"about:blank", ScreenMode::FullScreen, "Help", {}};
    Task<void> open = view->OpenAsync(&model);
    Advance(0.1);
    EXPECT_TRUE(HasClass(container, "landscape") && HasClass(container, "fullscreen"));
    // Anchors are fractions of the parent, so these leave 5 % at each side and 10 % above and
    // below.
    EXPECT_EQ(page.Anchors().min, (Vec2{0.05f, 0.1f}));
    EXPECT_EQ(page.Anchors().max, (Vec2{0.95f, 0.9f}));
    view->Close();
    Advance(0.1);

    // The same model is reused, and its mode changes only while the window is closed, so the
    // second opening has to drop the "fullscreen" class left by the first.
    model.Mode = ScreenMode::Windowed;
    Task<void> windowed = view->OpenAsync(&model);
    Advance(0.1);
    EXPECT_TRUE(HasClass(container, "windowed"));
    EXPECT_FALSE(HasClass(container, "fullscreen"));
    // A copy, not a reference, so the landscape values survive the turn and can be compared with
    // the new ones.
    const Rect landscape = page.Anchors();
    // The screen turns while the window stays open; two frames must be enough for it to follow
    // without being reopened.
    Service<Screen>().SetSize({720, 1280});
    Step(2);
    EXPECT_TRUE(HasClass(container, "portrait"));
    EXPECT_FALSE(HasClass(container, "landscape"));
    EXPECT_NE(page.Anchors().min, landscape.min);
    view->Close();
    Advance(0.1);
    Service<Screen>().SetSize({1280, 720});
}

TEST_F(PageViewerTest, AFullScreenPageFillsNinetyByEightyPercentOfTheScreenWithTheTitleBarAboveIt) {
    // The page's frame is 5 % and 10 % in, 90 % by 80 % of the screen (50, 60, 900 by 480 at 1000 x 600); nothing of
    // the window takes from it, on a small, a square-ish, a large, an ultrawide and an upright screen.
    for (const glm::ivec2& size : {glm::ivec2{1000, 600}, glm::ivec2{1024, 768}, glm::ivec2{2560, 1440},
                                   glm::ivec2{3440, 1440}, glm::ivec2{1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Service<Screen>().SetSize(size);
        Step(2);
        WebContentModel model{"about:blank", ScreenMode::FullScreen, "Help", {}};
        Task<void> open = view->OpenAsync(&model);
        Advance(0.1);
        Entity* container = Query(view->View(), "Container");
        // Measured in screen pixels with y pointing up: at 1080 x 2400 the page spans y 240 to
        // 2160, and the header must fit in the 240 above. Half a pixel is allowed for rounding.
        const Rect page = OnScreen(*Query(container, "WebViewAnchor"));
        EXPECT_NEAR(page.min.x, 0.05f * size.x, 0.5f);
        EXPECT_NEAR(page.min.y, 0.1f * size.y, 0.5f);
        EXPECT_NEAR(page.Width(), 0.9f * size.x, 0.5f);
        EXPECT_NEAR(page.Height(), 0.8f * size.y, 0.5f);
        const Rect header = OnScreen(*Query(container, "Header"));
        EXPECT_NEAR(header.min.y, page.max.y, 0.5f) << "on the page's top edge";
        EXPECT_LE(header.max.y, size.y);
        EXPECT_NEAR(header.min.x, page.min.x, 0.5f);
        EXPECT_NEAR(header.Width(), page.Width(), 0.5f);
        // Closed before the loop's model goes out of scope, and so that the next size starts from
        // a closed window.
        view->Close();
        Advance(0.1);
    }
    Service<Screen>().SetSize({1280, 720});
}

} // namespace
} // namespace quellora::velkor
