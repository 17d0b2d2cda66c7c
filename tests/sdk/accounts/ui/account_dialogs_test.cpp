/*
 * Works the account dialogs by button clicks, key presses and stepped frames against the local
 * server, then checks both what a view shows and which account the authentication service holds.
 * The tests begin with Start(), which signs in a guest, and several add an e-mail account or a
 * registration left half done to give the dialogs something to choose between. Dialogs are opened
 * through AuthUIController, and where an answer from the server is needed the test steps frames
 * until the view changes before it reads it. Sign-ins, logouts and server stops build on each
 * other inside a test, so their order can't be changed freely.
 */
#include "account_dialogs_fixture.h"
#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rectangle.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/account_selection_dialogs.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/notices.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"
#include "support/engine_test.h"

#include <chrono>
#include <thread>

namespace quellora::velkor {
namespace {

using AccountDialogsTest = AccountDialogsFixture;

TEST_F(AccountDialogsTest, TheWayBackReopensTheDialogsInTurnAndTheSsoFlagOnlyEverSwitchesOn) {
    AuthUIController& ui = Start();
    std::vector<std::string> opened;
    // A null step is dropped instead of stored, so the depth stays 0 and the way back never holds
    // an empty function.
    ui.PushNavigation(nullptr);
    EXPECT_EQ(ui.NavigationDepth(), 0u);
    ui.PushNavigation([&] { opened.push_back("centre"); });
    ui.PushNavigation([&] { opened.push_back("options"); });
    // Two steps were pushed and three are taken back. They run last in, first out, which gives
    // options and then centre, and the third call finds nothing left and does nothing.
    ui.NavigateBack();
    ui.NavigateBack();
    ui.NavigateBack();
    EXPECT_EQ(opened, (std::vector<std::string>{"options", "centre"}));

    // Back from login options re-opens what lies below it.
    ui.PushNavigation([&] { opened.push_back("below"); });
    // The step pushed before the options is still waiting when BackButton is clicked, so the one
    // click both hides the dialog and runs that step.
    ui.ShowLoginOptions();
    ASSERT_TRUE(ui.LoginOptionsDialog()->Visible());
    Click(ui.LoginOptionsDialog(), "BackButton");
    EXPECT_FALSE(ui.LoginOptionsDialog()->Visible());
    EXPECT_EQ(opened.back(), "below");

    // The social buttons in their order.
    Entity* container = Query(ui.LoginOptionsDialog()->View(), "SocialAccountContainer");
    // The buttons are compared by position, index 0 for Google and index 1 for the one with the
    // facebook-logo class. The assertion on the size stops the test before those indexes could run
    // past the end.
    ASSERT_EQ(container->Children().size(), 2u);
    EXPECT_EQ(Query(container->Children()[0], "Title", "Label")->Get<Label>()->Text(), "Google");
    EXPECT_TRUE(HasClass(Query(container->Children()[1], "Logo"), "facebook-logo"));

    // SetFlag takes a pointer, and null changes nothing. After off and null SsoDisabled() is still
    // false; after on and then off it is true, because a later false doesn't clear the flag.
    const std::map<std::string, bool> off{{"ssoDisabled", false}}, on{{"ssoDisabled", true}};
    ui.SetFlag(&off);
    ui.SetFlag(nullptr);
    EXPECT_FALSE(ui.LoginOptionsDialog()->SsoDisabled());
    ui.SetFlag(&on);
    ui.SetFlag(&off);
    EXPECT_TRUE(ui.LoginOptionsDialog()->SsoDisabled());
    // BackButton hid the options earlier, so Visible() would turn true here if the call still
    // opened them. With the flag on, the request is ignored.
    ui.ShowLoginOptions();
    EXPECT_FALSE(ui.LoginOptionsDialog()->Visible());
}

TEST_F(AccountDialogsTest, TheListMarksTheRecentAccountAndAPickedOneSwitchesAfterConfirming) {
    AuthUIController& ui = Start();
    // Making the account signs it in, and the logout then brings the guest back as the recent
    // account. That leaves two accounts on the device with the guest marked as recent, which the
    // row checks below rely on.
    const AccountPtr account = MakeEmailAccount("ann@example.com");
    ASSERT_FALSE(account->IsGuest());
    Await(Accounts().LogoutAsync());
    ASSERT_TRUE(Accounts().RecentAccount()->IsGuest());

    AccountSelectionDialogPresenter* list = ui.AccountSelectionDialog();
    // This step is there to be thrown away: opening the list empties the way back, so the depth is
    // 0 once the list is up, and the intention has become Switch.
    ui.PushNavigation([] {});
    ui.ShowAccountSelection();
    ASSERT_TRUE(StepUntil([&] { return list->Visible(); }));
    EXPECT_EQ(ui.NavigationDepth(), 0u);
    EXPECT_EQ(ui.Intention, AuthIntention::Switch);
    EXPECT_EQ(TextOf(list, "SDKVersion"), std::string("v") + SdkDevice::kSdkVersion);
    // Nobody else's game on this device: no separator.
    EXPECT_FALSE(IsVisible(Query(list->View(), "Separator")) && !HasClass(Query(list->View(), "Separator"), "hide"));
    Entity* rows = Query(Query(list->View(), "GameAccountList"), "Content");
    ASSERT_EQ(rows->Children().size(), 2u); // the guest, who comes back after the logout, and the account
    // The list clips what it holds, and leaves room round each row for the focus ring drawn outside it.
    Step(2);
    for (Entity* row : rows->Children()) {
        Entity* shown = Query(list->View(), "GameAccountList");
        // Both rectangles are in the list's own space, since BoundsIn converts the row into it.
        // The row is then grown by 4 for the ring, so a row from x 4 to x 96 fits only if the list
        // spans at least 0 to 100.
        const Rect room = Rectangle::Of(shown).LocalRect();
        const Rect ring = Rectangle::Of(row).BoundsIn(shown).Grown(4);
        EXPECT_TRUE(ring.min.x >= room.min.x && ring.min.y >= room.min.y && ring.max.x <= room.max.x &&
                    ring.max.y <= room.max.y)
            << "the ring runs from " << ring.min.x << ", " << ring.min.y << " to " << ring.max.x << ", " << ring.max.y
            << " in a list of " << room.max.x - room.min.x << " by " << room.max.y - room.min.y;
    }
    // The rows are told apart by what they show and not by their place, so the test doesn't depend
    // on the order of the list. A row is the recent one when its RecentLabel lacks the hide class.
    Entity* recentRow = nullptr;
    Entity* accountRow = nullptr;
    for (Entity* row : rows->Children()) {
        const bool recent = !HasClass(Query(row, "RecentLabel"), "hide");
        const std::string name = Query(row, "PlayerName", "Label")->Get<Label>()->Text();
        if (recent) recentRow = row;
        if (name == "ann@example.com") {
            accountRow = row;
            EXPECT_TRUE(HasClass(Query(row, "PlayerLogo"), "email-player-avatar"));
        }
    }
    // Both pointers are still null if no row matched, so the test has to stop here before they are
    // used.
    ASSERT_NE(recentRow, nullptr);
    ASSERT_NE(accountRow, nullptr);
    EXPECT_EQ(Query(recentRow, "PlayerName", "Label")->Get<Label>()->Text(), Accounts().RecentAccount()->DisplayName());
    EXPECT_TRUE(HasClass(Query(recentRow, "PlayerLogo"), "guest-player-avatar"));

    // The recent row only closes the list.
    recentRow->Get<Button>()->Click();
    EXPECT_FALSE(list->Visible());
    EXPECT_FALSE(ui.SwitchAccountConfirmationDialog()->Visible());

    ui.ShowAccountSelection();
    ASSERT_TRUE(StepUntil([&] { return list->Visible(); }));
    // The rows are looked up again after the second opening, so no row pointer from the first
    // showing is relied on.
    rows = Query(Query(list->View(), "GameAccountList"), "Content");
    for (Entity* row : rows->Children()) {
        if (Query(row, "PlayerName", "Label")->Get<Label>()->Text() == "ann@example.com") row->Get<Button>()->Click();
    }
    // Picking an account other than the recent one only asks for confirmation. The switch itself
    // starts with ConfirmButton, and the dialog closing marks its end, so the recent account is
    // read after that wait.
    ASSERT_TRUE(ui.SwitchAccountConfirmationDialog()->Visible());
    Click(ui.SwitchAccountConfirmationDialog(), "ConfirmButton");
    ASSERT_TRUE(StepUntil([&] { return !ui.SwitchAccountConfirmationDialog()->Visible(); }));
    EXPECT_EQ(Accounts().RecentAccount()->User->Id, account->User->Id);

    // Close empties the way back and ends the flow.
    ui.ShowAccountSelection();
    ASSERT_TRUE(StepUntil([&] { return list->Visible(); }));
    // The step is pushed once the list is already up, because opening the list clears the way back
    // by itself. Only in this order does a depth of 0 show that CloseButton cleared it.
    ui.PushNavigation([] {});
    Click(list, "CloseButton");
    EXPECT_EQ(ui.NavigationDepth(), 0u);
    EXPECT_EQ(ui.Intention, AuthIntention::None);
}

TEST_F(AccountDialogsTest, HoldingARowCopiesItsIdsAsOneJsonLineAndTheReleaseAfterwardsPicksNothing) {
    // The bundle has no player, and its display text holds a quote and a backslash. The player id
    // therefore comes out as an empty string, a"b\c is written as a\"b\\c, and the ids 7 and 9
    // appear as text, not as numbers.
    UserBundle bundle;
    bundle.User = std::make_shared<User>();
    bundle.User->Id = 7;
    bundle.Credential = std::make_shared<Credential>();
    bundle.Credential->Id = 9;
    bundle.Credential->Provider = "email";
    bundle.Credential->DisplayText = R"(a"b\c@example.com)";
    const std::string line = AccountSelectionDialogPresenter::CopyText(bundle);
    EXPECT_EQ(
        line,
        R"({"userId":"7","playerId":"","provider":"email","credentialId":"9","credential":"a\"b\\c@example.com"})");
    // Reading the line back proves that the escaping leaves valid JSON, which the comparison of
    // strings alone wouldn't.
    ASSERT_TRUE(ParseJson(line).has_value());

