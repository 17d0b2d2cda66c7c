/*
 * Drives the two code-entry dialogs, one for e-mail and one for phone, on top of a shared base
 * that finds the view's elements, wires them and swaps the busy look. Show stores what a later
 * request will need and only then prepares the view. Resend and Verify are coroutines that switch
 * to the busy look, await the authentication service and come back either to the normal look or to
 * an error on the verify button. The stored verification id links them: Resend replaces it and
 * Verify sends it with the typed code. A verified phone leads on to the e-mail step.
 */
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/net/velkor_exception.h"

namespace quellora::velkor {
namespace {

// The style class that Busy adds and removes. What it does to an element comes from the theme rule
// of the same name, not from this code.
constexpr const char* kHide = "hide";

} // namespace

// Fills the input and button wrappers from the current view, so it has to run before
// HideAllErrors, Busy or Fail touches them. Both Show methods keep that order.
void VerificationDialog::SetupView(const std::string& panelName) {
    Entity* view = View();
    panelVE = Query(view, panelName);
    // The kind narrows the search: an element named VerificationCode that is not a text field is
    // passed over.
    _inputVerificationCode = InputFieldVelkor(Query(view, "VerificationCode", "TextField"), this);
    _buttonVerify = ButtonVelkor(Query(view, "VerifyButton"));
    OnValueChange(_inputVerificationCode, this, [this] {
        _inputVerificationCode.AdjustLabel();
        // Typing clears every error; the button is not held back by an empty code.
        HideAllErrors();
    });
    _inputVerificationCode.SetFocus({}, {});
    WireClick(view, this, "ResendCode", [this] { OnResendButtonClick(); });
    WireClick(view, this, "BackButton", [this] { OnBackButtonClick(); });
    WireClick(view, this, "VerifyButton", [this] { OnVerifyButtonClick(); });
}

void VerificationDialog::HideAllErrors() {
    _inputVerificationCode.Reset();
    _buttonVerify.Clear();
}

// Swaps the dialog between its normal and its busy look. With "ResendingCode" and true,
// ResendCode, DialogContent and DialogHeader get the hide class while ResendingCode loses it;
// false reverses all four. The closing call must name the same label as the opening one, or the
// first label stays on screen. A name that the view lacks is harmless, since Query gives null and
// the class helpers ignore null.
void VerificationDialog::Busy(const std::string& busyLabel, bool busy) {
    Entity* view = View();
    _buttonVerify.ToggleLoading(busy);
    for (const char* name : {"ResendCode", "DialogContent", "DialogHeader"}) {
        if (busy) {
            AddClass(Query(view, name), kHide);
        } else {
            RemoveClass(Query(view, name), kHide);
        }
    }
    if (busy) {
        RemoveClass(Query(view, busyLabel), kHide);
    } else {
        AddClass(Query(view, busyLabel), kHide);
    }
}

// The qualified call binds to the base's version directly, without virtual dispatch.
void VerificationDialog::ShowView() { PresenterBase::ShowSilently(); }

// Common end of a failed request: the full text goes to the log, the player's text to the button,
// and the normal look returns so that another try is possible. busyLabel must be the one the
// request began with.
void VerificationDialog::Fail(std::exception_ptr failure, const VelkorLogger& log, const char* member,
                              const std::string& busyLabel) {
    log.Warning(FailureLogText(failure), member);
    _buttonVerify.Error(FailureText(failure));
    Busy(busyLabel, false);
}

void VerificationDialog::OnBackButtonClick() {
    SetVisible(false);
    Model->ShowEmailRegistration(false, false);
}

// The e-mail code.

void EmailVerificationDialogPresenter::Show(std::string email, std::string password, std::int32_t verificationId,
                                            std::map<std::string, std::string> extraData) {
    _log.Debug("EmailVerificationDialogPresenter.Show()", "Show");
    ShowView();
    // Address, password and extra data are kept because Resend repeats the whole registration or
    // link call with them, not just a request for a new code.
    _email = std::move(email);
    _password = std::move(password);
    _credVerifyId = verificationId;
    _extraData = std::move(extraData);
    SetupView("EmailVerificationDialog");
    HideAllErrors();
}

// self is held by value, so it lives in the coroutine frame across the await. It tests false once
// the dialog is gone, which is why it is checked again before any member is used after the await.
Task<void> EmailVerificationDialogPresenter::Resend(Ref<EmailVerificationDialogPresenter> self) {
    self->HideAllErrors();
    self->_log.Debug("clicking resend button", "OnResendButtonClick");
    self->Busy("ResendingCode", true);
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        const CredentialVerification verification = co_await RegisterOrLinkAsync(
            model->AuthService(), model->Intention, self->_email, self->_password, self->_extraData);
        if (!self) co_return;
        self->_log.Debug("RegisterWithPassword verification ID: " + std::to_string(verification.Id),
                         "OnResendButtonClick");
        // From here Verify sends the new id, so a code is checked against the latest request.
        self->_credVerifyId = verification.Id;
        self->Busy("ResendingCode", false);
    } catch (...) {
        failure = std::current_exception();
    }
    // Handles the failure after the try block, and only while the dialog still exists; otherwise
    // the error is dropped without a log entry.
    if (failure && self) self->Fail(failure, self->_log, "OnResendButtonClick", "ResendingCode");
}

