/*
 * Takes the e-mail forms through login, registration, codes and new passwords by typed text, keys
 * and clicks, reading the verification codes from the local server's outbox. EmailDialogsTest
 * starts the SDK in its constructor, so a test body begins with a signed-in guest and with ui set.
 * Press clicks a button and waits for the dialog to come to rest, which lets checks follow it
 * directly. The tests of the welcome toast count frames instead, so their step numbers are part of
 * what they check.
 */
#include "account_dialogs_fixture.h"
#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/raw_event.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_queries.h"
#include "playtest/player_driver.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/welcome_notification.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

#include <chrono>
#include <functional>
#include <thread>

namespace quellora::velkor {
namespace {

/// The e-mail dialogs of the running SDK, signed in as the device's guest, against the local server on loopback.
class EmailDialogsTest : public AccountDialogsFixture {
protected:
    // The base constructor has set the translation folder by the time Start() runs, so the dialogs
    // find their texts. The greeting for this sign-in is already on its way when a test body
    // begins.
    EmailDialogsTest() { ui = &Start(); }

    // The newest message is the last one, so this is the code of the latest request. At least one
    // message must have been sent, as back() has no meaning on an empty outbox.
    std::string LastCode() const { return server->Outbox().back().code; }

    static Button* ButtonOf(PresenterBase* dialog, const std::string& name) {
        return QueryComponent<Button>(dialog->View(), name);
    }
    /// Clicks and waits until the dialog is at rest: its button back from loading.
    void Press(PresenterBase* dialog, const std::string& name) {
        // The button is inactive while its request runs, so the wait ends when it is active again
        // or the dialog has gone. A form that refuses the input by itself never hides the button,
        // and the wait is over at once. The result of StepUntil isn't checked, so a wait that runs
        // out shows up only in the caller's expectations.
        Button* button = ButtonOf(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        button->Click();
        StepUntil([&] { return !dialog->Visible() || button->GetEntity()->IsActiveSelf(); });
        Step(2);
    }
    static std::string ButtonError(PresenterBase* dialog) {
        Entity* element = Query(dialog->View(), "ErrCode", "Label");
        // A missing label and a hidden one both count as no error, so text left in a hidden label
        // isn't taken for a new failure.
        return element && element->IsActive() ? element->Get<Label>()->Text() : "";
    }
    std::string Notice() {
        // The text is read whether or not the notice is in view, so it tells what was announced
        // and not that it can still be seen.
        return QueryComponent<Label>(Velkor::Instance().UI().Notification()->View(), "MessageName")->Text();
    }

    AuthUIController* ui = nullptr;
};

TEST_F(EmailDialogsTest, AGuestsLoginValidatesThenHandsAnAccountThatPlaysToTheConflictDialog) {
    // The account has a player in this game, and the logout makes a guest current again. Logging
    // in from there is a conflict between two players and not a binding.
    MakeEmailAccount("ann@example.com");
    Await(Accounts().LogoutAsync());
    ASSERT_TRUE(Accounts().RecentAccount()->IsGuest());
    bool called = false;
    ui->ShowEmailLogin([&called](AccountPtr) { called = true; });
    EmailLoginDialogPresenter* login = ui->EmailLoginDialog();
    ASSERT_TRUE(login->Visible());
    Button* submit = ButtonOf(login, "ContinueButton");
    EXPECT_FALSE(submit->IsInteractable());
    // The address is typed with a space on either side, which is no error in this form. The button
    // only waits for both fields to hold something: five characters in the password are enough to
    // enable it, and the minimum of 6 is checked on sending.
    Type(login, "EmailTF", " ann@example.com ");
    EXPECT_FALSE(submit->IsInteractable());
    Type(login, "PasswordTF", "12345");
    EXPECT_TRUE(submit->IsInteractable());
    Press(login, "ContinueButton");
    EXPECT_EQ(Error(login, "PasswordTF"), "Password is too short. Minimum 6 character");
    EXPECT_EQ(Error(login, "EmailTF"), "");

    Type(login, "PasswordTF", "wrong-password");
    Press(login, "ContinueButton");
    EXPECT_TRUE(login->Visible());
    // The code in digits, then the error's whole message, which names the code again.
    EXPECT_EQ(ButtonError(login), "2001 : ErrorCode: 2001, Message: \"The e-mail address or the password is wrong\"");

    Type(login, "PasswordTF", "secret1");
    Press(login, "ContinueButton");
    EXPECT_FALSE(login->Visible());
    EXPECT_TRUE(ui->BindConflictDialog()->Visible());
    // The callback stands for a finished login. Here the right password only leads on to the
    // conflict dialog, so nobody has been signed in and the guest is still the recent account.
    EXPECT_FALSE(called);
    EXPECT_TRUE(Accounts().RecentAccount()->IsGuest());
    // Shown again, it starts empty.
    ui->ShowEmailLogin();
    EXPECT_EQ(Query(login->View(), "EmailTF")->Get<TextFieldElement>()->Value(), "");
}

TEST_F(EmailDialogsTest, RegistrationWithoutAnIntentionEndsInTheBindingOfTheGuest) {
    ASSERT_EQ(ui->Intention, AuthIntention::None);
    ui->ShowEmailRegistration(true, false);
    EmailRegisterDialogPresenter* form = ui->EmailRegisterDialog();
    ASSERT_TRUE(form->Visible());
    Type(form, "EmailTF", "new@example.com");
    Type(form, "PasswordTF", "secret1");
    // An empty repetition keeps the button off, while one that merely differs lets the form be
    // sent and is refused then.
    EXPECT_FALSE(ButtonOf(form, "ContinueButton")->IsInteractable());
    Type(form, "RePasswordTF", "secret2");
    Press(form, "ContinueButton");
    EXPECT_EQ(Error(form, "RePasswordTF"), "Password is not matched with repeated password");
    // The form finds the mismatch itself, so no registration has reached the server and no code
    // has been sent.
    EXPECT_TRUE(server->Outbox().empty());
    // Either field may be the one corrected: the error goes once the two agree, and only then.
    Type(form, "PasswordTF", "secret3");
    EXPECT_EQ(Error(form, "RePasswordTF"), "Password is not matched with repeated password");
    Type(form, "PasswordTF", "secret2");
    EXPECT_EQ(Error(form, "RePasswordTF"), "");
    // The same from the other side: the password is now secret2, so a repetition of secret1 is
    // refused on sending, and typing secret2 again removes the mark without another click.
    Type(form, "RePasswordTF", "secret1");
    Press(form, "ContinueButton");
    EXPECT_EQ(Error(form, "RePasswordTF"), "Password is not matched with repeated password");
    Type(form, "RePasswordTF", "secret2");
    EXPECT_EQ(Error(form, "RePasswordTF"), "");

    Press(form, "ContinueButton");
    EmailVerificationDialogPresenter* code = ui->EmailVerificationDialog();
    ASSERT_TRUE(code->Visible());
    EXPECT_FALSE(form->Visible());
    // The wrong code is 000000 unless that happens to be the real one, in which case 111111 is
    // used, so it can't be right by chance.
    Type(code, "VerificationCode", LastCode() == "000000" ? "111111" : "000000");
    Press(code, "VerifyButton");
    // Only the first 7 characters are compared, the four digits and the separator, which leaves
    // the wording of the message free to change.
    EXPECT_EQ(ButtonError(code).substr(0, 7), "2022 : ");
    // A new code replaces the old one.
    Press(code, "ResendCode");
    // One message came from the registration and one from ResendCode. The refused attempt in
    // between sent none.
    EXPECT_EQ(server->Outbox().size(), 2u);
    Type(code, "VerificationCode", LastCode());
    Press(code, "VerifyButton");
    EXPECT_FALSE(code->Visible());
    // Without an intention, and with a guest signed in, a verified new account isn't signed in
    // straight away: the guest is asked first what to do with it.
    EXPECT_TRUE(ui->BindConfirmationDialog()->Visible());
}

TEST_F(EmailDialogsTest, AForgottenPasswordIsSetAgainWithTheCodeFromTheOutbox) {
    MakeEmailAccount("ann@example.com");
    ui->ShowEmailResetPassword(true);
    EmailResetPasswordDialogPresenter* request = ui->EmailResetPasswordDialog();
    Type(request, "EmailTF", "ann @example.com");
    Press(request, "ContinueButton");
    EmailConfirmResetPasswordDialogPresenter* confirm = ui->EmailConfirmResetPasswordDialog();
    ASSERT_TRUE(confirm->Visible());
    EXPECT_FALSE(request->Visible());
    // This counts the messages up to and including the reset code, so that code sits at index sent
    // - 1. With one message for the registration and one for the reset, sent is 2 and the code is
    // at index 1.
    const std::size_t sent = server->Outbox().size();

    // Some code has to be filled in for the button to work, so that the differing passwords are
    // what stops the form. Afterwards both password fields hold better1, which is the password set
    // in the end, and the code is cleared for the next check.
    Type(confirm, "VerificationCode", "123456");
    ExpectRepetitionMarkedUntilCorrected(confirm, "better2", "better1", [&] { Press(confirm, "ContinueButton"); });
    Type(confirm, "VerificationCode", "");

    // Without a code the button waits; a wrong code is refused by the server, under the field.
    EXPECT_FALSE(ButtonOf(confirm, "ContinueButton")->IsInteractable());
    Type(confirm, "VerificationCode", LastCode() == "000000" ? "111111" : "000000");
    Press(confirm, "ContinueButton");
    EXPECT_EQ(Error(confirm, "VerificationCode"), "The verification code is invalid");
    EXPECT_TRUE(ButtonOf(confirm, "ContinueButton")->GetEntity()->IsActiveSelf());

    Type(confirm, "VerificationCode", server->Outbox()[sent - 1].code);
    Press(confirm, "ContinueButton");
    EXPECT_FALSE(confirm->Visible()) << ButtonError(confirm) << Error(confirm, "VerificationCode");
    // The notice comes some time after the dialog has closed, so frames are stepped before its
    // text is read.
    Step(70);
    EXPECT_EQ(Notice(), "Your new password is saved. Log in with it from now on.");
    EXPECT_FALSE(Await(Accounts().LoginWithEmailAsync("ann@example.com", "better1"))->IsGuest());
}

TEST_F(EmailDialogsTest, ALinkNeedsASignedInAccountAndThePhoneCheckOfALinkLinks) {
    const AccountPtr ann = MakeEmailAccount("ann@example.com");
    // Two things make this a link: the intention set here and Ann being signed in. The same
    // dialogs without the intention would lead a guest to the binding, as in the registration
    // test.
    ui->Intention = AuthIntention::Link;
    ui->ShowEmailRegistration(true, true);
    EXPECT_FALSE(Query(ui->EmailRegisterDialog()->View(), "AdditionalFooterContent")->IsActiveSelf());

    // The phone code of a link: the address is then linked to Ann, not registered as an account of its own.
    const RegisterWithEmailSendPhoneNumberVerificationResponse phone =
        Await(Accounts().RegisterWithEmailSendPhoneNumberVerificationAsync("+62811000111"));
    // The phone code is requested from the service directly and its id handed to the dialog, so
    // the test joins the flow at the phone step. A missing id becomes an empty string and shows up
    // as an error in the dialog.
    ui->ShowPhoneVerification(phone.VerificationId.value_or(""), "+62811000111", "ann.work@example.com", "secret1", {});
    PhoneVerificationDialogPresenter* phoneCode = ui->PhoneVerificationDialog();
    Type(phoneCode, "VerificationCode", LastCode());
    Press(phoneCode, "VerifyButton");
    // Either outcome ends this wait, the dialog closing or an error on its button, so a refusal is
    // printed by the next check with its text.
    StepUntil([&] { return !phoneCode->Visible() || !ButtonError(phoneCode).empty(); });
    EXPECT_FALSE(phoneCode->Visible()) << ButtonError(phoneCode);
    EmailVerificationDialogPresenter* code = ui->EmailVerificationDialog();
    ASSERT_TRUE(code->Visible());
    // The accepted phone code makes the server send a second one, this time to the e-mail address.
    // From here on LastCode() is the e-mail code.
    EXPECT_EQ(server->Outbox().back().to, "ann.work@example.com");
    Type(code, "VerificationCode", LastCode());
    Press(code, "VerifyButton");
    EXPECT_FALSE(code->Visible());
    Step(70);
    EXPECT_EQ(Notice(), "Successfully linked email to " + ann->DisplayName());
    // The user id is the same as before, which a newly registered account couldn't have.
    EXPECT_EQ(Accounts().RecentAccount()->User->Id, ann->User->Id);

    // A guest has nothing to link to: refused without a request.
    Await(Accounts().LogoutAsync());
    const std::size_t sent = server->Outbox().size();
    // The id 1 and the code 123456 belong to no request. They don't need to, because the missing
    // account is noticed before the code is looked at.
    ui->ShowEmailVerification("x@example.com", "secret1", 1, {});
    Type(code, "VerificationCode", "123456");
    Press(code, "VerifyButton");
    EXPECT_EQ(ButtonError(code), "3003 : ErrorCode: Authentication, Message: \"Invalid AuthIntention Link\"");
    EXPECT_EQ(server->Outbox().size(), sent);
}

TEST_F(EmailDialogsTest, TypingRightAfterAFormOpensReachesItsFirstFieldAndOneEscapeLeavesIt) {
    // Each row opens one form and names the field that must have the focus by then. In the short
    // lambdas the comma operator shows the form first and then yields its presenter, so open()
    // returns a dialog that is already up.
    const struct {
        const char* form;
        std::function<PresenterBase*()> open;
        const char* field;
        const char* typed;
    } forms[] = {
        {"login", [&] { return ui->ShowEmailLogin(), ui->EmailLoginDialog(); }, "EmailTF", "ann@example.com"},
        {"registration", [&] { return ui->ShowEmailRegistration(true, false), ui->EmailRegisterDialog(); }, "EmailTF",
         "bo@example.com"},
        {"forgotten password", [&] { return ui->ShowEmailResetPassword(true), ui->EmailResetPasswordDialog(); },
         "EmailTF", "cy@example.com"},
        {"new password", [&] { return ui->ShowEmailConfirmResetPassword(1), ui->EmailConfirmResetPasswordDialog(); },
         "VerificationCode", "123456"},
        {"e-mail code",
         [&] { return ui->ShowEmailVerification("x@example.com", "secret1", 1, {}), ui->EmailVerificationDialog(); },
         "VerificationCode", "234567"},
        {"phone code",
         [&] {
             ui->ShowPhoneVerification("1", "+62811000111", "x@example.com", "secret1", {});
             return ui->PhoneVerificationDialog();
         },
         "VerificationCode", "345678"},
    };
    for (const auto& [form, open, field, typed] : forms) {
        SCOPED_TRACE(form);
        PresenterBase* dialog = open();
        ASSERT_TRUE(dialog->Visible());
        // The mouse passing over the form on the way leaves the field its focus.
        Service<Input>().Push(MouseMoveEvent{{320, 240}, {24, 9}});
        Step(1);
        TypeOnKeyboard(typed);
        EXPECT_EQ(FieldText(dialog, field), typed);
        // Backspace mends the last character, and one Escape ends the typing and leaves the form.
        PressKey(Key::Backspace);
        EXPECT_EQ(FieldText(dialog, field), std::string(typed).substr(0, std::string(typed).size() - 1));
        PressEscape();
        EXPECT_FALSE(dialog->Visible());
        // Leaving a form may bring up another one, which would take the keys meant for the next
        // row. Hiding the top dialog until none is left gives each form a clean start; the loop
        // ends only because a hidden dialog no longer counts as the top one.
        for (PresenterBase* top = PresenterBase::TopDialog(); top; top = PresenterBase::TopDialog()) {
            top->SetVisible(false);
        }
    }
}

TEST_F(EmailDialogsTest, EscapeLeadsOutOfTheLoginAsItsBackButtonDoes) {
    bool below = false;
    // This step stands for the screen under the login. It turning true shows that Escape took the
    // way back and didn't merely hide the form.
    ui->PushNavigation([&below] { below = true; });
    ui->ShowEmailLogin();
    ASSERT_TRUE(ui->EmailLoginDialog()->Visible());
    EXPECT_TRUE(PresenterBase::IsAnyDialogShown());
    // Its first field has the focus, ready to be typed into, and Escape is still the form's.
    EXPECT_TRUE(QueryComponent<TextFieldElement>(ui->EmailLoginDialog()->View(), "EmailTF")->Input()->HasFocus());
    Service<Input>().Push(KeyEvent{Key::Escape, true});
    Step(1);
    Service<Input>().Push(KeyEvent{Key::Escape, false});
    Step(1);
    EXPECT_FALSE(ui->EmailLoginDialog()->Visible());
    EXPECT_TRUE(below);
}

TEST_F(EmailDialogsTest, EachEscapeGoesBackOneStepFromTheNewPasswordToTheScreenBelowTheLogin) {
    MakeEmailAccount("ann@example.com");
    bool below = false;
    ui->PushNavigation([&below] { below = true; });
    ui->ShowEmailLogin();
    Press(ui->EmailLoginDialog(), "ForgotPassword");
    EmailResetPasswordDialogPresenter* request = ui->EmailResetPasswordDialog();
    ASSERT_TRUE(request->Visible());
    // The text is typed on the keyboard and not set directly, so the field is being edited when
    // the Escapes come later. Even then one press has to be enough for each form.
    TypeOnKeyboard("ann@example.com");
    Press(request, "ContinueButton");
    EmailConfirmResetPasswordDialogPresenter* confirm = ui->EmailConfirmResetPasswordDialog();
    ASSERT_TRUE(confirm->Visible());
    TypeOnKeyboard("123456");
    // The forms are listed in the reverse of the order in which they were opened. An Escape must
    // hide its own form and bring back the one before it, which the assertion at the start of the
    // next round checks. The last one, on the login, runs the step pushed at the beginning.
    const struct {
        const char* step;
        PresenterBase* shown;
    } steps[] = {{"new password", confirm}, {"forgotten password", request}, {"login", ui->EmailLoginDialog()}};
    for (const auto& [step, shown] : steps) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(shown->Visible());
        PressEscape();
        EXPECT_FALSE(shown->Visible());
    }
    EXPECT_TRUE(below);
}

TEST_F(EmailDialogsTest, TheWelcomeToastGreetsTheGuestAfterASecondForThreeAlsoInAPausedGame) {
    WelcomeNotificationPresenter* welcome = ui->WelcomeNotification();
    Entity* toast = Query(welcome->View(), "WelcomeNotification");
    // The greeting of the sign-in at the start goes by first.
    Step(300);
    ASSERT_TRUE(HasClass(toast, "welcome-hide"));
    // A scale of 0 is how a paused game looks to the clock, so the toast passes only if its timing
    // ignores the scale.
    Time().SetScale(0);
    welcome->OnAccountChanged(guest);
    // At sixty frames a second the toast is due after 60 frames and over after 240. The checks
    // fall on either side of both: 50 is too early and 62 is in view, then 237 is still in view
    // and 247 is past the end.
    Step(50);
    EXPECT_FALSE(HasClass(toast, "welcome-show"));
    Step(12);
    EXPECT_TRUE(HasClass(toast, "welcome-show"));
    EXPECT_EQ(QueryComponent<Label>(welcome->View(), "PlayerName")->Text(), guest->DisplayName());
    EXPECT_TRUE(HasClass(Query(welcome->View(), "PlayerAvatarImage"), "guest-player-avatar"));
    Step(175);
    EXPECT_TRUE(HasClass(toast, "welcome-show"));
    Step(10);
    EXPECT_TRUE(HasClass(toast, "welcome-hide"));
    // The scale goes back to 1 so that nothing after this point runs on a stopped clock.
    Time().SetScale(1);
    // Nothing for no account.
    welcome->OnAccountChanged(nullptr);
}

TEST_F(EmailDialogsTest, TheWelcomeToastLetsClicksAndTheFocusThroughToTheScreenUnderIt) {
    Entity* toast = Query(ui->WelcomeNotification()->View(), "WelcomeNotification");
    // A screen of the game whose one button lies under the whole toast.
    Spawn("{Canvas: {order: 100}, children: [{name: Under, Rectangle: {anchor: Fill}, Image: {}, Button: {}}]}");
    auto* under = FindEntity("Under")->Get<Button>();
    int clicks = 0;
    under->onClick.Add(under, [&clicks] { ++clicks; });
    // The greeting of the sign-in at the start is out.
    Step(80);
    ASSERT_TRUE(HasClass(toast, "welcome-show"));
    // The toast, its name and its picture are tried one by one, since any of them could catch the
    // pointer by itself. For each the element found at the point must be the button, and a click
    // sent there must arrive, which makes 3 clicks in the end.
    for (Entity* part : {toast, Query(toast, "PlayerName"), Query(toast, "PlayerAvatarImage")}) {
        const Vec2 point = ScreenPointOf(part).value();
        EXPECT_EQ(ElementAt(point), under->GetEntity()) << part->Name();
        PlayerDriver().ClickAt(point);
    }
    EXPECT_EQ(clicks, 3);
    // Being clickable isn't enough: the focus must also be able to get to the button while the
    // toast covers it.
    EXPECT_TRUE(IsReachable(under->GetEntity()));
}

} // namespace
} // namespace quellora::velkor
