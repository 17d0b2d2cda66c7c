#pragma once

#include "sdk/accounts/account_container.h"
#include "sdk/accounts/account_records.h"
#include "sdk/accounts/social_authentication_service.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quellora::velkor {

class IEventSender;
class UIFactory;
class VelkorAuthenticationService;
class VelkorLocale;
struct GlobalConfig;

class AccountDeletionConfirmationDialogPresenter;
class AccountSelectionDialogPresenter;
class BindConfirmationDialogPresenter;
class BindConflictDialogPresenter;
class LoginOptionsDialogPresenter;
class LogoutConfirmDialogPresenter;
class SwitchAccountConfirmationDialogPresenter;
class EmailConfirmResetPasswordDialogPresenter;
class EmailLoginDialogPresenter;
class EmailRegisterDialogPresenter;
class EmailRegisterVNDialogPresenter;
class EmailResetPasswordDialogPresenter;
class EmailVerificationDialogPresenter;
class PhoneVerificationDialogPresenter;
class WelcomeNotificationPresenter;
class UserCenterPresenter;

/// What the account dialogs' current flow is for.
enum class AuthIntention : std::int32_t {
    /// E-mail registration makes a new account; e-mail verification accepts only the two below.
    None = 0,
    /// Registration makes a new account and verification signs in with it, or hands it to the bind confirmation
    /// when the recent account is a guest.
    Switch = 1,
    /// Registration links the address to the signed-in account; a social connect links the provider.
    Link = 2,
};
const char* ToString(AuthIntention intention);

/// The model that every account dialog shares: it makes the dialogs once, routes between them, keeps the way back and
/// the flow's intention, and gives them the factory's notices, loading indicator, retry dialog and banned notice.
/// Everything runs on the main thread.
class AuthUIController {
public:
    AuthUIController(UIFactory* uiFactory, VelkorAuthenticationService* authService, const GlobalConfig* config,
                     IEventSender* eventSender, std::shared_ptr<VelkorLocale> locale);
    ~AuthUIController();
    AuthUIController(const AuthUIController&) = delete;
    AuthUIController& operator=(const AuthUIController&) = delete;

    VelkorAuthenticationService* AuthService() const { return _authService; }
    const GlobalConfig* Config() const { return _config; }
    VelkorLocale* Locale() const { return _locale.get(); }
    /// A remote flag is on only when the flag map exists, holds it and says true.
    bool IsFlagOn(const std::string& name) const;

    AuthIntention Intention = AuthIntention::None;
    /// The recent account changed; the welcome notice listens.
    AccountEvent<AccountPtr> OnAccountChanged;

    // The way back.
    void PushNavigation(std::function<void()> action);
    void NavigateBack();
    void ClearNavigation();
    std::size_t NavigationDepth() const { return _navigationStack.size(); }

    // The dialogs.
    void ShowAccountSelection();
    void ShowLoginOptions();
    void ShowEmailLogin(std::function<void(AccountPtr)> onLoginSuccess = {});
    void ShowEmailRegistration(bool clearForm, bool isRegisterOnly);
    void ShowEmailVerification(std::string email, std::string password, std::int32_t verificationID,
                               std::map<std::string, std::string> extraData);
    void ShowPhoneVerification(std::string verificationId, std::string phoneNumber, std::string emailAddress,
                               std::string password, std::map<std::string, std::string> regExtra);
    void ShowEmailResetPassword(bool clearForm);
    void ShowEmailConfirmResetPassword(std::int32_t credVerifyId);
    void ShowSwitchAccountConfirmation(AccountPtr recentAccount);
    void ShowAccountDeletionConfirmation(AccountPtr recentAccount);
    void ShowLogoutConfirmation();
    void ShowBindConfirmation(PlayerToken playerToken);
    void ShowBindConflictDialog(PlayerToken playerToken);
    void ShowUserCenter();

    // The factory's shared screens.
    void ShowError(const std::string& message);
    void ShowInfo(const std::string& message);
    void ShowGeneralNotification(const std::string& message, bool isNotifSuccess, std::uint32_t durationMs);
    void ShowLoadingProgress(bool isShow);
    Task<bool> ShowBannedConfirmationDialog();
    Task<void> HandleRetryAccountSelectionAsync(std::string offlineModeMessage);
    Task<void> HandleRetryUserCenterAsync(std::string offlineModeMessage);

