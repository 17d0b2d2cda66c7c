#pragma once

#include "sdk/accounts/account_container.h"
#include "sdk/accounts/account_records.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/widgets.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quellora {
class Button;
} // namespace quellora

namespace quellora::velkor {

class IEventSender;
struct GlobalConfig;

/// What an account dialog shows of a failure on its button: an SDK error's code in digits, " : " and its whole message
/// ("3001 : ErrorCode: Networking, Message: "..."""), or the failure's own text.
std::string FailureText(std::exception_ptr failure);
/// The failure's message for a notice, as it stands: an SDK error's reads "ErrorCode: <name>, Message: "..."".
std::string FailureMessage(std::exception_ptr failure);
/// The failure's message, a line break and what is known of where it came from, for the warning lines.
std::string FailureLogText(std::exception_ptr failure);

class VelkorAuthenticationService;
enum class AuthIntention : std::int32_t;

/// The request that an e-mail registration sends for the flow's intention: a registration for none or a switch, a
/// link for a link; any other intention fails with 3003 "Invalid AuthIntention <name>".
Task<CredentialVerification> RegisterOrLinkAsync(VelkorAuthenticationService* service, AuthIntention intention,
                                                 std::string email, std::string password,
                                                 std::map<std::string, std::string> regExtra);

// What the e-mail dialogs do with their elements.
std::string WithoutSpaces(std::string text);
/// The co-publisher's logo in the view's logo box, or the box hidden when there is no co-publisher.
void ApplyCoPublisherLogo(Entity* view, const GlobalConfig* config);
/// The view's button of that name with its click; wiring it again replaces the click of the same owner.
Button* WireClick(Entity* view, const Object* owner, const std::string& name, std::function<void()> onClick);
/// The field's value changes reach the handler once, however often the dialog is set up.
void OnValueChange(InputFieldVelkor& input, const Object* owner, std::function<void()> handler);
void MaskPassword(InputFieldVelkor& input);
/// Flips the field between masked and shown, and marks its show button while the password shows.
void ToggleMasking(InputFieldVelkor& input, Button* showButton);

/// What the e-mail dialogs share: the address and the password with its show button, and Escape as their back
/// button.
class EmailFormDialog : public AccountDialog {
protected:
    void Leave() override { OnBackButtonClick(); }
    virtual void OnBackButtonClick() = 0;

    /// The field changed: its label, and the submit button enabled while every field holds text.
    virtual void OnValueChanged(InputFieldVelkor& input) = 0;

    VelkorLogger _log{""};
    InputFieldVelkor _inputEmail;
    InputFieldVelkor _inputPassword;
    Ref<Button> _showPasswordButton;
    std::vector<TextFieldElement*> _textFields;
    ButtonVelkor _submitButton;
};

/// Logs in with an e-mail address and a password. On a guest device it asks for the account's token instead and hands
/// it to the binding dialogs.
class EmailLoginDialogPresenter final : public EmailFormDialog {
public:
    void Show(std::function<void(AccountPtr)> onLoginSuccess);
    void SetBehaviourWhitelabel(const GlobalConfig* config) { _config = config; }
    void Setup();
    void HideAllErrors();

private:
    void OnCreate() override;
    void OnValueChanged(InputFieldVelkor& input) override;
    void OnToggleShowPassword();
    void OnForgotPasswordButtonClick();
    void OnRegisterButtonClick();
    void OnBackButtonClick() override;
    static Task<void> OnContinueButtonClick(Ref<EmailLoginDialogPresenter> self);

    std::function<void(AccountPtr)> _onLoginSuccess;
    const GlobalConfig* _config = nullptr;
};

/// Registers an e-mail address and a password, or links them to the signed-in account, and hands the verification
/// to the e-mail code dialog.
class EmailRegisterDialogPresenter final : public EmailFormDialog {
public:
    void Show(bool clearForm, bool isRegisterOnly);
    void SetBehaviourWhitelabel(const GlobalConfig* config);
    void SetupInputFields(bool clearForm);
    void HideAllErrors();
    bool validateForm();

private:
    void OnCreate() override;
    void OnValueChanged(InputFieldVelkor& input) override;
    void OnToggleShowPassword();
    void OnToggleShowRePassword();
    void OnLoginLinkClick();
    void OnBackButtonClick() override;
    static Task<void> OnContinueButtonClick(Ref<EmailRegisterDialogPresenter> self);

