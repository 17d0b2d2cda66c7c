/*
 * Runs the e-mail login and registration dialogs and defines form helpers that the VN registration
 * dialog uses too. Showing a dialog wraps the view's fields and buttons afresh and attaches its
 * handlers again, so the setup code has to stand being repeated. The continue button starts a
 * detached coroutine that checks the input, calls the authentication service and passes the result
 * to the controller in Model, which opens whatever comes next. The coroutine holds a Ref to its
 * dialog and tests it after the service call, since the dialog may be gone by then. Failures are
 * kept as exception pointers and become text through the Failure helpers.
 */
#include "engine/base/json.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/json_reader.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

constexpr const char* kHide = "hide";
constexpr const char* kPasswordShown = "btn-password-hide";

// A missing config or a config without its Velkor part counts as a flag that is off.
bool FlagOn(const GlobalConfig* config, const std::string& name) {
    return config && config->Velkor && config->Velkor->IsFlagOn(name);
}

} // namespace

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Sets one of two states on every call, logo or no logo, so a view that is shown again after its
// config changed does not keep the earlier one. A missing co-publisher, a missing name and an
// empty name all hide the logo.
void ApplyCoPublisherLogo(Entity* view, const GlobalConfig* config) {
    Entity* logo = Query(view, "VelkorLogoWithText");
    if (!logo) return;
    const std::optional<std::string> company =
        config && config->CoPublisher ? config->CoPublisher->CompanyName : std::nullopt;
    if (company && !company->empty()) {
        if (Image* image = logo->GetOrAdd<Image>()) {
            image->SetSprite(Sprite("sdk/" + Utility::GetCoPublisherLogo(company)));
            image->SetColor(Color::White());
        }
        RemoveClass(logo, kHide);
    } else {
        AddClass(logo, kHide);
    }
}

// Handlers are keyed by owner. Removing the owner's handler before adding the new one lets setup
// run on every Show without a click firing twice, and it also means that a second call for the
// same button and owner replaces the first. A view without the named button gives null and is
// otherwise left alone.
Button* WireClick(Entity* view, const Object* owner, const std::string& name, std::function<void()> onClick) {
    Button* button = QueryComponent<Button>(view, name);
    if (!button) return nullptr;
    button->onClick.Remove(owner);
    button->onClick.Add(owner, std::move(onClick));
    return button;
}

// Follows the same remove-then-add rule as WireClick. An input whose text field was not found in
// the view is skipped, so callers need no check of their own.
void OnValueChange(InputFieldVelkor& input, const Object* owner, std::function<void()> handler) {
    TextField* field = input.textField() ? input.textField()->Input() : nullptr;
    if (!field) return;
    field->onValueChanged.Remove(owner);
    field->onValueChanged.Add(owner, std::move(handler));
}

void MaskPassword(InputFieldVelkor& input) {
    if (TextField* field = input.textField() ? input.textField()->Input() : nullptr) field->SetKind(TextKind::Password);
}

void ToggleMasking(InputFieldVelkor& input, Button* showButton) {
    TextField* field = input.textField() ? input.textField()->Input() : nullptr;
    if (!field) return;
    // Editing ends before the kind changes, so the switch is not made under an edit in progress.
    if (field->IsEditing()) field->EndEditing();
    // This is the state to move to, not the present one. A field of kind Password gives false, so
    // it becomes Any and the button gains the "shown" class; the next press gives true and undoes
    // both.
    const bool masked = field->Kind() != TextKind::Password;
    field->SetKind(masked ? TextKind::Password : TextKind::Any);
    if (!showButton) return;
    if (masked) {
        RemoveClass(showButton->GetEntity(), kPasswordShown);
    } else {
        AddClass(showButton->GetEntity(), kPasswordShown);
    }
}

// Chooses the service call from the controller's intention: None and Switch both register a new
// account, Link attaches the credentials to the present one. The extras go along with a
// registration and are dropped for a link. The strings and the map are taken by value so that the
// coroutine owns them while it waits.
Task<CredentialVerification> RegisterOrLinkAsync(VelkorAuthenticationService* service, AuthIntention intention,
                                                 std::string email, std::string password,
                                                 std::map<std::string, std::string> regExtra) {
    switch (intention) {
    case AuthIntention::None:
    case AuthIntention::Switch: co_return co_await service->RegisterWithEmailAsync(email, password, regExtra);
    case AuthIntention::Link: co_return co_await service->LinkWithEmailAsync(email, password);
    }
    // Reached when the value is none of the three above. The exception comes out of the caller's
    // co_await, so it lands in the same catch as a failed request.
    throw VelkorException(VelkorErrorCode::Authentication, std::string("Invalid AuthIntention ") + ToString(intention));
}

