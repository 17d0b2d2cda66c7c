/*
 * Runs the two forms of a password reset: the first asks the authentication service for a
 * verification, the second sends the code and the new password. The id in the service's first
 * answer is handed to the model for the second form, which sends it back along with the code. Both
 * forms rebuild their field wrappers in Setup, at creation and again at each Show. Their submit
 * handlers are detached coroutines that check the input, wait for the service, and test that the
 * form still exists before they touch it again.
 */
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor_locale.h"

namespace quellora::velkor {
namespace {

constexpr const char* kPasswordShown = "btn-password-hide";

// Reporting is optional: without a sender the event is dropped and the dialog carries on.
void Send(IEventSender* sender, const char* name) {
    if (sender) sender->Send(name);
}

} // namespace

// The request.

void EmailResetPasswordDialogPresenter::OnCreate() { Setup(); }

void EmailResetPasswordDialogPresenter::Show(bool clearForm) {
    SetVisible(true);
    Setup();
    // Comes after Setup, which replaces _inputEmail, so the call reaches the wrapper now in use.
    if (clearForm) _inputEmail.Clear();
    Send(EventSender, "forgot_password_opened");
}

// Runs at creation and at each Show on the same view, so whatever is added here must bear being
// repeated.
void EmailResetPasswordDialogPresenter::Setup() {
    Entity* view = View();
    panelVE = Query(view, "Panel");
    // Made anew at each show, so the field starts empty.
    _inputEmail = InputFieldVelkor(Query(view, "EmailTF", "TextField"), this);
    _submitButton = ButtonVelkor(Query(view, "ContinueButton"));
    // The lambda reads the member when the event fires, so it works on the wrapper that
    // _inputEmail holds by then.
    OnValueChange(_inputEmail, this, [this] { OnValueChanged(_inputEmail); });
    _inputEmail.SetFocus({}, {});
    // Has to follow the making of _inputEmail, as the list holds that wrapper's text field. The
    // button's state is then worked out once here, before the first edit.
    _textFields = {_inputEmail.textField()};
    UIUtility::UpdateButtonState(_textFields, _submitButton.button());
    WireClick(view, this, "ContinueButton", [this] { velkor::Detach(OnContinueButtonClick(this)); });
    WireClick(view, this, "BackButton", [this] { OnBackButtonClick(); });
}

void EmailResetPasswordDialogPresenter::HideAllErrors() {
    _inputEmail.Reset();
    _submitButton.Clear();
}

void EmailResetPasswordDialogPresenter::OnValueChanged(InputFieldVelkor& input) {
    input.AdjustLabel();
    UIUtility::UpdateButtonState(_textFields, _submitButton.button());
}

void EmailResetPasswordDialogPresenter::OnBackButtonClick() {
    _log.Debug("clicking back button", "OnBackButtonClick");
    SetVisible(false);
    // The login pushed its own way back when it opened this form: taking it leads there and leaves no second step
    // back to the same login.
    Model->NavigateBack();
}

// Works through `self`, not `this`: the form can be destroyed while the request is pending, and
// the Ref then tests as null. Nothing awaits this task, so a failed request has to be caught and
// shown here.
Task<void> EmailResetPasswordDialogPresenter::OnContinueButtonClick(Ref<EmailResetPasswordDialogPresenter> self) {
    self->_log.Debug("clicking continue button", "OnContinueButtonClick");
    self->HideAllErrors();
    self->_submitButton.ToggleLoading(true);
    std::string email = self->_inputEmail.text();
    // Removes spaces anywhere in the copy, not just at the ends: " ann @mail" becomes "ann@mail".
    // The text in the field is left as typed.
    std::erase(email, ' ');
    if (const std::string message = Utility::ValidateEmail(email); !message.empty()) {
        // The form stays open on this path, so the loading state has to end here for the player to
        // try again.
        self->_submitButton.ToggleLoading(false);
        self->_inputEmail.Error(message);
        co_return;
    }
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        const CredentialVerification verification = co_await model->AuthService()->RequestResetPasswordAsync(email);
        // The wait may have outlived the form; from here on its members are used, so this check
        // must stay directly after the co_await.
        if (!self) co_return;
        Send(self->EventSender, "forgot_password_success");
        model->ShowEmailConfirmResetPassword(verification.Id);
        self->SetVisible(false);
        self->_inputEmail.Clear();
        self->_submitButton.Clear();
    } catch (...) {
        // Catches what the steps after the request throw as well, not just the request's own
        // failure. It is kept and dealt with below, once `self` has been tested.
        failure = std::current_exception();
    }
    // A throw skips the check after the co_await, so `self` is tested again before the error is
    // shown.
    if (!failure || !self) co_return;
    self->_log.Warning(FailureLogText(failure), "OnContinueButtonClick");
    self->_submitButton.Error(FailureText(failure));
    self->_submitButton.ToggleLoading(false);
}

