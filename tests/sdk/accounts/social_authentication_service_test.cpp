/*
 * Drives a social login from the provider's page back to the game. SocialAuthenticationService
 * asks for a redirect address, opens it in a web view and waits until a callback address, an error
 * or a closed view ends the wait. Most tests use canned replies and a ScriptedWebView whose
 * handlers the test calls itself, which lets them try the possible endings one by one. The last
 * test runs the same path with the real web view and the local publisher server, finding and
 * pressing the page's controls by entity path.
 */
#include "../core/net/fake_transport.h"
#include "../core/sdk_test.h"
#include "../local_publisher_fixture.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/social_authentication_service.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/web/velkor_web_view.h"
#include "support/engine_test.h"

#include <chrono>
#include <thread>

namespace quellora::velkor {
namespace {

// FakeTransport answers the requests made to this base, so no server has to listen there. It is
// also the start of the callback address that ends a login.
constexpr const char* kBase = "http://127.0.0.1:9/api/v1";

/// A web view that the test drives by hand.
class ScriptedWebView final : public IEmbeddedWebView {
public:
    void SetUserAgent(std::string agent) override { userAgent = std::move(agent); }
    void SetToolbar(WebViewToolbar bar) override { toolbar = bar; }
    void SetBackButtonEnabled(bool) override {}
    void SetFrameToScreen() override {}
    void Show(bool, WebViewEdge, float) override { shown = true; }
    void Hide(bool, WebViewEdge, float) override { shown = false; }
    // Both fields start at the same address. A test then changes only current to act as if the
    // player had moved on to another page, while loaded keeps the address the service opened.
    void Load(const std::string& url) override { loaded = current = url; }
    std::string Url() const override { return current; }
    void Destroy() override { destroyed = true; }

    std::string userAgent, loaded, current;
    WebViewToolbar toolbar;
    bool shown = false, destroyed = false;
};

class SocialLoginTest : public SdkTest {
protected:
    SocialLoginTest() {
        config.Velkor.emplace();
        config.Velkor->BaseUrl = kBase;
        fake = std::make_shared<FakeTransport>();
        SetTransport(fake);
        // The return address inside the login page's query is percent-encoded. Decoded, it is
        // kBase followed by /auth/google/code, the address whose visit means that the login came
        // back.
        fake->fallback = FakeTransport::Status(
            200, R"({"data": {"redirect_url": "https://accounts.example/o?state=s1&redirect_uri=)" +
                     std::string(kBase) + R"(%2Fauth%2Fgoogle%2Fcode"}})");
    }
    ~SocialLoginTest() override { SetTransport(nullptr); }

    SocialAuthenticationService Make() {
        // The service calls this factory when it needs a web view. Keeping the pointer here lets
        // the test fire the handlers and look at the view after the service has let go of it.
        return SocialAuthenticationService(&service, &config, [this](const std::string& name) {
            objectName = name;
            view = std::make_shared<ScriptedWebView>();
            return view;
        });
    }

    /// Updates until the page is shown.
    template <class T>
    void UntilShown(const Task<T>& task) {
        // At most 20 frames, a third of a second. It also stops when the task ends early, so a
        // login that fails before showing a page does not use up the frames.
        for (int i = 0; i < 20 && !(view && view->shown) && !task.IsDone(); ++i) Advance(1.0 / 60);
    }

    GlobalConfig config;
    std::shared_ptr<FakeTransport> fake;
    DataFolder folder;
    ProtectedAccountStore store{ProtectedStorage(folder.Path() / "shared")};
    VelkorAuthenticationService service{kBase, "quellora-desktop", &store, nullptr, "com.tovanel.quellora", nullptr};
    std::shared_ptr<ScriptedWebView> view;
    std::string objectName;
};

TEST(SocialQueryTest, OnlyWholePiecesCountAndTheLastOfAKeyWins) {
    using Map = std::map<std::string, std::string>;
    // "b=" has no value and "=x" has no key, so both are dropped. The second a replaces the first,
    // and the fragment after # is cut off.
    EXPECT_EQ(SocialAuthenticationService::ParseQueryString("https://h/p?a=1&b=&c&=x&a=2#frag"), (Map{{"a", "2"}}));
    // Without a question mark the whole text is read as a query. %2F is decoded, while a plus sign
    // and the broken escape %zz stay as they are.
    EXPECT_EQ(SocialAuthenticationService::ParseQueryString("x=a%2Fb+c&y=%zz"), (Map{{"x", "a/b+c"}, {"y", "%zz"}}));
    EXPECT_EQ(SocialAuthenticationService::ParseQueryString("https://h/p"), Map{});
}