// Gives the bare message, without an error code. The pointer must hold an exception, because
// rethrowing a null one is undefined; the callers test it first. Anything not derived from
// std::exception gives an empty string.
std::string FailureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "";
    }
}

// Makes the text shown to the player. A VelkorException puts its code in front, so code 7 with the
// message "Denied" reads "7 : Denied". Its handler stands before the general one because the first
// matching handler wins, and the general one would lose the code.
std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        return std::to_string(error.ErrorCode) + " : " + error.what();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string FailureLogText(std::exception_ptr failure) {
    // The SDK's failures carry no stack; the line names where the message came from by its type.
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        return std::string(error.what()) + "\nVelkorException " + std::to_string(error.ErrorCode);
    } catch (const std::exception& error) {
        return std::string(error.what()) + "\nstd::exception";
    } catch (...) {
        return "Unknown error\n";
    }
}

// The login dialog.

void EmailLoginDialogPresenter::OnCreate() { Setup(); }

// The callback is stored for the direct login in OnContinueButtonClick and replaces the one from
// an earlier Show. The guest path there ends in a binding dialog and does not call it.
void EmailLoginDialogPresenter::Show(std::function<void(AccountPtr)> onLoginSuccess) {
    Setup();
    _onLoginSuccess = std::move(onLoginSuccess);
    SetVisible(true);
}

// Runs on creation and again on every Show. The wrappers come first, since the handlers, the field
// list and the button state below all work on them.
void EmailLoginDialogPresenter::Setup() {
    Entity* view = View();
    panelVE = Query(view, "Panel");
    _showPasswordButton = QueryComponent<Button>(view, "ShowPasswordButton");
    _submitButton = ButtonVelkor(Query(view, "ContinueButton"));
    _inputEmail = InputFieldVelkor(Query(view, "EmailTF", "TextField"), this);
    _inputPassword = InputFieldVelkor(Query(view, "PasswordTF", "TextField"), this);
    MaskPassword(_inputPassword);
    OnValueChange(_inputEmail, this, [this] { OnValueChanged(_inputEmail); });
    OnValueChange(_inputPassword, this, [this] { OnValueChanged(_inputPassword); });
    _inputEmail.SetFocus({}, {});
    _inputPassword.SetFocus({}, {});
    // OnValueChanged hands this same list to UpdateButtonState, so it has to be rebuilt whenever
    // the wrappers are.
    _textFields = {_inputEmail.textField(), _inputPassword.textField()};
    UIUtility::UpdateButtonState(_textFields, _submitButton.button());
    // A click handler cannot wait for a coroutine, so the task is detached. Passing this makes a
    // Ref, which is how the coroutine can later tell whether the dialog still exists.
    WireClick(view, this, "ContinueButton", [this] { velkor::Detach(OnContinueButtonClick(this)); });
    WireClick(view, this, "ForgotPassword", [this] { OnForgotPasswordButtonClick(); });
    WireClick(view, this, "Register", [this] { OnRegisterButtonClick(); });
    WireClick(view, this, "BackButton", [this] { OnBackButtonClick(); });
    WireClick(view, this, "ShowPasswordButton", [this] { OnToggleShowPassword(); });
    if (_showPasswordButton) RemoveClass(_showPasswordButton->GetEntity(), kPasswordShown);
    // The child count is what keeps a later Show from adding a second spinner to the same holder.
    if (Entity* spinner = Query(view, "Spinner"); spinner && spinner->ChildCount() == 0) {
        Spinner::Create(spinner, 30, 30);
        AddClass(spinner, kHide);
    }
    ApplyCoPublisherLogo(view, _config);
    HideAllErrors();
}

void EmailLoginDialogPresenter::HideAllErrors() {
    _inputEmail.Reset();
    _inputPassword.Reset();
    _submitButton.Clear();
}

void EmailLoginDialogPresenter::OnValueChanged(InputFieldVelkor& input) {
    input.AdjustLabel();
    UIUtility::UpdateButtonState(_textFields, _submitButton.button());
}