    AuthUIController& ui = Start();
    MakeEmailAccount("bo@example.com");
    AccountSelectionDialogPresenter* list = ui.AccountSelectionDialog();
    ui.ShowAccountSelection();
    ASSERT_TRUE(StepUntil([&] { return list->Visible(); }));
    Entity* rows = Query(Query(list->View(), "GameAccountList"), "Content");
    Entity* guestRow = nullptr;
    for (Entity* row : rows->Children()) {
        if (row->Get<AccountRow>()->bundle->IsGuest()) guestRow = row;
    }
    ASSERT_NE(guestRow, nullptr);
    AccountRow* hold = guestRow->Get<AccountRow>();

    // Leaving the row before 3 seconds calls the hold off.
    hold->OnPointerDown(PointerEvent{});
    // The row is held for 1 second and 2.5 more pass after the pointer left. That is 3.5 seconds
    // since the press, so a hold that had only been left to run would have set timeout by now.
    RunFor(1.0f);
    hold->OnPointerExit(PointerEvent{});
    RunFor(2.5f);
    EXPECT_FALSE(hold->timeout);

    // The clipboard is emptied first, so the text parsed below must have been put there by this
    // second hold.
    Service<Clipboard>().SetText("");
    hold->OnPointerDown(PointerEvent{});
    ASSERT_TRUE(StepUntil([&] { return hold->timeout; }, 6));
    const std::optional<Data> copied = ParseJson(Service<Clipboard>().Text());
    ASSERT_TRUE(copied.has_value()) << Service<Clipboard>().Text();
    // The ids are text in the JSON, so the number is turned into a string before the comparison.
    EXPECT_EQ((*copied)["userId"].Text(), std::to_string(guest->User->Id));
    EXPECT_EQ((*copied)["provider"].Text(), "device_id");
    // The e-mail account is the recent one here, so picking the guest's row would open the switch
    // confirmation. The list staying up without that dialog shows that a release after a completed
    // hold doesn't count as a click.
    hold->Release();
    EXPECT_TRUE(list->Visible());
    EXPECT_FALSE(ui.SwitchAccountConfirmationDialog()->Visible());
}

