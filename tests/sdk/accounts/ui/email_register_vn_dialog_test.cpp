#include "account_dialogs_fixture.h"
#include "sdk/accounts/ui/date_picker_dialog.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/email_register_vn_dialog.h"
#include "sdk/accounts/ui/notices.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/widgets.h"

#include <ctime>

namespace quellora::velkor {
namespace {

/// The identity registration, with the remote flags that shape it handed out by the local server.
class EmailRegisterVNDialogTest : public AccountDialogsFixture {
protected:
    AuthUIController& StartWith(std::initializer_list<const char*> flags) {
        server->Stop();
        for (const char* flag : flags) options.featureFlags[flag] = "true";
        server = std::make_unique<publisher::PublisherServer>(options);
        EXPECT_TRUE(server->Start());
        VelkorHosts::PointAllAt(server->Origin());
        AuthUIController& ui = Start();
        ui.ShowEmailRegistration(true, false);
        return ui;
    }
    static std::string Translated(const char* key) {
        return Velkor::Auth().UIModel()->Locale()->GetTranslation(std::string(key));
    }
    std::string Notice() {
        StepUntil([] { return !Message().empty(); }, 2);
        return Message();
    }
    static std::string Message() {
        return QueryComponent<Label>(Velkor::Instance().UI().Notification()->View(), "MessageName")->Text();
    }
    void FillPageOne(PresenterBase* wizard, const std::string& email) {
        Type(wizard, "EmailTF", email);
        Type(wizard, "PasswordTF", "secret1");
        Type(wizard, "RePasswordTF", "secret1");
        Click(wizard, "WizardNextTo2Button");
    }
};

TEST_F(EmailRegisterVNDialogTest, TypingRightAfterTheFirstPageOpensReachesItsFirstFieldAndOneEscapeLeavesIt) {
    AuthUIController& ui = StartWith({"vnLegalPurposeEnabled"});
    EmailRegisterVNDialogPresenter* wizard = ui.EmailRegisterVNDialog();
    ASSERT_TRUE(wizard->Visible());
    TypeOnKeyboard("vi@example.com");
    EXPECT_EQ(FieldText(wizard, "EmailTF"), "vi@example.com");
    PressKey(Key::Backspace);
    EXPECT_EQ(FieldText(wizard, "EmailTF"), "vi@example.co");
    // One Escape ends the typing and leaves the page, for the e-mail login while the identity is required.
    PressEscape();
    EXPECT_FALSE(wizard->Visible());
    EXPECT_TRUE(ui.EmailLoginDialog()->Visible());
}

TEST_F(EmailRegisterVNDialogTest, TwoPagesRefuseASeventeenYearOldAndRegisterWithTheIdentityAsExtras) {
    AuthUIController& ui = StartWith({"vnLegalPurposeEnabled"});
    EmailRegisterVNDialogPresenter* wizard = ui.EmailRegisterVNDialog();
    ASSERT_TRUE(wizard->Visible());
    EXPECT_FALSE(ui.EmailRegisterDialog()->Visible());
    EXPECT_EQ(wizard->Page(), 1);
    // Back on page 1 leads to the e-mail login while the identity is required, also by Escape while its first field
    // has the focus.
    EXPECT_TRUE(QueryComponent<TextFieldElement>(wizard->View(), "EmailTF")->Input()->HasFocus());
    PressEscape();
    EXPECT_FALSE(wizard->Visible());
    EXPECT_TRUE(ui.EmailLoginDialog()->Visible());
    ui.EmailLoginDialog()->SetVisible(false);
    ui.ShowEmailRegistration(true, false);
    ASSERT_TRUE(wizard->Visible());

    // A wrong address stays on page 1 with its message as the notice.
    Type(wizard, "EmailTF", "not an address");
    Type(wizard, "PasswordTF", "secret1");
    Type(wizard, "RePasswordTF", "secret1");
    Click(wizard, "WizardNextTo2Button");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_FALSE(Error(wizard, "EmailTF").empty());
    EXPECT_EQ(Notice(), Error(wizard, "EmailTF"));
    Type(wizard, "EmailTF", "vi@example.com");
    ExpectRepetitionMarkedUntilCorrected(wizard, "secret2", "secret1", [&] { Click(wizard, "WizardNextTo2Button"); });
    FillPageOne(wizard, " vi @example.com");
    ASSERT_EQ(wizard->Page(), 2);

    // The date dialog opens at 1 January 2000; a date seventeen years back is refused, and nothing is sent.
    Type(wizard, "PhoneNumberTF", "090 123 4567");
    Click(wizard, "BirthdateContainer");
    DatePickerDialogPresenter* dates = DatePickerDialogPresenter::Current();
    ASSERT_TRUE(dates && dates->Visible());
    EXPECT_EQ(dates->Date(), (CalendarDate{2000, 1, 1}));
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    dates->Step(2, today.tm_year + 1900 - 17 - 2000);
    dates->Step(1, today.tm_mon);
    dates->Step(0, today.tm_mday - 1);
    Click(dates, "DoneButton");
    EXPECT_TRUE(EmailRegisterVNDialogPresenter::IsUnderage(
        QueryComponent<TextFieldElement>(wizard->View(), "BirthdateTF")->Value(), now));
    const int registrations = server->Requests("auth/email/register");
    Click(wizard, "WizardNextTo3Button");
    Step(2);
    EXPECT_EQ(Error(wizard, "BirthdateTF"), Translated("EmailRegisterVNDialogPresenter.ErrUnderage.Label.text"));
    // The empty full name has its message too; the notice is the first one found.
    EXPECT_EQ(Error(wizard, "FullNameTF"), Translated("EmailRegisterVNDialogPresenter.ErrFullnameEmpty.Label.text"));
    EXPECT_TRUE(wizard->Visible());
    EXPECT_EQ(server->Requests("auth/email/register"), registrations);

    Type(wizard, "FullNameTF", "Nguyen Thi Vi");
    Type(wizard, "BirthdateTF", "05/03/1990");
    const std::map<std::string, std::string> extras = wizard->RegistrationExtras();
    EXPECT_EQ(extras.size(), 3u);
    EXPECT_EQ(extras.at("fullname"), "Nguyen Thi Vi");
    EXPECT_EQ(extras.at("phone_number"), "090 123 4567");
    Click(wizard, "WizardNextTo3Button");
    ASSERT_TRUE(StepUntil([&] { return ui.EmailVerificationDialog()->Visible(); }));
    EXPECT_FALSE(wizard->Visible());
    EXPECT_EQ(server->Outbox().back().to, "vi@example.com");
    // The log names the extras' keys, never what the player typed.
    const std::string log = SdkLog();
    EXPECT_NE(log.find("Final Register extra (VN): "), std::string::npos);
    EXPECT_EQ(log.find("Nguyen Thi Vi"), std::string::npos);
    EXPECT_EQ(log.find("090 123 4567"), std::string::npos);
    // The form is cleared for the next player.
    EXPECT_EQ(QueryComponent<TextFieldElement>(wizard->View(), "FullNameTF")->Value(), "");
}

TEST_F(EmailRegisterVNDialogTest, TheFullIdentityAsksForTheCardAndSendsTheCodeToThePhoneBeforeRegistering) {
    AuthUIController& ui = StartWith(
        {"vnLegalPurposeEnabled", "vnLegalPurposeFullKYCEnabled", "vnLegalPurposePhoneNumberVerificationEnabled"});
    EmailRegisterVNDialogPresenter* wizard = ui.EmailRegisterVNDialog();
    FillPageOne(wizard, "an@example.com");
    Type(wizard, "FullNameTF", "Tran An");
    Type(wizard, "PhoneNumberTF", "091 555 0000");
    Type(wizard, "BirthdateTF", "01/02/1991");
    Click(wizard, "WizardNextTo3Button");
    ASSERT_EQ(wizard->Page(), 3);
    Type(wizard, "CountryTF", "Vietnam");
    Type(wizard, "IDCardTF", "0123456789");
    Click(wizard, "WizardNextTo4Button");
    ASSERT_EQ(wizard->Page(), 4);
    Type(wizard, "PlaceOfIssueTF", "Ha Noi");
    Type(wizard, "AddressTF", "1 Trang Tien");
    Button* submit = QueryComponent<Button>(wizard->View(), "WizardContinueButton");
    // Every one of the eleven fields must hold text first.
    EXPECT_FALSE(submit->IsInteractable());
    Type(wizard, "DateOfIssueTF", "2016-01-01");
    EXPECT_TRUE(submit->IsInteractable());

    // The gender is still the dropdown's label, and the date of issue is not of the form.
    submit->Click();
    Step(2);
    // The gender's page is out of view: the notice tells it, as the first failure found.
    EXPECT_EQ(Notice(), Translated("EmailRegisterVNDialogPresenter.ErrGenderEmpty.Label.text"));
    EXPECT_EQ(Error(wizard, "DateOfIssueTF"),
              Translated("EmailRegisterVNDialogPresenter.ErrInvalidDateFormat.Label.text"));
    EXPECT_EQ(server->Requests("auth/email/register-phone-number"), 0);

    QueryComponent<DropdownFieldElement>(wizard->View(), "GenderTF")->SetValue(Translated("Select.Gender.Female"));
    Type(wizard, "DateOfIssueTF", "01/01/2016");
    EXPECT_EQ(wizard->RegistrationExtras().size(), 8u);
    submit->Click();
    ASSERT_TRUE(StepUntil([&] { return ui.PhoneVerificationDialog()->Visible(); }));
    EXPECT_FALSE(wizard->Visible());
    EXPECT_EQ(server->Requests("auth/email/register-phone-number"), 1);
    EXPECT_EQ(server->Requests("auth/email/register"), 0);
}

} // namespace
} // namespace quellora::velkor