void EmailLoginDialogPresenter::OnToggleShowPassword() { ToggleMasking(_inputPassword, _showPasswordButton.Get()); }

// The step pushed here leads back to this login dialog. It captures the controller and not the
// dialog, so running it later does not depend on this object.
void EmailLoginDialogPresenter::OnForgotPasswordButtonClick() {
    _log.Debug("clicking forgot password button", "OnForgotPasswordButtonClick");
    SetVisible(false);
    AuthUIController* model = Model;
    model->PushNavigation([model] { model->ShowEmailLogin(); });
    model->ShowEmailResetPassword(true);
}

void EmailLoginDialogPresenter::OnRegisterButtonClick() {
    _log.Debug("clicking register button", "OnRegisterButtonClick");
    SetVisible(false);
    Model->ShowEmailRegistration(true, false);
}

// Three things together keep the player on the login: the flag is on, there is a recent account,
// and that account is a guest. The dialog is then opened again through the controller. If one of
// them is missing, the normal way back is taken.
void EmailLoginDialogPresenter::OnBackButtonClick() {
    _log.Debug("clicking back button", "OnBackButtonClick");
    SetVisible(false);
    const bool vnLegal = FlagOn(_config, "vnLegalPurposeEnabled");
    _log.Debug(std::string("IsVNLegalPurposeEnabled: ") + (vnLegal ? "True" : "False"), "OnBackButtonClick");
    const AccountPtr recent = Model->AuthService()->RecentAccount();
    if (vnLegal && recent && recent->IsGuest()) {
        _log.Debug("NavigateBack abort in VNLegalPurpose", "OnBackButtonClick");
        Model->ShowEmailLogin();
        return;
    }
    Model->NavigateBack();
}