TEST_F(AccountDialogsTest, AGuestBindsToANewAccountOrStartsOverWithItsOwnIdentity) {
    AuthUIController& ui = Start();
    BindConfirmationDialogPresenter* bind = ui.BindConfirmationDialog();

    // A new e-mail account without a player in this game: start over signs in with the account alone.
    CredentialVerification pending = Await(Accounts().RegisterWithEmailAsync("cy@example.com", "secret1", {}));
    // This yields a token for the verified account without signing it in: the guest is still the
    // recent account when Escape closes the dialog below. Player is null because the account has
    // none in this game.
    const PlayerToken fresh =
        Await(Accounts().BeginVerifyEmailRegistrationAsync(pending.Id, server->Outbox().back().code));
    ASSERT_EQ(fresh.Player, nullptr);
    ui.ShowBindConfirmation(fresh);
    ASSERT_TRUE(bind->Visible());
    EXPECT_EQ(TextOf(bind, "GuestDisplayName"), "Player " + std::to_string(guest->Player->Id));
    EXPECT_EQ(TextOf(bind, "TargetDisplayName"), "cy@example.com");
    EXPECT_TRUE(HasClass(Query(bind->View(), "TargetPlayerAvatarImage"), "email-player-avatar"));
    // One Escape leaves it, keeping the guest.
    PressEscape();
    EXPECT_FALSE(bind->Visible());
    EXPECT_EQ(Accounts().RecentAccount()->User->Id, guest->User->Id);
    // Leaving by Escape used nothing up, so the same token can open the dialog again and still be
    // acted on.
    ui.ShowBindConfirmation(fresh);
    ASSERT_TRUE(bind->Visible());
    Click(bind, "CreateNewButton");
    ASSERT_TRUE(StepUntil([&] { return !bind->Visible(); }));
    const AccountPtr started = Accounts().RecentAccount();
    // Starting over takes the user from the token and gives it a player of its own, so the user id
    // matches the token while the player id differs from the guest's.
    EXPECT_EQ(started->User->Id, fresh.User->Id);
    EXPECT_NE(started->Player->Id, guest->Player->Id);
    // Later events carry the new account, not the guest.
    EXPECT_EQ(Velkor::Instance().Sender().CurrentIdentity().userId, started->User->Id);
    EXPECT_EQ(Velkor::Instance().Sender().CurrentIdentity().playerId, started->Player->Id);

    // Back to a guest, which binds to another new account and keeps its player.
    const AccountPtr secondGuest = Await(Accounts().LogoutAsync());
    pending = Await(Accounts().RegisterWithEmailAsync("dee@example.com", "secret1", {}));
    const PlayerToken target =
        Await(Accounts().BeginVerifyEmailRegistrationAsync(pending.Id, server->Outbox().back().code));
    // The token is const, but the credential it points to can still be changed, and the dialog is
    // opened while it says apple. That provider gets the e-mail avatar too, and the old value is
    // put back before ConnectButton starts the binding.
    target.Credential->Provider = "apple";
    ui.ShowBindConfirmation(target);
    EXPECT_TRUE(HasClass(Query(bind->View(), "TargetPlayerAvatarImage"), "email-player-avatar"));
    target.Credential->Provider = "email";
    Click(bind, "ConnectButton");
    ASSERT_TRUE(StepUntil([&] { return !bind->Visible(); }));
    // Binding mixes the two sides: the user id comes from the token and the player id stays the
    // guest's. Starting over above replaced both.
    EXPECT_EQ(Accounts().RecentAccount()->User->Id, target.User->Id);
    EXPECT_EQ(Accounts().RecentAccount()->Player->Id, secondGuest->Player->Id);
}

