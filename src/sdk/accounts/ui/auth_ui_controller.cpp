/*
 * Makes the account dialogs once through the UI factory and from then on turns each request to
 * open one into a Show call on it. Notices, the loading indicator and the retry and banned prompts
 * go to that factory, social sign-in to a service object built here. The Show methods leave the
 * back stack alone, so whoever moves between dialogs pushes the way back itself. Account changes
 * go from the authentication service straight to the handlers collected during construction, until
 * the destructor unsubscribes them.
 */
#include "sdk/accounts/ui/auth_ui_controller.h"

#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/account_selection_dialogs.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/email_register_vn_dialog.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/user_center_presenter.h"
#include "sdk/accounts/ui/welcome_notification.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_web_view.h"

namespace quellora::velkor {

// The switch has no default, so a compiler can warn when an enumerator is added without a name. A
// number outside the enum, such as 7 cast to it, falls through to "None".
const char* ToString(AuthIntention intention) {
    switch (intention) {
    case AuthIntention::None: return "None";
    case AuthIntention::Switch: return "Switch";
    case AuthIntention::Link: return "Link";
    }
    return "None";
}

// The service member stays null until every dialog exists, so code that runs inside Create and
// asks for AuthService() gets null, while Config() already answers.
AuthUIController::AuthUIController(UIFactory* uiFactory, VelkorAuthenticationService* authService,
                                   const GlobalConfig* config, IEventSender* eventSender,
                                   std::shared_ptr<VelkorLocale> locale)
    : _uiFactory(uiFactory), _authService(nullptr), _config(config) {
    // Set ahead of the first Create, so that a dialog can ask for Locale() while it is being made.
    if (locale) _locale = std::move(locale);

    // Every dialog once, hidden, in this order.
    _userCenter = _uiFactory->Create<UserCenterPresenter>(this);
    _userCenter->EventSender = eventSender;
    _logoutConfirmDialog = _uiFactory->Create<LogoutConfirmDialogPresenter>(this);
    _accountSelectionDialog = _uiFactory->Create<AccountSelectionDialogPresenter>(this);
    _switchAccountConfirmationDialog = _uiFactory->Create<SwitchAccountConfirmationDialogPresenter>(this);
    _loginOptionsDialog = _uiFactory->Create<LoginOptionsDialogPresenter>(this);
    _emailLoginDialog = _uiFactory->Create<EmailLoginDialogPresenter>(this);
    _emailVerificationDialog = _uiFactory->Create<EmailVerificationDialogPresenter>(this);
    _phoneVerificationDialog = _uiFactory->Create<PhoneVerificationDialogPresenter>(this);
    _emailRegisterDialog = _uiFactory->Create<EmailRegisterDialogPresenter>(this);
    _emailRegisterVNDialog = _uiFactory->Create<EmailRegisterVNDialogPresenter>(this);
    _emailResetPasswordDialog = _uiFactory->Create<EmailResetPasswordDialogPresenter>(this);
    // Assigned only once Create has returned: the dialog's own creation code still sees a null
    // sender.
    _emailResetPasswordDialog->EventSender = eventSender;
    _emailConfirmResetPasswordDialog = _uiFactory->Create<EmailConfirmResetPasswordDialogPresenter>(this);
    _emailConfirmResetPasswordDialog->EventSender = eventSender;
    _accountDeletionConfirmationDialog = _uiFactory->Create<AccountDeletionConfirmationDialogPresenter>(this);
    _bindConfirmation = _uiFactory->Create<BindConfirmationDialogPresenter>(this);
    _bindConflictDialog = _uiFactory->Create<BindConflictDialogPresenter>(this);
    _welcome = _uiFactory->Create<WelcomeNotificationPresenter>(this);

    // The dialogs that brand themselves.
    _welcome->SetBehaviourWhitelabel(config);
    _emailLoginDialog->SetBehaviourWhitelabel(config);
    _emailRegisterDialog->SetBehaviourWhitelabel(config);
    _emailRegisterVNDialog->SetBehaviourWhitelabel(config);
    _accountSelectionDialog->SetWhitelabel(config);
    _loginOptionsDialog->SetWhitelabel(config);
    _userCenter->SetWhitelabel(config);

    // From here AuthService() answers. The subscriptions and the social service below read this
    // member, not the parameter, so the assignment has to precede both.
    _authService = authService;
    // Only the listeners present now hear the service's account changes: the welcome notice's.
    if (_authService) {
        // Each handler is registered with the service itself, so a change there calls it without
        // passing through this event. One id is kept per handler for the destructor.
        for (const auto& handler : OnAccountChanged.Handlers()) {
            _accountChangedSubscriptions.push_back(_authService->SubscribeAccountChanged(handler));
        }
    }
    // Built even when there is no authentication service, as it stands outside the check above.
    // The web view maker looks up the SDK's root when it is called, not now.
    _socialAuth =
        std::make_unique<SocialAuthenticationService>(_authService, _config, [](const std::string& objectName) {
            return MakeEmbeddedWebView(objectName, Velkor::Instance().Root());
        });
}

AuthUIController::~AuthUIController() {
    // Without this the service would go on holding handlers registered for a controller that is
    // gone. It is reached through a plain pointer, so a service that was given must outlive the
    // controller.
    if (_authService) {
        for (int id : _accountChangedSubscriptions) _authService->UnsubscribeAccountChanged(id);
    }
}

// The tests run left to right, so a missing configuration, or one without its Velkor part, answers
// false before any flag is looked up.
bool AuthUIController::IsFlagOn(const std::string& name) const {
    return _config && _config->Velkor && _config->Velkor->IsFlagOn(name);
}

void AuthUIController::PushNavigation(std::function<void()> action) {
    // An empty function is dropped here because calling one throws std::bad_function_call;
    // NavigateBack can then run whatever it finds.
    if (action) _navigationStack.push_back(std::move(action));
}

void AuthUIController::NavigateBack() {
    if (_navigationStack.empty()) return;
    // The action leaves the stack before it runs, so it may itself push, clear or go back. With A
    // and B stacked, B runs while only A is left; if B pushes C, the next call runs C. Popping
    // afterwards would remove C instead.
    std::function<void()> action = std::move(_navigationStack.back());
    _navigationStack.pop_back();
    action();
}

// Forgets the stored actions without running them.
void AuthUIController::ClearNavigation() { _navigationStack.clear(); }

void AuthUIController::ShowAccountSelection() { _accountSelectionDialog->Show(); }

void AuthUIController::ShowLoginOptions() { _loginOptionsDialog->Show(); }

void AuthUIController::ShowEmailLogin(std::function<void(AccountPtr)> onLoginSuccess) {
    _emailLoginDialog->Show(std::move(onLoginSuccess));
}

void AuthUIController::ShowEmailRegistration(bool clearForm, bool isRegisterOnly) {
    // Read anew on every call, so the choice follows the flag's present value. With no
    // configuration the flag counts as off and the ordinary registration dialog opens.
    const bool vnLegal = IsFlagOn("vnLegalPurposeEnabled");
    _log.Debug(std::string("IsVNLegalPurposeEnabled: ") + (vnLegal ? "True" : "False"), "ShowEmailRegistration");
    if (!vnLegal) {
        _emailRegisterDialog->Show(clearForm, isRegisterOnly);
        return;
    }
    _emailRegisterVNDialog->Show(clearForm, isRegisterOnly);
    _log.Debug("Showing EmailRegisterVNDialog", "ShowEmailRegistration");
}

void AuthUIController::ShowEmailVerification(std::string email, std::string password, std::int32_t verificationID,
                                             std::map<std::string, std::string> extraData) {
    _emailVerificationDialog->Show(std::move(email), std::move(password), verificationID, std::move(extraData));
}

void AuthUIController::ShowPhoneVerification(std::string verificationId, std::string phoneNumber,
                                             std::string emailAddress, std::string password,
                                             std::map<std::string, std::string> regExtra) {
    _phoneVerificationDialog->Show(std::move(verificationId), std::move(phoneNumber), std::move(emailAddress),
                                   std::move(password), std::move(regExtra));
}

void AuthUIController::ShowEmailResetPassword(bool clearForm) { _emailResetPasswordDialog->Show(clearForm); }

void AuthUIController::ShowEmailConfirmResetPassword(std::int32_t credVerifyId) {
    _emailConfirmResetPasswordDialog->Show(credVerifyId);
}

void AuthUIController::ShowSwitchAccountConfirmation(AccountPtr recentAccount) {
    _switchAccountConfirmationDialog->Show(std::move(recentAccount));
}

void AuthUIController::ShowAccountDeletionConfirmation(AccountPtr recentAccount) {
    _accountDeletionConfirmationDialog->Show(std::move(recentAccount));
}

void AuthUIController::ShowLogoutConfirmation() { _logoutConfirmDialog->Show(); }

void AuthUIController::ShowBindConfirmation(PlayerToken playerToken) {
    _bindConfirmation->Show(std::move(playerToken));
}

void AuthUIController::ShowBindConflictDialog(PlayerToken playerToken) {
    _bindConflictDialog->Show(std::move(playerToken));
}

void AuthUIController::ShowUserCenter() { _userCenter->Show(); }

void AuthUIController::ShowError(const std::string& message) { _uiFactory->ShowError(message); }

void AuthUIController::ShowInfo(const std::string& message) { _uiFactory->ShowInfo(message); }

void AuthUIController::ShowGeneralNotification(const std::string& message, bool isNotifSuccess,
                                               std::uint32_t durationMs) {
    _uiFactory->ShowGeneralNotification(message, isNotifSuccess, durationMs);
}

void AuthUIController::ShowLoadingProgress(bool isShow) { _uiFactory->ShowLoadingProgress(isShow); }

Task<bool> AuthUIController::ShowBannedConfirmationDialog() {
    co_return co_await _uiFactory->ShowBannedConfirmationDialog();
}

// The message is taken by value so that the coroutine owns it while it is suspended. A refusal
// ends the flow with nothing further shown; a retry goes through the dialog's own Show, which
// checks the connection again.
Task<void> AuthUIController::HandleRetryAccountSelectionAsync(std::string offlineModeMessage) {
    const bool retry = co_await _uiFactory->ShowRetryDialog(std::move(offlineModeMessage), "offlineMode");
    if (retry) _accountSelectionDialog->Show();
}

Task<void> AuthUIController::HandleRetryUserCenterAsync(std::string offlineModeMessage) {
    const bool retry = co_await _uiFactory->ShowRetryDialog(std::move(offlineModeMessage), "offlineMode");
    if (retry) _userCenter->Show();
}

Task<AccountPtr> AuthUIController::SocialLoginAsync(std::string provider) {
    co_return co_await _socialAuth->SocialLoginAsync(std::move(provider));
}

Task<PlayerToken> AuthUIController::GetSocialLoginTokenAsync(std::string provider) {
    co_return co_await _socialAuth->GetSocialLoginTokenAsync(std::move(provider));
}

Task<Credential> AuthUIController::SocialLinkAsync(std::string provider) {
    co_return co_await _socialAuth->SocialLinkAsync(std::move(provider));
}

// The map is not kept here: IsFlagOn, and with it the choice of registration dialog, goes on
// reading the configuration.
void AuthUIController::SetFlag(const std::map<std::string, bool>* featureFlags) {
    _loginOptionsDialog->SetFlag(featureFlags);
    _userCenter->SetFlag(featureFlags);
}

} // namespace quellora::velkor
