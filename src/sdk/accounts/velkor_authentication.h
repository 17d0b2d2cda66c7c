#pragma once

#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace quellora::velkor {

class AuthUIController;
class IEventSender;
class UIFactory;
class VelkorLocale;
struct GlobalConfig;

/// A wait that the player called off.
struct OperationCanceled : std::runtime_error {
    OperationCanceled() : std::runtime_error("Action canceled.") {}
};

/// The account API that the game sees as `Velkor::Auth()`: it works only once the SDK started online, turns a banned
/// account into the banned dialog, and opens the user centre only after an online check.
class VelkorAuthentication {
public:
    static constexpr const char* kNotEnabled = "Velkor Authentication is not enabled due to initialization failure.";

    /// Makes the account-dialog controller over the factory, when there is one.
    VelkorAuthentication(VelkorAuthenticationService& service, UIFactory* uiFactory, const GlobalConfig* config,
                         IEventSender* eventSender, std::shared_ptr<VelkorLocale> locale);
    ~VelkorAuthentication();

    AccountPtr RecentAccount() const { return _service.RecentAccount(); }
    /// An empty bundle, and no request, until the SDK started online.
    Task<AccountPtr> AuthenticateAsync();
    Task<void> UpdatePlayerAccountAsync(PlayerAccountData playerAccountData);
    Task<void> ShowUserCenter();
    void Enable();
    bool IsEnabled() const { return _enabled; }
    void SetFlag(const std::map<std::string, bool>& flags);
    void EnsureEnabled() const;
    Task<void> HandleRetryPopUpMessageAsync(std::string offlineModeMessage);

    VelkorAuthenticationService& Service() { return _service; }
    /// The account-dialog controller; null without a factory.
    AuthUIController* UIModel() const { return _uiModel.get(); }

private:
    VelkorLogger _log{"VelkorAuthentication"};
    bool _enabled = false;
    UIFactory* _uiFactory;
    std::unique_ptr<AuthUIController> _uiModel;
    VelkorAuthenticationService& _service;
    std::shared_ptr<VelkorLocale> _locale;
};

} // namespace quellora::velkor