TEST_F(SocialLoginTest, EachWayOutOfThePageSettlesTheWaitOnce) {
    const std::string callback = std::string(kBase) + "/auth/google/code?code=c1&state=s1&redirect_uri=http://x";
    struct Case {
        std::string provider;
        std::function<void(ScriptedWebView&)> act;
        std::string failure; // empty: the callback's parameters come back
    };
    // The comparison is case-sensitive. "Google login canceled" comes from the close request,
    // while the lower-case "google login canceled" comes from a window that is already closed.
    const std::vector<Case> cases = {
        {"google",
         [&](ScriptedWebView& v) {
             // The first call already settles the wait with the callback's parameters. The two
             // that follow report the same ending again and must neither replace the result nor
             // turn it into a cancel.
             v.OnPageStarted(callback);
             v.OnPageFinished(200, callback);
             v.OnShouldClose();
         },
         ""},
        {"google",
         [&](ScriptedWebView& v) {
             // No page event arrives here. On a close request the service still looks at the
             // view's present address, and a callback found there counts as a login and not as a
             // cancel.
             v.current = callback;
             EXPECT_TRUE(v.OnShouldClose());
         },
         ""},
        {"google", [](ScriptedWebView& v) { v.OnPageFinished(200, "https://accounts.example/o?error=denied"); },
         "Google login failed"},
        {"google", [](ScriptedWebView& v) { EXPECT_TRUE(v.OnShouldClose()); }, "Google login canceled"},
        {"google", [](ScriptedWebView& v) { v.OnWindowClosed(); }, "google login canceled"},
        {"facebook",
         [](ScriptedWebView& v) {
             // A Facebook page that names an error is only a page: the wait goes on until the player closes it.
             v.OnPageStarted("https://accounts.example/o?error=denied");
             // The same address ends a Google login as failed when it is reported there. For
             // Facebook the close is what ends the wait, so the message says canceled.
             v.OnShouldClose();
         },
         "Facebook login canceled"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.failure);
        SocialAuthenticationService social = Make();
        Task<std::map<std::string, std::string>> params = social.GetSocialAuthParamsAsync(test.provider);
        UntilShown(params);
        ASSERT_TRUE(view && view->shown);
        EXPECT_EQ(objectName, "SocialLoginWebView");
        EXPECT_TRUE(view->loaded.starts_with("https://accounts.example/o?state=s1")) << view->loaded;
        EXPECT_EQ(view->toolbar.doneText, "Close");
        test.act(*view);
        ASSERT_TRUE(RunUntilDone(params, 1));
        EXPECT_TRUE(view->destroyed);
        EXPECT_FALSE(view->shown);
        // The handlers are cleared when the wait is over, so a late event from the view cannot
        // reach a login that has ended.
        EXPECT_FALSE(view->OnPageStarted);
        if (test.failure.empty()) {
            const auto query = params.Get();
            EXPECT_EQ(query.at("code"), "c1");
            EXPECT_EQ(query.at("state"), "s1");
            // The login page's return address, whatever the callback carried.
            EXPECT_EQ(query.at("redirect_uri"), std::string(kBase) + "/auth/google/code");
        } else {
            try {
                params.Get();
                ADD_FAILURE() << "no failure";
            } catch (const VelkorException& error) {
                EXPECT_EQ(error.ErrorCode, 3003);
                // The quotes around the text make sure that the whole message matches and not just
                // a part of a longer one.
                EXPECT_NE(std::string(error.what()).find("\"" + test.failure + "\""), std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST_F(SocialLoginTest, APageWithoutAReturnAddressIsNeverShownAndTheLegalFlagStopsOnlySignIns) {
    // Without redirect_uri the service has no address by which to recognise the way back. The view
    // has been created by then, so it must be destroyed even though it was not shown.
    fake->fallback = FakeTransport::Status(200, R"({"data": {"redirect_url": "https://accounts.example/o?state=s1"}})");
    SocialAuthenticationService social = Make();
    Task<std::map<std::string, std::string>> params = social.GetSocialAuthParamsAsync("google");
    ASSERT_TRUE(RunUntilDone(params, 1));
    EXPECT_THROW(params.Get(), VelkorException);
    EXPECT_FALSE(view->shown);
    EXPECT_TRUE(view->destroyed);

    config.Velkor->RemoteFeatureFlags = std::map<std::string, bool>{{"vnLegalPurposeEnabled", true}};
    // Cleared so that a null pointer afterwards proves the factory was not called: with the flag
    // on, both sign-in calls stop before a web view is made.
    view.reset();
    // The plus sign turns each lambda into a plain function pointer, giving both entries one type
    // for the list. Each waits for its call and drops the result, so calls with different return
    // types fit the same loop.
    for (auto* start :
         {+[](SocialAuthenticationService& s) -> Task<void> { co_await s.SocialLoginAsync("google"); },
          +[](SocialAuthenticationService& s) -> Task<void> { co_await s.GetSocialLoginTokenAsync("google"); }}) {
        Task<void> task = start(social);
        ASSERT_TRUE(RunUntilDone(task, 1));
        EXPECT_THROW(task.Get(), VelkorException);
        EXPECT_EQ(view, nullptr);
    }
    fake->fallback = FakeTransport::Status(
        200, R"({"data": {"redirect_url": "https://accounts.example/o?state=s1&redirect_uri=http%3A%2F%2Fr"}})");
    // Linking runs with the flag still on, and its page is shown.
    Task<Credential> link = social.SocialLinkAsync("google");
    UntilShown(link);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shown);
    // A callback without its code fails before any request.
    const std::size_t requests = fake->sent.size();
    view->OnPageStarted(std::string(kBase) + "/auth/google/code?state=s1");
    ASSERT_TRUE(RunUntilDone(link, 1));
    // The missing code surfaces as std::out_of_range and not as VelkorException, so a caller that
    // catches only the latter will not see it.
    EXPECT_THROW(link.Get(), std::out_of_range);
    EXPECT_EQ(fake->sent.size(), requests);
}

TEST(SocialUserAgentTest, PhonesGetTheProvidersAgentsAndTheDesktopKeepsItsOwn) {
    // Only the end of each agent is compared. On Android the provider changes it, and Linux yields
    // an empty string.
    EXPECT_TRUE(SocialAuthenticationService::UserAgentFor("android", "facebook").ends_with("FBAV/28.0.0.20.16;]"));
    EXPECT_TRUE(SocialAuthenticationService::UserAgentFor("android", "google").ends_with("Mobile Safari/537.3"));
    EXPECT_TRUE(SocialAuthenticationService::UserAgentFor("ios", "google").ends_with("Safari/604.1"));
    EXPECT_EQ(SocialAuthenticationService::UserAgentFor("linux", "google"), "");
}

/// The whole road against the local server: its consent page in the game's web view, and back signed in.
class SocialLoginLoopbackTest : public LocalPublisherTest {
protected:
    /// Starts the SDK and signs the device in as a guest.
    void SignInAsGuest() {
        // The SDK has to finish starting before Velkor::Auth() is used. The ASSERT macros return
        // from the function they stand in, which is why this helper returns void.
        Task<void> start = Velkor::InitAsync();
        ASSERT_TRUE(StepUntil([&] { return start.IsDone(); }));
        start.Get();
        Task<AccountPtr> guest = Velkor::Auth().AuthenticateAsync();
        ASSERT_TRUE(StepUntil([&] { return guest.IsDone(); }));
        ASSERT_TRUE(guest.Get()->IsGuest());
    }
};

TEST_F(SocialLoginLoopbackTest, TheConsentPageSignsInThroughTheWebViewAndClosingItCancels) {
    SignInAsGuest();
    // No factory is passed, so the service makes its own web view and the entity paths below lead
    // into the real page.
    SocialAuthenticationService social(&Velkor::Instance().AuthService(), &Velkor::Instance().Config());

    // A guest first asks for the account's token, then signs in with it.
    Task<PlayerToken> token = social.GetSocialLoginTokenAsync("google");
    TextField* name = nullptr;
    // The page is fetched and built over several frames, so the field is looked up again after
    // each step until it exists.
    ASSERT_TRUE(StepUntil([&] {
        Entity* field = FindEntity("SocialLoginWebView/Web View/Page/Sheet/Scroll/Content/Field");
        name = field ? field->GetInChildren<TextField>() : nullptr;
        return name != nullptr;
    }));
    EXPECT_EQ(FindEntity("SocialLoginWebView/Web View/Page/Sheet/Scroll/Content/Field")->GetInChildren<Label>()->Text(),
              "Account name");
    name->SetText("Ayu Lestari");
    FindEntity("SocialLoginWebView/Web View/Page/Sheet/Scroll/Content/Submit")->Get<Button>()->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return token.IsDone(); }));
    const PlayerToken social1 = token.Get();
    ASSERT_NE(social1.Credential, nullptr);
    EXPECT_EQ(social1.Credential->Provider, "google");
    EXPECT_EQ(social1.Credential->DisplayText, "Ayu Lestari");
    // The view may outlive the finished task by some frames. Waiting for it to go matters because
    // the next login uses the same entity name, and its Submit lookup could otherwise find the old
    // page.
    EXPECT_TRUE(StepUntil([&] { return !FindEntity("SocialLoginWebView"); }));

    Task<PlayerToken> closed = social.GetSocialLoginTokenAsync("facebook");
    ASSERT_TRUE(StepUntil([&] { return FindEntity("SocialLoginWebView/Web View/Page/Sheet/Scroll/Content/Submit"); }));
    // Pressing the toolbar button is the real counterpart of the scripted close request and ends
    // in the same cancel message.
    FindEntity("SocialLoginWebView/Web View/Toolbar/Done")->Get<Button>()->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return closed.IsDone(); }));
    try {
        closed.Get();
        ADD_FAILURE() << "no failure";
    } catch (const VelkorException& error) {
        EXPECT_NE(std::string(error.what()).find("Facebook login canceled"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace quellora::velkor
