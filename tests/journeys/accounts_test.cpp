#include "support/rewards_test.h"

#include "engine/input/control.h"
#include "engine/ui/label.h"
#include "game/story/quests/quest_manager.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/account_selection_dialogs.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/date_picker_dialog.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/notices.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/user_center_presenter.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/welcome_notification.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"

#include <fmt/format.h>

#include <fstream>

#include <chrono>
#include <thread>

namespace quellora {
namespace {

using velkor::AuthUIController;
using velkor::Query;

/// The account centre behind the exclusive store's Account button, against the game's own publisher server.
class JourneyAccounts : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        // The exclusive store's lesson, which has a journey of its own, would keep the store to its lucky boxes.
        for (int step = 1; step <= 3; ++step) {
            const std::string quest = fmt::format("tutorial-gacha-{}", step);
            QuestManager::Instance()->StartQuest(quest);
            QuestManager::Instance()->AddQuestProgress(quest, 1);
            QuestManager::Instance()->ClaimCompletedQuest(quest);
        }
    }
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
    /// Opens the exclusive store, whose Account button leads to the centre, and answers who is signed in.
    velkor::AccountPtr OpenTheExclusiveStore() {
        player.Press(Key::Tab);
        player.Click("Exclusive Icon");
        player.Wait(0.3f);
        return Accounts().RecentAccount();
    }
    void OpenCentre() {
        player.Click("Account Button");
        Until([] { return Centre().Visible(); }, "the account centre");
    }
    static std::string Text(velkor::PresenterBase& screen, const char* name) {
        return Query(screen.View(), name, "Label")->Get<Label>()->Text();
    }
    void Back() { player.Press(*Control::FromPath("<Gamepad>/buttonEast")); }
    void Confirm() { player.Press(*Control::FromPath("<Gamepad>/buttonSouth")); }
    /// Clicks a text field and types into it.
    void TypeInto(velkor::PresenterBase& screen, const char* field, std::string_view text) {
        player.Click(*Query(Query(screen.View(), field), "Box"));
        player.Type(text);
        player.Press(Key::Enter);
    }
    /// Logs out by the open centre's menu and the confirmation's button: the device's guest comes back.
    void LogOutByTheMenu() {
        player.Click(*Query(Centre().View(), "MoreOptionsButton"));
        player.Click(*Query(Centre().View(), "LogoutAccount"));
        ASSERT_TRUE(Ui().LogoutConfirmDialog()->Visible());
        player.Click(*Query(Ui().LogoutConfirmDialog()->View(), "ConfirmButton"));
        Until([] { return Accounts().RecentAccount()->IsGuest(); }, "the logout");
    }
    /// Switches from the guest back to the account by the centre's menu: a click on the account's row in the list, the
    /// guest's among them, and the gamepad's confirm.
    void SwitchBackToTheAccount() {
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
        Confirm();
        Until([] { return !Accounts().RecentAccount()->IsGuest(); }, "the switch");
    }
    /// The last code that the local server wrote to its outbox, as the player reads it from the mail.
    static std::string LastCode() {
        std::ifstream outbox(velkor::SdkDevice::Current().dataFolder / "outbox.txt");
        std::string line, last;
        while (std::getline(outbox, line)) {
            if (!line.empty()) last = line;
        }
        return last.substr(last.rfind('\t') + 1);
    }
};

TEST_F(JourneyAccounts, AGuestBindsToAGoogleAccountLogsOutAndSwitchesBackByMouseAndGamepad) {
    const velkor::AccountPtr guest = OpenTheExclusiveStore();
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
    // The bound account is greeted by name.
    velkor::WelcomeNotificationPresenter& welcome = *Ui().WelcomeNotification();
    Until([&] { return velkor::HasClass(Query(welcome.View(), "WelcomeNotification"), "welcome-show"); },
          "the welcome toast");
    EXPECT_EQ(Text(welcome, "PlayerName"), Accounts().RecentAccount()->DisplayName());

    OpenCentre();
    Entity* google = Query(Query(Centre().View(), "AccountList"), "Content")->Child(1);
    EXPECT_EQ(Query(google, "UsernameLabel", "Label")->Get<Label>()->Text(), "Player");

    // Log out by the menu; the guest comes back. Then switch back to the account from the list.
    ASSERT_NO_FATAL_FAILURE(LogOutByTheMenu());
    ASSERT_NO_FATAL_FAILURE(SwitchBackToTheAccount());
    EXPECT_FALSE(velkor::Velkor::IsAnyScreenShown());
}

