#include "support/rewards_test.h"

#include "engine/input/control.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/account_selection_dialogs.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/user_center_presenter.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/velkor.h"

#include <chrono>
#include <thread>

namespace quellora {
namespace {

using velkor::AuthUIController;
using velkor::Query;

/// The account centre behind the exclusive store's Account button, against the game's own publisher server.
class JourneyAccounts : public RewardsTest {
protected:
    static AuthUIController& Ui() { return *velkor::Velkor::Auth().UIModel(); }
    static velkor::VelkorAuthenticationService& Accounts() { return velkor::Velkor::Instance().AuthService(); }
    static velkor::UserCenterPresenter& Centre() { return *Ui().UserCenter(); }

    /// Frames with real time between them, since the server answers in real time.
    void Until(const std::function<bool()>& condition, const char* what, double seconds = 15) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << what;
            player.Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        player.Frames(2);
    }
    void OpenCentre() {
        player.Click("Account Button");
        Until([] { return Centre().Visible(); }, "the account centre");
    }
    static std::string Text(velkor::PresenterBase& screen, const char* name) {
        return Query(screen.View(), name, "Label")->Get<Label>()->Text();
    }
    void Back() { player.Press(*Control::FromPath("<Gamepad>/buttonEast")); }
};

TEST_F(JourneyAccounts, AGuestBindsToAGoogleAccountLogsOutAndSwitchesBackByMouseAndGamepad) {
    player.Press(Key::Tab);
    player.Click("Exclusive Icon");
    player.Wait(0.3f);
    const velkor::AccountPtr guest = Accounts().RecentAccount();
    ASSERT_TRUE(guest && guest->IsGuest());

    OpenCentre();
    EXPECT_EQ(Text(Centre(), "PlayerName"), "Guest " + std::to_string(guest->User->Id));
    // The gamepad's back leaves the centre and only the centre.
    Back();
    EXPECT_FALSE(Centre().Visible());
    EXPECT_TRUE(Find("Exclusive Store").IsActive());

    OpenCentre();
    player.Click(*Query(Centre().View(), "GuestConnectButton"));
    EXPECT_TRUE(Ui().LoginOptionsDialog()->Visible());
    player.Click(*Query(Query(Ui().LoginOptionsDialog()->View(), "SocialAccountContainer"), "GoogleButton"));
    Until([] { return FindEntity("SocialLoginWebView/Web View/Page/Sheet/Scroll/Content/Submit") != nullptr; },
          "the consent page");
    player.Click(*FindEntity("SocialLoginWebView/Web View/Page/Sheet/Scroll/Content/Submit"));
    Until([] { return Ui().BindConfirmationDialog()->Visible(); }, "the bind confirmation");
    player.Click(*Query(Ui().BindConfirmationDialog()->View(), "ConnectButton"));
    Until([] { return !Accounts().RecentAccount()->IsGuest(); }, "the bound account");
    EXPECT_EQ(Accounts().RecentAccount()->Player->Id, guest->Player->Id);
    EXPECT_EQ(Accounts().RecentAccount()->Credential->Provider, "google");

    OpenCentre();
    Entity* google = Query(Query(Centre().View(), "AccountList"), "Content")->Child(1);
    EXPECT_EQ(Query(google, "UsernameLabel", "Label")->Get<Label>()->Text(), "Player");

    // Log out by the menu; the guest comes back.
    player.Click(*Query(Centre().View(), "MoreOptionsButton"));
    player.Click(*Query(Centre().View(), "LogoutAccount"));
    ASSERT_TRUE(Ui().LogoutConfirmDialog()->Visible());
    player.Click(*Query(Ui().LogoutConfirmDialog()->View(), "ConfirmButton"));
    Until([] { return Accounts().RecentAccount()->IsGuest(); }, "the logout");

    // Switch back to the account from the list, by gamepad: the rows come first, the recent guest's among them.
    OpenCentre();
    player.Click(*Query(Centre().View(), "MoreOptionsButton"));
    player.Click(*Query(Centre().View(), "SwitchProfile"));
    Until([] { return Ui().AccountSelectionDialog()->Visible(); }, "the account list");
    ASSERT_EQ(Ui().AccountSelectionDialog()->GameUsers().size(), 2u);
    Entity* rows = Query(Query(Ui().AccountSelectionDialog()->View(), "GameAccountList"), "Content");
    for (Entity* row : rows->Children()) {
        if (!row->Get<velkor::AccountRow>()->bundle->IsGuest()) player.Click(*row);
    }
    ASSERT_TRUE(Ui().SwitchAccountConfirmationDialog()->Visible());
    player.Press(*Control::FromPath("<Gamepad>/buttonSouth"));
    Until([] { return !Accounts().RecentAccount()->IsGuest(); }, "the switch");
    EXPECT_FALSE(velkor::Velkor::IsAnyScreenShown());
}

} // namespace
} // namespace quellora