    InputFieldVelkor _inputRepassword;
    std::vector<TextFieldElement*> textFields;
    Ref<Button> _showRePasswordButton;
    ButtonVelkor _continueButton;
    const GlobalConfig* _config = nullptr;
};

/// The first step of a forgotten password: the address that the code goes to.
class EmailResetPasswordDialogPresenter final : public EmailFormDialog {
public:
    void Show(bool clearForm);
    void Setup();
    void HideAllErrors();

    IEventSender* EventSender = nullptr;

private:
    void OnCreate() override;
    void OnValueChanged(InputFieldVelkor& input) override;
    void OnBackButtonClick() override;
    static Task<void> OnContinueButtonClick(Ref<EmailResetPasswordDialogPresenter> self);
};

/// The second step of a forgotten password: the code and the new password, twice.
class EmailConfirmResetPasswordDialogPresenter final : public EmailFormDialog {
public:
    void Show(std::int32_t credVerifyId);
    void Setup();
    void HideAllErrors();

    IEventSender* EventSender = nullptr;

private:
    void OnCreate() override;
    void OnValueChanged(InputFieldVelkor& input) override;
    void OnToggleShowPassword();
    void OnToggleShowRePassword();
    void OnBackButtonClick() override;
    static Task<void> OnContinueButtonClick(Ref<EmailConfirmResetPasswordDialogPresenter> self);

    std::int32_t _credVerifyId = 0;
    InputFieldVelkor _inputVerificationCode;
    InputFieldVelkor _inputRePassword;
    Ref<Button> _showRePasswordButton;
};

/// What the two code dialogs share: the code field, the verify button and the busy state of a request.
class VerificationDialog : public AccountDialog {
protected:
    void SetupView(const std::string& panelName);
    void HideAllErrors();
    /// The verify button loading, the busy line shown and the rest of the dialog hidden; or all of that undone.
    void Busy(const std::string& busyLabel, bool busy);
    /// Makes the view visible directly, without the "showing" line, and takes the keys.
    void ShowView();
    void OnBackButtonClick();
    void Leave() override { OnBackButtonClick(); }
    /// A failed request: logged as a warning, shown on the verify button, and the busy state ended.
    void Fail(std::exception_ptr failure, const VelkorLogger& log, const char* member, const std::string& busyLabel);

    InputFieldVelkor _inputVerificationCode;
    ButtonVelkor _buttonVerify;
    VelkorLogger _log{""};
    /// The password of the registration that the code finishes.
    std::string _password;

private:
    virtual void OnResendButtonClick() = 0;
    virtual void OnVerifyButtonClick() = 0;
};

/// A code dialog of its own kind: its panel, and its requests, which run on the dialog and end with it.
template <class Self>
class VerificationDialogOf : public VerificationDialog {
protected:
    void OnCreate() override {
        SetupView(Self::kPanelName);
        HideAllErrors();
    }
    void OnResendButtonClick() override { velkor::Detach(Self::Resend(Ref<Self>(static_cast<Self*>(this)))); }
    void OnVerifyButtonClick() override { velkor::Detach(Self::Verify(Ref<Self>(static_cast<Self*>(this)))); }
};

/// The code sent by e-mail, which finishes a registration (or hands it to the binding of a guest) or a link.
class EmailVerificationDialogPresenter final : public VerificationDialogOf<EmailVerificationDialogPresenter> {
public:
    static constexpr const char* kPanelName = "EmailVerificationDialog";
    void Show(std::string email, std::string password, std::int32_t verificationId,
              std::map<std::string, std::string> extraData);

private:
    friend class VerificationDialogOf<EmailVerificationDialogPresenter>;
    static Task<void> Resend(Ref<EmailVerificationDialogPresenter> self);
    static Task<void> Verify(Ref<EmailVerificationDialogPresenter> self);

    std::string _email;
    std::int32_t _credVerifyId = 0;
    std::map<std::string, std::string> _extraData;
};

/// The code sent to the player's phone during the identity registration; it then registers the e-mail address.
class PhoneVerificationDialogPresenter final : public VerificationDialogOf<PhoneVerificationDialogPresenter> {
public:
    static constexpr const char* kPanelName = "PhoneVerificationDialog";
    void Show(std::string verificationId, std::string phoneNumber, std::string emailAddress, std::string password,
              std::map<std::string, std::string> regExtra);

private:
    friend class VerificationDialogOf<PhoneVerificationDialogPresenter>;
    static Task<void> Resend(Ref<PhoneVerificationDialogPresenter> self);
    static Task<void> Verify(Ref<PhoneVerificationDialogPresenter> self);

    std::string _credVerifyId;
    std::string _phoneNumber;
    std::string _emailAddress;
    std::map<std::string, std::string> _regExtra;
};

} // namespace quellora::velkor