REGISTER_COMPONENT(EmailResetPasswordDialogPresenter);

// The confirmation.

void EmailConfirmResetPasswordDialogPresenter::OnCreate() { Setup(); }

// Each call replaces the kept id, so a code entered after a second request goes out with the id of
// that second request.
void EmailConfirmResetPasswordDialogPresenter::Show(std::int32_t credVerifyId) {
    SetVisible(true);
    _credVerifyId = credVerifyId;
    Setup();
    Send(EventSender, "reset_password_opened");
}

void EmailConfirmResetPasswordDialogPresenter::Setup() {
    Entity* view = View();
    panelVE = Query(view, "Panel");
    _inputVerificationCode = InputFieldVelkor(Query(view, "VerificationCode", "TextField"), this);
    _inputPassword = InputFieldVelkor(Query(view, "PasswordTF", "TextField"), this);
    _inputRePassword = InputFieldVelkor(Query(view, "RePasswordTF", "TextField"), this);
    _submitButton = ButtonVelkor(Query(view, "ContinueButton"));
    _showPasswordButton = QueryComponent<Button>(view, "ShowPasswordButton");
    _showRePasswordButton = QueryComponent<Button>(view, "ShowRePasswordButton");
    // Both passwords start masked at each showing, even if the player had revealed them the last
    // time.
    MaskPassword(_inputPassword);
    MaskPassword(_inputRePassword);
    OnValueChange(_inputVerificationCode, this, [this] { OnValueChanged(_inputVerificationCode); });
    OnValueChange(_inputPassword, this, [this] { OnValueChanged(_inputPassword); });
    OnValueChange(_inputRePassword, this, [this] { OnValueChanged(_inputRePassword); });
    _inputVerificationCode.SetFocus({}, {});
    _inputPassword.SetFocus({}, {});
    _inputRePassword.SetFocus({}, {});
    WireClick(view, this, "ShowPasswordButton", [this] { OnToggleShowPassword(); });
    WireClick(view, this, "ShowRePasswordButton", [this] { OnToggleShowRePassword(); });
    // Keeps the buttons in step with the masking above; a class left over from an earlier showing
    // would mark a masked password as shown.
    if (_showPasswordButton) RemoveClass(_showPasswordButton->GetEntity(), kPasswordShown);
    if (_showRePasswordButton) RemoveClass(_showRePasswordButton->GetEntity(), kPasswordShown);
    _textFields = {_inputVerificationCode.textField(), _inputPassword.textField(), _inputRePassword.textField()};
    UIUtility::UpdateButtonState(_textFields, _submitButton.button());
    WireClick(view, this, "ContinueButton", [this] { velkor::Detach(OnContinueButtonClick(this)); });
    WireClick(view, this, "BackButton", [this] { OnBackButtonClick(); });
}

void EmailConfirmResetPasswordDialogPresenter::HideAllErrors() {
    _inputVerificationCode.Reset();
    _inputPassword.Reset();
    _inputRePassword.Reset();
    _submitButton.Clear();
}

