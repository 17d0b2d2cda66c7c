#include "engine/base/services.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/links.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/user_center_presenter.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"
#include "support/engine_test.h"

#include <chrono>
#include <thread>

namespace quellora::velkor {
namespace {

/// The user centre of the running SDK against the local server on a free loopback port.
class UserCenterTest : public EngineTest {
protected:
    UserCenterTest() {
        options.port = 0;
        options.database = folder.Path() / "publisher.db";
        server = std::make_unique<publisher::PublisherServer>(options);
        EXPECT_TRUE(server->Start());
        VelkorHosts::PointAllAt(server->Origin());
        SdkDevice& device = SdkDevice::Current();
        device.assetsFolder = BuildFolder() / "assets/sdk";
        device.dataFolder = folder.Path();
        device.bundleId = "com.tovanel.quellora";
        device.deviceId = "device-1";
        LocaleSources::Current().translationFolder = device.assetsFolder;
    }
    ~UserCenterTest() override {
        Velkor::Shutdown();
        server->Stop();
        VelkorHosts::Current() = VelkorHosts{};
        LocaleSources::Current().translationFolder.clear();
    }

    template <class Condition>
    bool StepUntil(Condition condition, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    template <class T>
    T Await(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Get();
    }

    UserCenterPresenter& Start() {
        Await(Velkor::InitAsync());
        guest = Await(Velkor::Auth().AuthenticateAsync());
        return *Velkor::Auth().UIModel()->UserCenter();
    }
    std::string TextOf(const std::string& name) {
        Entity* element = Query(Velkor::Auth().UIModel()->UserCenter()->View(), name, "Label");
        return element ? element->Get<Label>()->Text() : "<none>";
    }
    bool Hidden(const std::string& name) {
        return HasClass(Query(Velkor::Auth().UIModel()->UserCenter()->View(), name), "hide");
    }

    DataFolder folder;
    publisher::ServerOptions options;
    std::unique_ptr<publisher::PublisherServer> server;
    AccountPtr guest;
};

TEST_F(UserCenterTest, AGuestSeesTheCarouselAfterTwoSecondsEvenWhileTheGameStandsStill) {
    UserCenterPresenter& centre = Start();
    Time().SetScale(0);
    Velkor::Auth().UIModel()->ShowUserCenter();
    RunFor(1.5f);
    EXPECT_FALSE(centre.Visible());
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    const std::string id = std::to_string(guest->User->Id);
    EXPECT_EQ(TextOf("PlayerName"), "Guest " + id);
    EXPECT_EQ(TextOf("UserIdLabel"), "ID : " + id);
    EXPECT_EQ(TextOf("SDKVersion"), std::string("v") + SdkDevice::kSdkVersion);
    EXPECT_FALSE(Hidden("UserGuestUI"));
    for (const char* name :
         {"AccountList", "StayConnectCompany", "EditProfile", "DeleteAccount", "LogoutAccount", "Line"}) {
        EXPECT_TRUE(Hidden(name)) << name;
    }
    EXPECT_FALSE(Hidden("SwitchProfile"));
    EXPECT_EQ(server->Requests("user/profile-options"), 0);

    // The carousel turns every 3 seconds of real time and wraps; a drag moves one slide, never past the ends.
    const int first = centre.CurrentIndex();
    RunFor(3.05f);
    EXPECT_EQ(centre.CurrentIndex(), (first + 1) % 3);
    EXPECT_NE(TextOf("TextCarousel"), "SuggestionBindText.Content1");
    centre.OnCarouselDragStart({100, 0});
    centre.OnCarouselDragEnd({400, 0});
    centre.OnCarouselDragStart({100, 0});
    centre.OnCarouselDragEnd({400, 0});
    EXPECT_EQ(centre.CurrentIndex(), 0);
    centre.OnCarouselDragStart({400, 0});
    centre.OnCarouselDragEnd({100, 0});
    EXPECT_EQ(centre.CurrentIndex(), 1);

    centre.OnCopyText();
    EXPECT_EQ(Service<Clipboard>().Text(), id);

    centre.OnExitButton();
    EXPECT_FALSE(centre.Visible());
    EXPECT_EQ(Velkor::Auth().UIModel()->Intention, AuthIntention::None);
    Time().SetScale(1);
}

TEST_F(UserCenterTest, AnAccountListsItsLinkedAddressAndConnectsTheOthers) {
    UserCenterPresenter& centre = Start();
    VelkorAuthenticationService& accounts = Velkor::Instance().AuthService();
    const CredentialVerification pending = Await(accounts.RegisterWithEmailAsync("gia@example.com", "secret1", {}));
    Await(accounts.VerifyEmailRegistrationAsync(pending.Id, server->Outbox().back().code));
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    EXPECT_TRUE(Hidden("UserGuestUI"));
    EXPECT_FALSE(Hidden("LogoutAccount"));
    Entity* rows = Query(Query(centre.View(), "AccountList"), "Content");
    ASSERT_EQ(rows->Children().size(), 3u);
    Entity* email = rows->Children()[0];
    EXPECT_EQ(Query(email, "MethodName", "Label")->Get<Label>()->Text(), "Email");
    EXPECT_EQ(Query(email, "UsernameLabel", "Label")->Get<Label>()->Text(), "gia@example.com");
    EXPECT_TRUE(HasClass(Query(email, "ConnectButton"), "hide"));
    Entity* google = rows->Children()[1];
    EXPECT_FALSE(HasClass(Query(google, "ConnectButton"), "hide"));
    EXPECT_TRUE(HasClass(Query(google, "MethodLogo"), "google-logo"));

    // With the legal flag only the e-mail row is listed, from the next opening on.
    const std::map<std::string, bool> flags{{"vnLegalPurposeEnabled", true}};
    Velkor::Auth().UIModel()->SetFlag(&flags);
    centre.OnExitButton();
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    rows = Query(Query(centre.View(), "AccountList"), "Content");
    StepUntil([&] { return rows->Children().size() == 1; }, 1);
    EXPECT_EQ(rows->Children().size(), 1u);

    // The menu's log out leads to its confirmation, whose cancel comes back here.
    centre.ToggleMoreOptionsMenu();
    EXPECT_FALSE(Hidden("MoreOptionsMenu"));
    centre.OnLogout();
    EXPECT_FALSE(centre.Visible());
    EXPECT_TRUE(Velkor::Auth().UIModel()->LogoutConfirmDialog()->Visible());
}

TEST_F(UserCenterTest, FindMoreOpensThePublishersSiteFromTheSettings) {
    UserCenterPresenter& centre = Start();
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    Entity* link = Query(centre.View(), "FindMoreLabel");
    const VelkorConfig& shipped = *Velkor::Instance().Config().Velkor;
    EXPECT_EQ(link->Get<Label>()->Text(), "<#3B82F6>" + shipped.WebsiteName + "</color>");
    Button* findMore = link->Get<Button>();
    findMore->Click();
    ASSERT_FALSE(Service<Links>().Opened().empty());
    EXPECT_EQ(Service<Links>().Opened().back(), shipped.WebsiteUrl);

    GlobalConfig config;
    config.Velkor = VelkorConfig{};
    config.Velkor->WebsiteUrl = "https://games.example.org/more";
    config.Velkor->WebsiteName = "games.example.org";
    centre.SetWhitelabel(&config);
    EXPECT_EQ(link->Get<Label>()->Text(), "<#3B82F6>games.example.org</color>");
    findMore->Click();
    EXPECT_EQ(Service<Links>().Opened().back(), "https://games.example.org/more");
    centre.SetWhitelabel(nullptr);
}

} // namespace
} // namespace quellora::velkor