// Finishes the e-mail step according to the controller's intention. The exceptions thrown inside
// the switch are caught by this same method, so a refused intention ends like a failed request:
// logged, shown on the button, normal look restored.
Task<void> EmailVerificationDialogPresenter::Verify(Ref<EmailVerificationDialogPresenter> self) {
    self->_log.Debug("clicking verify button", "OnVerifyButtonClick");
    self->Busy("VerifyingCode", true);
    // A copy, so that typing during the await cannot change the code being sent.
    const std::string code = self->_inputVerificationCode.text();
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        VelkorAuthenticationService& service = *model->AuthService();
        const AccountPtr recent = service.RecentAccount();
        switch (model->Intention) {
        // A registration begun without an intention, as the forced login of a guest begins it, is a switch to the
        // new account; refusing it would leave that login without an end.
        case AuthIntention::None:
        case AuthIntention::Switch:
            // A guest does not switch at once: the call yields a token, and the controller asks
            // for confirmation with it. With no recent account, or one that is not a guest, the
            // code is verified directly.
            if (recent && recent->IsGuest()) {
                const PlayerToken token = co_await service.BeginVerifyEmailRegistrationAsync(self->_credVerifyId, code);
                if (!self) co_return;
                model->ShowBindConfirmation(token);
            } else {
                co_await service.VerifyEmailRegistrationAsync(self->_credVerifyId, code);
            }
            break;
        case AuthIntention::Link:
            // Linking needs a full account to add the address to. This test also guarantees that
            // recent is not null when its DisplayName is read after the await.
            if (!recent || recent->IsGuest()) {
                throw VelkorException(VelkorErrorCode::Authentication,
                                      std::string("Invalid AuthIntention ") + ToString(AuthIntention::Link));
            }
            co_await service.VerifyEmailLinkingAsync(self->_credVerifyId, code);
            if (!self) co_return;
            model->ShowInfo("Successfully linked email to " + recent->DisplayName());
            break;
        default:
            throw VelkorException(VelkorErrorCode::Authentication,
                                  std::string("Invalid AuthIntention ") + ToString(model->Intention));
        }
        // Covers the branch above that awaits without a check of its own before it breaks out of
        // the switch.
        if (!self) co_return;
        self->SetVisible(false);
        self->_buttonVerify.Clear();
        // The hide classes stay on the elements while the dialog is hidden, so the normal look
        // must be restored here or the next Show would open in the busy state.
        self->Busy("VerifyingCode", false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) self->Fail(failure, self->_log, "OnVerifyButtonClick", "VerifyingCode");
}

REGISTER_COMPONENT(EmailVerificationDialogPresenter);

// The phone code.

void PhoneVerificationDialogPresenter::Show(std::string verificationId, std::string phoneNumber,
                                            std::string emailAddress, std::string password,
                                            std::map<std::string, std::string> regExtra) {
    _log.Debug("PhoneVerificationDialogPresenter.Show()", "Show");
    ShowView();
    _credVerifyId = std::move(verificationId);
    _phoneNumber = std::move(phoneNumber);
    _emailAddress = std::move(emailAddress);
    _password = std::move(password);
    _regExtra = std::move(regExtra);
    SetupView("PhoneVerificationDialog");
    HideAllErrors();
}

Task<void> PhoneVerificationDialogPresenter::Resend(Ref<PhoneVerificationDialogPresenter> self) {
    self->HideAllErrors();
    self->_log.Debug("clicking resend button", "OnResendButtonClick");
    self->Busy("ResendingCode", true);
    std::exception_ptr failure;
    try {
        const RegisterWithEmailSendPhoneNumberVerificationResponse response =
            co_await self->Model->AuthService()->RegisterWithEmailSendPhoneNumberVerificationAsync(self->_phoneNumber);
        if (!self) co_return;
        self->_credVerifyId = response.VerificationId.value_or("");
        self->_log.Debug("Resent verification code with ID: " + self->_credVerifyId, "OnResendButtonClick");
        self->Busy("ResendingCode", false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) self->Fail(failure, self->_log, "OnResendButtonClick", "ResendingCode");
}

// Runs two requests in a row: the phone code is checked first, and only if that succeeds is the
// e-mail address registered or linked. The second request's id goes to the e-mail dialog, while
// _credVerifyId remains the phone's.
Task<void> PhoneVerificationDialogPresenter::Verify(Ref<PhoneVerificationDialogPresenter> self) {
    self->_log.Debug("clicking verify button", "OnVerifyButtonClick");
    self->Busy("VerifyingCode", true);
    const std::string code = self->_inputVerificationCode.text();
    self->_log.Debug("Verifying phone number with ID: " + self->_credVerifyId, "OnVerifyButtonClick");
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        VelkorAuthenticationService& service = *model->AuthService();
        co_await service.RegisterWithEmailVerifyPhoneNumberAsync(self->_credVerifyId, code);
        if (!self) co_return;
        self->_log.Debug("Verified phone number with ID: " + self->_credVerifyId, "OnVerifyButtonClick");
        self->_buttonVerify.Clear();
        self->Busy("VerifyingCode", false);
        // A link adds the address to the signed-in account; registering it would make a second account.
        const CredentialVerification verification =
            model->Intention == AuthIntention::Link
                ? co_await service.LinkWithEmailAsync(self->_emailAddress, self->_password)
                : co_await service.RegisterWithEmailAsync(self->_emailAddress, self->_password, self->_regExtra);
        if (!self) co_return;
        // Password and extra data travel along because the e-mail dialog needs them to resend its
        // code.
        model->ShowEmailVerification(self->_emailAddress, self->_password, verification.Id, self->_regExtra);
        self->SetVisible(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    // An exception_ptr cannot be read directly, so it is rethrown to reach what(). Anything not
    // derived from std::exception skips the log line but still reaches the button below.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        self->_log.Debug(std::string("Error: ") + error.what(), "OnVerifyButtonClick");
    } catch (...) {
    }
    self->_buttonVerify.Error(FailureText(failure));
    self->_buttonVerify.ToggleLoading(false);
    self->Busy("VerifyingCode", false);
}

REGISTER_COMPONENT(PhoneVerificationDialogPresenter);

} // namespace quellora::velkor