TEST_F(AccountDialogsTest, AnAccountThatAlreadyPlaysSwitchesOnlyWhenAsked) {
    AuthUIController& ui = Start();
    const AccountPtr account = MakeEmailAccount("eve@example.com");
    const AccountPtr newGuest = Await(Accounts().LogoutAsync());
    // The token is fetched while the new guest stays signed in, so the dialog has an account to
    // offer and the test can tell cancelling from switching by the recent account's user id.
    const PlayerToken existing = Await(Accounts().GetEmailLoginTokenAsync("eve@example.com", "secret1"));
    BindConflictDialogPresenter* conflict = ui.BindConflictDialog();
    ui.ShowBindConflictDialog(existing);
    EXPECT_EQ(TextOf(conflict, "PlayerLabel"), "User " + std::to_string(account->User->Id));
    EXPECT_EQ(TextOf(conflict, "CredentialDisplayText"), "eve@example.com");
    Click(conflict, "CancelButton");
    EXPECT_FALSE(conflict->Visible());
    EXPECT_EQ(Accounts().RecentAccount()->User->Id, newGuest->User->Id);

    ui.ShowBindConflictDialog(existing);
    // No frames are stepped between the click and the checks, so the switch has to be complete by
    // the time Click returns. Work spread over later frames would fail here.
    Click(conflict, "SwitchAccountButton");
    EXPECT_FALSE(conflict->Visible());
    EXPECT_EQ(Accounts().RecentAccount()->User->Id, account->User->Id);
}