    // Social sign-in for the dialogs; failures reach the caller as they came.
    Task<AccountPtr> SocialLoginAsync(std::string provider);
    Task<PlayerToken> GetSocialLoginTokenAsync(std::string provider);
    Task<Credential> SocialLinkAsync(std::string provider);

    /// Hands the remote flags to the dialogs that keep them: login options and the user centre.
    void SetFlag(const std::map<std::string, bool>* featureFlags);

    // The dialogs, for the dialogs that lead to one another and for tests.
    AccountSelectionDialogPresenter* AccountSelectionDialog() const { return _accountSelectionDialog; }
    LoginOptionsDialogPresenter* LoginOptionsDialog() const { return _loginOptionsDialog; }
    LogoutConfirmDialogPresenter* LogoutConfirmDialog() const { return _logoutConfirmDialog; }
    SwitchAccountConfirmationDialogPresenter* SwitchAccountConfirmationDialog() const {
        return _switchAccountConfirmationDialog;
    }
    AccountDeletionConfirmationDialogPresenter* AccountDeletionConfirmationDialog() const {
        return _accountDeletionConfirmationDialog;
    }
    BindConfirmationDialogPresenter* BindConfirmationDialog() const { return _bindConfirmation; }
    BindConflictDialogPresenter* BindConflictDialog() const { return _bindConflictDialog; }
    EmailLoginDialogPresenter* EmailLoginDialog() const { return _emailLoginDialog; }
    EmailRegisterDialogPresenter* EmailRegisterDialog() const { return _emailRegisterDialog; }
    EmailRegisterVNDialogPresenter* EmailRegisterVNDialog() const { return _emailRegisterVNDialog; }
    EmailVerificationDialogPresenter* EmailVerificationDialog() const { return _emailVerificationDialog; }
    PhoneVerificationDialogPresenter* PhoneVerificationDialog() const { return _phoneVerificationDialog; }
    EmailResetPasswordDialogPresenter* EmailResetPasswordDialog() const { return _emailResetPasswordDialog; }
    EmailConfirmResetPasswordDialogPresenter* EmailConfirmResetPasswordDialog() const {
        return _emailConfirmResetPasswordDialog;
    }
    WelcomeNotificationPresenter* WelcomeNotification() const { return _welcome; }
    UserCenterPresenter* UserCenter() const { return _userCenter; }

private:
    VelkorLogger _log{""};
    UIFactory* _uiFactory;
    LogoutConfirmDialogPresenter* _logoutConfirmDialog = nullptr;
    AccountSelectionDialogPresenter* _accountSelectionDialog = nullptr;
    SwitchAccountConfirmationDialogPresenter* _switchAccountConfirmationDialog = nullptr;
    LoginOptionsDialogPresenter* _loginOptionsDialog = nullptr;
    EmailLoginDialogPresenter* _emailLoginDialog = nullptr;
    EmailRegisterDialogPresenter* _emailRegisterDialog = nullptr;
    EmailRegisterVNDialogPresenter* _emailRegisterVNDialog = nullptr;
    EmailVerificationDialogPresenter* _emailVerificationDialog = nullptr;
    PhoneVerificationDialogPresenter* _phoneVerificationDialog = nullptr;
    EmailResetPasswordDialogPresenter* _emailResetPasswordDialog = nullptr;
    EmailConfirmResetPasswordDialogPresenter* _emailConfirmResetPasswordDialog = nullptr;
    UserCenterPresenter* _userCenter = nullptr;
    AccountDeletionConfirmationDialogPresenter* _accountDeletionConfirmationDialog = nullptr;
    BindConfirmationDialogPresenter* _bindConfirmation = nullptr;
    BindConflictDialogPresenter* _bindConflictDialog = nullptr;
    WelcomeNotificationPresenter* _welcome = nullptr;
    VelkorAuthenticationService* _authService;
    std::unique_ptr<SocialAuthenticationService> _socialAuth;
    std::shared_ptr<VelkorLocale> _locale;
    const GlobalConfig* _config;
    std::vector<std::function<void()>> _navigationStack;
    std::vector<int> _accountChangedSubscriptions;
};

} // namespace quellora::velkor