TEST_F(JourneyAccounts, AGuestRegistersEditsTheProfileSwitchesLogsOutAndDeletesTheAccountByMouseAndGamepad) {
    const velkor::AccountPtr guest = OpenTheExclusiveStore();
    ASSERT_TRUE(guest && guest->IsGuest());

    // Register with e-mail from the guest's centre, enter the mailed code, and bind the guest to the new account.
    OpenCentre();
    player.Click(*Query(Centre().View(), "GuestConnectButton"));
    player.Click(*Query(Ui().LoginOptionsDialog()->View(), "RegisterButton"));
    velkor::PresenterBase& registration = *Ui().EmailRegisterDialog();
    ASSERT_TRUE(registration.Visible());
    TypeInto(registration, "EmailTF", "dewi@example.com");
    TypeInto(registration, "PasswordTF", "secret1");
    TypeInto(registration, "RePasswordTF", "secret1");
    player.Click(*Query(registration.View(), "ContinueButton"));
    Until([] { return Ui().EmailVerificationDialog()->Visible(); }, "the code dialog");
    TypeInto(*Ui().EmailVerificationDialog(), "VerificationCode", LastCode());
    player.Click(*Query(Ui().EmailVerificationDialog()->View(), "VerifyButton"));
    Until([] { return Ui().BindConfirmationDialog()->Visible(); }, "the bind confirmation");
    Confirm();
    Until([] { return !Accounts().RecentAccount()->IsGuest(); }, "the bound account");
    EXPECT_EQ(Accounts().RecentAccount()->Player->Id, guest->Player->Id);

    // Edit the profile: a nickname, a date of birth by the gamepad in the date dialog, a country and a language.
    OpenCentre();
    player.Click(*Query(Centre().View(), "MoreOptionsButton"));
    player.Click(*Query(Centre().View(), "EditProfile"));
    ASSERT_TRUE(Centre().IsEditingProfile());
    TypeInto(Centre(), "NicknameTF", "Dewi");
    player.Click(*Query(Centre().View(), "BirthdateContainer"));
    velkor::DatePickerDialogPresenter* dates = velkor::DatePickerDialogPresenter::Current();
    ASSERT_TRUE(dates && dates->Visible());
    Confirm();
    EXPECT_EQ(dates->Date(), (velkor::CalendarDate{2000, 1, 2})) << "the focus starts on the day's arrow up";
    player.Click(*Query(dates->View(), "DoneButton"));
    const auto choose = [this](const char* field, const char* entry) {
        player.Click(*Query(Query(Centre().View(), field), "Box"));
        player.Click(entry);
    };
    choose("CountryTF", "Singapore");
    choose("LanguageTF", "Indonesian");
    player.Click(*Query(Centre().View(), "SaveButton"));
    Until([] { return !Centre().IsEditingProfile(); }, "the save");
    // The save reloads the centre behind the loading indicator.
    Until([] { return !velkor::Velkor::Instance().UI().Loading()->Visible(); }, "the reloaded centre");
    EXPECT_TRUE(Centre().Visible());
    EXPECT_EQ(Text(Centre(), "PlayerName"), "Dewi");
    const velkor::User saved = *Accounts().RecentAccount()->User;
    EXPECT_EQ(saved.Nickname, "Dewi");
    EXPECT_EQ(saved.Country, "SG");
    // The profile's language is the SDK's from now on: its screens speak Indonesian.
    EXPECT_EQ(Query(Centre().View(), "HelpButton")->Get<Label>()->Text(), "Bantuan");
    // Escape leaves the centre.
    player.Press(Key::Escape);
    EXPECT_FALSE(Centre().Visible());

    // Log out by the menu: the guest comes back; switch to the account again from the list.
    OpenCentre();
    ASSERT_NO_FATAL_FAILURE(LogOutByTheMenu());
    ASSERT_NO_FATAL_FAILURE(SwitchBackToTheAccount());
    const std::int64_t account = Accounts().RecentAccount()->User->Id;

    // Delete the account: its row goes, and a guest signs in.
    OpenCentre();
    player.Click(*Query(Centre().View(), "MoreOptionsButton"));
    player.Click(*Query(Centre().View(), "DeleteAccount"));
    ASSERT_TRUE(Ui().AccountDeletionConfirmationDialog()->Visible());
    player.Click(*Query(Ui().AccountDeletionConfirmationDialog()->View(), "ConfirmButton"));
    Until([account] { return Accounts().RecentAccount() && Accounts().RecentAccount()->User->Id != account; },
          "another account after the deletion");
    for (const velkor::AccountPtr& row : Accounts().AccountList()) EXPECT_NE(row->User->Id, account);
    EXPECT_FALSE(velkor::Velkor::IsAnyScreenShown());
}

} // namespace
} // namespace quellora