TEST_F(AccountDialogsTest, LogoutAndDeletionShowTheSpinnerThenCloseOrKeepTheErrorWithTheButtonBack) {
    AuthUIController& ui = Start();
    const AccountPtr account = MakeEmailAccount("fay@example.com");

    LogoutConfirmDialogPresenter* logout = ui.LogoutConfirmDialog();
    ui.ShowLogoutConfirmation();
    // The button, the spinner and the error belong to the view for good and are shown or hidden by
    // the hide class. That is why these pointers can still be read after the dialog has closed.
    Entity* confirm = Query(logout->View(), "ConfirmButton");
    Entity* spinner = Query(logout->View(), "Spinner");
    Entity* errCode = Query(logout->View(), "ErrCode");
    EXPECT_TRUE(HasClass(spinner, "hide"));
    EXPECT_TRUE(HasClass(errCode, "hide"));
    confirm->Get<Button>()->Click();
    // These are read right after the click, before a frame has run, so the change from button to
    // spinner must happen within the click itself.
    EXPECT_TRUE(HasClass(confirm, "hide"));
    EXPECT_FALSE(HasClass(spinner, "hide"));
    EXPECT_EQ(spinner->Children().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !logout->Visible(); }));
    EXPECT_TRUE(Accounts().RecentAccount()->IsGuest());
    // The button has to come back after a success as well, because the same view serves the next
    // time the dialog is shown.
    EXPECT_FALSE(HasClass(confirm, "hide"));

    // Deleting the account while the server is away: the code and message stay in view.
    Await(Accounts().SwitchAccountAsync(*Accounts().AccountList()[1]));
    ASSERT_EQ(Accounts().RecentAccount()->User->Id, account->User->Id);
    AccountDeletionConfirmationDialogPresenter* deletion = ui.AccountDeletionConfirmationDialog();
    // The server may only go away after the switch, which needs it. The deletion that follows then
    // has nobody to answer it.
    server->Stop();
    ui.ShowAccountDeletionConfirmation(Accounts().RecentAccount());
    Click(deletion, "ConfirmButton");
    Entity* deletionError = Query(deletion->View(), "ErrCode");
    // The failure is recognised by the error losing its hide class, since the dialog itself stays
    // open and gives no other sign that the attempt is over.
    ASSERT_TRUE(StepUntil([&] { return !HasClass(deletionError, "hide"); }, 40));
    EXPECT_TRUE(deletion->Visible());
    EXPECT_EQ(TextOf(deletion, "ErrCode"), "3001 : ErrorCode: Networking, Message: \"Request connection error\"");
    EXPECT_FALSE(HasClass(Query(deletion->View(), "ConfirmButton"), "hide"));
    EXPECT_TRUE(HasClass(Query(deletion->View(), "Spinner"), "hide"));
    Click(deletion, "CancelButton");
    EXPECT_FALSE(deletion->Visible());

    // A notice shows the same failure's message as it stands, without the code in front.
    Label* notice = QueryComponent<Label>(Velkor::Instance().UI().Notification()->View(), "MessageName");
    ui.ShowSwitchAccountConfirmation(Accounts().AccountList()[0]);
    Click(ui.SwitchAccountConfirmationDialog(), "ConfirmButton");
    // The confirmation closes on a failed switch too, so its closing doesn't mean success. The
    // notice's text gets a wait of its own because it may come some frames later.
    ASSERT_TRUE(StepUntil([&] { return !ui.SwitchAccountConfirmationDialog()->Visible(); }, 40));
    ASSERT_TRUE(StepUntil([&] { return !notice->Text().empty(); }, 2));
    EXPECT_EQ(notice->Text(), "ErrorCode: Networking, Message: \"Request connection error\"");

    const std::string origin = server->Origin();
    // The new server has to listen where the running SDK still sends its requests, so the port is
    // cut out of the old origin. It is the text after the last colon: an origin ending in :5123
    // gives 5123, and rfind passes over a colon after the scheme.
    options.port = std::stoi(origin.substr(origin.rfind(':') + 1));
    server = std::make_unique<publisher::PublisherServer>(options);
    ASSERT_TRUE(server->Start());
    ui.ShowAccountDeletionConfirmation(Accounts().RecentAccount());
    Click(deletion, "ConfirmButton");
    ASSERT_TRUE(StepUntil([&] { return !deletion->Visible(); }, 20)) << TextOf(deletion, "ErrCode");
    // Success shows in three places: the dialog closes, the deleted user is gone from the list,
    // and there is still a recent account to play on with.
    for (const AccountPtr& each : Accounts().AccountList()) EXPECT_NE(each->User->Id, account->User->Id);
    EXPECT_NE(Accounts().RecentAccount(), nullptr);
}