// Both password fields are handed over whichever field was edited, since a change to either can
// make the pair match.
void EmailConfirmResetPasswordDialogPresenter::OnValueChanged(InputFieldVelkor& input) {
    input.AdjustLabel();
    UIUtility::ClearMatchedRepetition(_inputPassword, _inputRePassword);
    UIUtility::UpdateButtonState(_textFields, _submitButton.button());
}

void EmailConfirmResetPasswordDialogPresenter::OnToggleShowPassword() {
    ToggleMasking(_inputPassword, _showPasswordButton.Get());
}

void EmailConfirmResetPasswordDialogPresenter::OnToggleShowRePassword() {
    ToggleMasking(_inputRePassword, _showRePasswordButton.Get());
}

// Opens the request form by name instead of taking the model's NavigateBack as that form does, so
// the player can ask for another code.
void EmailConfirmResetPasswordDialogPresenter::OnBackButtonClick() {
    _log.Debug("clicking back button", "OnBackButtonClick");
    SetVisible(false);
    Model->ShowEmailResetPassword(false);
}

// Checks the code, then the password, then its repetition, and stops at the first that fails. With
// an empty code and a bad password, the player sees just the error at the code. As in the request
// form, `self` stands in for `this` across the wait.
Task<void>
EmailConfirmResetPasswordDialogPresenter::OnContinueButtonClick(Ref<EmailConfirmResetPasswordDialogPresenter> self) {
    self->_log.Debug("clicking continue button", "OnContinueButtonClick");
    self->HideAllErrors();
    self->_submitButton.ToggleLoading(true);
    // The id and texts are copied before the wait, so what was checked is what is sent, even if
    // the fields change meanwhile. Unlike the address, the code and passwords keep their spaces.
    const std::int32_t id = self->_credVerifyId;
    const std::string code = self->_inputVerificationCode.text();
    const std::string password = self->_inputPassword.text();
    const std::string repeated = self->_inputRePassword.text();
    if (code.empty()) {
        self->_submitButton.ToggleLoading(false);
        self->_inputVerificationCode.Error("Verification code should not be empty");
        co_return;
    }
    if (const std::string message = Utility::ValidatePassword(password); !message.empty()) {
        self->_submitButton.ToggleLoading(false);
        self->_inputPassword.Error(message);
        co_return;
    }
    if (const std::string message = Utility::ValidateReenterPassword(password, repeated); !message.empty()) {
        self->_submitButton.ToggleLoading(false);
        self->_inputRePassword.Error(message);
        co_return;
    }
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        co_await model->AuthService()->ConfirmResetPasswordAsync(id, code, password);
        if (!self) co_return;
        Send(self->EventSender, "reset_password_success");
        self->SetVisible(false);
        self->_submitButton.Clear();
        // The text is looked up under the type's name, as in
        // "EmailConfirmResetPasswordDialogPresenter.SuccessNotification". Without a locale the key
        // itself is shown.
        const std::string key = std::string(self->TypeName()) + ".SuccessNotification";
        model->ShowInfo(self->Locale() ? self->Locale()->GetTranslation(key) : key);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    self->_log.Warning(FailureLogText(failure), "OnContinueButtonClick");
    bool wrongCode = false;
    // The type behind an exception_ptr can be told only by throwing it again. Error 2022 puts the
    // message at the code field; other codes and other exception types leave wrongCode false, and
    // their text goes to the submit button.
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        wrongCode = error.ErrorCode == 2022;
    } catch (...) {
    }
    if (wrongCode) {
        self->_inputVerificationCode.Error("The verification code is invalid");
    } else {
        self->_submitButton.Error(FailureText(failure));
    }
    self->_submitButton.ToggleLoading(false);
}

REGISTER_COMPONENT(EmailConfirmResetPasswordDialogPresenter);

} // namespace quellora::velkor