// Checks the form, then either logs in or, for a guest, fetches a token and lets the player decide
// about binding. The address is stripped once, so the string that was validated is the string that
// is sent.
Task<void> EmailLoginDialogPresenter::OnContinueButtonClick(Ref<EmailLoginDialogPresenter> self) {
    self->_log.Debug("clicking continue button", "OnContinueButtonClick");
    self->HideAllErrors();
    // Loading begins before the checks, so each early return below has to end it before it puts
    // the message on the field.
    self->_submitButton.ToggleLoading(true);
    const std::string email = WithoutSpaces(self->_inputEmail.text());
    const std::string password = self->_inputPassword.text();
    if (const std::string message = Utility::ValidateEmail(email); !message.empty()) {
        self->_submitButton.ToggleLoading(false);
        self->_inputEmail.Error(message);
        co_return;
    }
    if (const std::string message = Utility::ValidatePassword(password); !message.empty()) {
        self->_submitButton.ToggleLoading(false);
        self->_inputPassword.Error(message);
        co_return;
    }
    AuthUIController* model = self->Model;
    // C++ does not allow co_await inside a catch handler, and the banned notice below has to be
    // awaited. The exception is therefore kept here and dealt with after the handler has ended.
    std::exception_ptr failure;
    try {
        VelkorAuthenticationService& service = *model->AuthService();
        const AccountPtr recent = service.RecentAccount();
        // A guest is not logged in straight away. The credentials are traded for a token, and
        // whether that token carries a Player selects the conflict dialog or the plain
        // confirmation.
        if (recent && recent->IsGuest()) {
            const PlayerToken token = co_await service.GetEmailLoginTokenAsync(email, password);
            if (!self) co_return;
            if (token.Player) {
                model->ShowBindConflictDialog(token);
            } else {
                model->ShowBindConfirmation(token);
            }
        } else {
            const AccountPtr bundle = co_await service.LoginWithEmailAsync(email, password);
            if (!self) co_return;
            // The callback runs inside the try, so an exception from it is reported in the same
            // way as a failed login, and the clearing and hiding below are then skipped.
            if (self->_onLoginSuccess) self->_onLoginSuccess(bundle);
        }
        self->_inputEmail.Clear();
        self->_inputPassword.Clear();
        self->_submitButton.Clear();
        self->SetVisible(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    self->_log.Warning(FailureLogText(failure), "OnContinueButtonClick");
    // The rethrow only sorts the failure. A flag carries the answer out of the handler, because
    // the wait has to happen outside it.
    bool banned = false;
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        banned = error.Is(VelkorErrorCode::UserBanned);
    } catch (...) {
    }
    if (banned) {
        // The dialog stays behind the banned notice with its spinner; what follows is the account's to decide.
        const bool accepted = co_await model->ShowBannedConfirmationDialog();
        // Accepting passes on the original failure and refusing replaces it with
        // OperationCanceled. Neither answer reaches the error line below.
        if (accepted) std::rethrow_exception(failure);
        throw OperationCanceled();
    }
    self->_submitButton.Error(FailureText(failure));
    self->_submitButton.ToggleLoading(false);
}

REGISTER_COMPONENT(EmailLoginDialogPresenter);

// The registration dialog.

void EmailRegisterDialogPresenter::OnCreate() {
    SetupInputFields(true);
    HideAllErrors();
}

// Keeps the pointer and makes no copy, so the config has to live as long as the dialog uses it;
// Show reads it again for the logo. The flags are turned into JSON just for the log, where "null"
// stands for a config without flags.
void EmailRegisterDialogPresenter::SetBehaviourWhitelabel(const GlobalConfig* config) {
    _config = config;
    const bool flags = config && config->Velkor && config->Velkor->RemoteFeatureFlags;
    std::string json = "null";
    if (flags) {
        Data map = Data::Map();
        for (const auto& [name, on] : *config->Velkor->RemoteFeatureFlags) map.Set(name, Data(on));
        json = WriteJson(map);
    }
    _log.Debug("behaviour Whitelabel: " + json, "SetBehaviourWhitelabel");
}

// The footer is decided after SetupInputFields because that method shows AdditionalFooterContent
// each time. In the other order a register-only dialog would still show it.
void EmailRegisterDialogPresenter::Show(bool clearForm, bool isRegisterOnly) {
    SetupInputFields(clearForm);
    HideAllErrors();
    Entity* footer = Query(View(), "AdditionalFooterContent");
    if (isRegisterOnly) {
        AddClass(footer, kHide);
    } else {
        RemoveClass(footer, kHide);
    }
    ApplyCoPublisherLogo(View(), _config);
    SetVisible(true);
}

// Binds the three inputs and the buttons to the view, as the login's Setup does. Here clearForm
// decides just whether the two password fields are put back to masked.
void EmailRegisterDialogPresenter::SetupInputFields(bool clearForm) {
    Entity* view = View();
    panelVE = Query(view, "VelkorRegisterBox");
    _inputEmail = InputFieldVelkor(Query(view, "EmailTF", "TextField"), this);
    _inputPassword = InputFieldVelkor(Query(view, "PasswordTF", "TextField"), this);
    _inputRepassword = InputFieldVelkor(Query(view, "RePasswordTF", "TextField"), this);
    _showPasswordButton = QueryComponent<Button>(view, "ShowPasswordButton");
    _showRePasswordButton = QueryComponent<Button>(view, "ShowRePasswordButton");
    _continueButton = ButtonVelkor(Query(view, "ContinueButton"));
    if (clearForm) {
        MaskPassword(_inputPassword);
        MaskPassword(_inputRepassword);
    }
    textFields = {_inputEmail.textField(), _inputPassword.textField(), _inputRepassword.textField()};
    UIUtility::UpdateButtonState(textFields, _continueButton.button());
    WireClick(view, this, "ContinueButton", [this] { velkor::Detach(OnContinueButtonClick(this)); });
    WireClick(view, this, "LoginLink", [this] { OnLoginLinkClick(); });
    WireClick(view, this, "BackButton", [this] { OnBackButtonClick(); });
    WireClick(view, this, "ShowPasswordButton", [this] { OnToggleShowPassword(); });
    WireClick(view, this, "ShowRePasswordButton", [this] { OnToggleShowRePassword(); });
    if (_showPasswordButton) RemoveClass(_showPasswordButton->GetEntity(), kPasswordShown);
    if (_showRePasswordButton) RemoveClass(_showRePasswordButton->GetEntity(), kPasswordShown);
    OnValueChange(_inputEmail, this, [this] { OnValueChanged(_inputEmail); });
    OnValueChange(_inputPassword, this, [this] { OnValueChanged(_inputPassword); });
    OnValueChange(_inputRepassword, this, [this] { OnValueChanged(_inputRepassword); });
    _inputEmail.SetFocus({}, {});
    _inputPassword.SetFocus({}, {});
    _inputRepassword.SetFocus({}, {});
    Entity* footer = Query(view, "footerContent");
    RemoveClass(Query(view, "AdditionalFooterContent"), kHide);
    RemoveClass(footer, kHide);
    AddClass(footer, "generic-register-footer");
}

void EmailRegisterDialogPresenter::HideAllErrors() {
    _inputEmail.Reset();
    _inputPassword.Reset();
    _inputRepassword.Reset();
    _continueButton.Clear();
}

// Stops at the first check that fails, in the order address, password, repetition, so one field at
// a time is marked. On success the button is left loading, because the caller goes straight on to
// the request; on failure loading is ended here.
bool EmailRegisterDialogPresenter::validateForm() {
    HideAllErrors();
    _continueButton.ToggleLoading(true);
    const std::string email = WithoutSpaces(_inputEmail.text());
    const std::string password = _inputPassword.text();
    const std::string repassword = _inputRepassword.text();
    if (const std::string message = Utility::ValidateEmail(email); !message.empty()) {
        _continueButton.ToggleLoading(false);
        _inputEmail.Error(message);
        return false;
    }
    if (const std::string message = Utility::ValidatePassword(password); !message.empty()) {
        _continueButton.ToggleLoading(false);
        _inputPassword.Error(message);
        return false;
    }
    if (const std::string message = Utility::ValidateReenterPassword(password, repassword); !message.empty()) {
        _continueButton.ToggleLoading(false);
        _inputRepassword.Error(message);
        return false;
    }
    return true;
}

void EmailRegisterDialogPresenter::OnValueChanged(InputFieldVelkor& input) {
    input.AdjustLabel();
    // Both password fields are passed whichever input changed, since an edit to either one can
    // decide whether they agree.
    UIUtility::ClearMatchedRepetition(_inputPassword, _inputRepassword);
    UIUtility::UpdateButtonState(textFields, _continueButton.button());
}

void EmailRegisterDialogPresenter::OnToggleShowPassword() { ToggleMasking(_inputPassword, _showPasswordButton.Get()); }

void EmailRegisterDialogPresenter::OnToggleShowRePassword() {
    ToggleMasking(_inputRepassword, _showRePasswordButton.Get());
}

void EmailRegisterDialogPresenter::OnLoginLinkClick() {
    _log.Debug("clicking login link", "OnLoginLinkClick");
    SetVisible(false);
    Model->ShowEmailLogin();
}

void EmailRegisterDialogPresenter::OnBackButtonClick() {
    _log.Debug("clicking back button", "OnBackButtonClick");
    _continueButton.Clear();
    SetVisible(false);
    Model->NavigateBack();
}

Task<void> EmailRegisterDialogPresenter::OnContinueButtonClick(Ref<EmailRegisterDialogPresenter> self) {
    self->_log.Debug("clicking continue button", "OnContinueButtonClick");
    if (!self->validateForm()) co_return;
    // The fields are read again after validateForm, with the same stripping, so the request gets
    // what was checked. There is no wait between the two readings.
    const std::string email = WithoutSpaces(self->_inputEmail.text());
    const std::string password = self->_inputPassword.text();
    // The plain registration sends no extra data.
    const std::map<std::string, std::string> regExtra;
    AuthUIController* model = self->Model;
    std::exception_ptr failure;
    try {
        const CredentialVerification verification =
            co_await RegisterOrLinkAsync(model->AuthService(), model->Intention, email, password, regExtra);
        if (!self) co_return;
        self->_log.Debug("RegisterWithPassword verification ID: " + std::to_string(verification.Id),
                         "OnContinueButtonClick");
        self->SetVisible(false);
        // The inputs can be emptied before the verification dialog opens because the address and
        // password were copied into locals above.
        self->_inputEmail.Clear();
        self->_inputPassword.Clear();
        self->_inputRepassword.Clear();
        model->ShowEmailVerification(email, password, verification.Id, regExtra);
        self->_continueButton.Clear();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    // This rethrow is there for the log. An exception of a foreign type is not logged, but
    // FailureText still gives the button "Unknown error".
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        self->_log.Info(std::string("Error during registration: ") + error.what(), "OnContinueButtonClick");
    } catch (...) {
    }
    self->_continueButton.Error(FailureText(failure));
    self->_continueButton.ToggleLoading(false);
    RemoveClass(Query(self->View(), "AdditionalFooterContent"), kHide);
}

REGISTER_COMPONENT(EmailRegisterDialogPresenter);

} // namespace quellora::velkor