TEST_F(AccountDialogsTest, ABannedAccountGetsTheNoticeWhichAnswersTrueAndThenTheBanItself) {
    Start();
    // The next run's exchange of the stored token is refused.
    server->SetBanned(std::to_string(guest->User->Id), true);
    Velkor::Shutdown();
    Await(Velkor::InitAsync());
    // The task is kept and not awaited, because it ends only once the notice is answered, and the
    // click that answers it comes further down.
    Task<AccountPtr> signIn = Velkor::Auth().AuthenticateAsync();
    // The notice is looked up by name until it exists, and only then can its own visibility be
    // waited for.
    ASSERT_TRUE(StepUntil([&] { return Query(Velkor::Instance().Root(), "BannedConfirmationDialogPresenter"); }));
    Entity* notice = Query(Velkor::Instance().Root(), "BannedConfirmationDialogPresenter");
    auto* banned = notice->Get<BannedConfirmationDialogPresenter>();
    ASSERT_TRUE(StepUntil([&] { return banned->Visible(); }));
    const std::string note = Query(banned->View(), "Note", "Label")->Get<Label>()->Text();
    EXPECT_FALSE(note.empty());
    // A note equal to this key would mean that the label shows the name of the text and not its
    // translation.
    EXPECT_NE(note, "User.Banned.Info");
    Query(banned->View(), "OKButton")->Get<Button>()->Click();
    ASSERT_TRUE(StepUntil([&] { return signIn.IsDone(); }));
    EXPECT_FALSE(banned->Visible());
    try {
        // Get() passes on the exception that ended the sign-in. If it returns an account instead,
        // the next line records the failure, since the catch block would simply be skipped.
        signIn.Get();
        ADD_FAILURE() << "signed in";
    } catch (const VelkorException& error) {
        EXPECT_EQ(error.ErrorCode, 2202);
    }
}

TEST_F(AccountDialogsTest, ACustomerServicePageThatDoesNotOpenFromTheRetryDialogIsLoggedWithItsCodeInDigits) {
    Start();
    server->Stop();
    UIFactory& ui = Velkor::Instance().UI();
    // The answer is a task that a click on the dialog completes. CSInfo ends it with false at
    // once, while the attempt to open the page goes on by itself.
    Task<bool> answer = ui.ShowRetryDialog("You are offline. [UserCenter]", "offlineMode");
    Click(ui.RetryDialog(), "CSInfo");
    ASSERT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Get());
    // Offline, the page asks again with a retry dialog of its own; leaving it fails the page.
    ASSERT_TRUE(StepUntil([&] { return ui.RetryDialog()->Visible(); }, 40));
    Click(ui.RetryDialog(), "ExitButton");
    // The wait looks only for the start of the log line, and the check after it for the code and
    // the error's name. A wrong code is therefore reported with the whole log and not as a wait
    // that ran out.
    ASSERT_TRUE(StepUntil([&] { return SdkLog().find("OnCSInfoClicked: VelkorException: ") != std::string::npos; }, 5));
    EXPECT_NE(SdkLog().find("OnCSInfoClicked: VelkorException: 3003 : ErrorCode: Authentication, Message: \""),
              std::string::npos)
        << SdkLog();
}

} // namespace
} // namespace quellora::velkor
