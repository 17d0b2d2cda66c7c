/*
 * Stands between the game and the account service as a gate that opens with Enable, a banned
 * dialog around a refused sign-in, and a user centre that starts the SDK itself when needed.
 * Account requests pass on to the service, which is held by reference and must outlive this
 * object. Where an error calls for a dialog, the catch block just notes the failure and the wait
 * follows after it, since C++ does not allow co_await inside a handler.
 */
#include "sdk/accounts/velkor_authentication.h"

#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_locale.h"

namespace quellora::velkor {

VelkorAuthentication::VelkorAuthentication(VelkorAuthenticationService& service, UIFactory* uiFactory,
                                           const GlobalConfig* config, IEventSender* eventSender,
                                           std::shared_ptr<VelkorLocale> locale)
    : _uiFactory(uiFactory), _service(service), _locale(std::move(locale)) {
    if (_uiFactory) _uiModel = std::make_unique<AuthUIController>(_uiFactory, &_service, config, eventSender, _locale);
}

// Defined here, where AuthUIController is complete: the header just declares it, and unique_ptr
// needs the full type to delete it.
VelkorAuthentication::~VelkorAuthentication() = default;

void VelkorAuthentication::Enable() {
    _log.Debug("calling API", "Enable");
    _enabled = true;
}

void VelkorAuthentication::SetFlag(const std::map<std::string, bool>& flags) {
    if (_uiModel) _uiModel->SetFlag(&flags);
}

void VelkorAuthentication::EnsureEnabled() const {
    if (_enabled) return;
    _log.Error(kNotEnabled, "EnsureEnabled");
    throw VelkorException(VelkorErrorCode::Application, kNotEnabled);
}

Task<AccountPtr> VelkorAuthentication::AuthenticateAsync() {
    // Answers with an empty bundle instead of throwing, unlike the calls behind EnsureEnabled.
    if (!_enabled) co_return std::make_shared<UserBundle>(UserBundle::Empty());
    _log.Debug("calling API", "AuthenticateAsync");
    std::exception_ptr failure;
    try {
        co_return co_await _service.AuthenticateAsync();
    } catch (const VelkorException& error) {
        if (!error.Is(VelkorErrorCode::UserBanned)) throw;
        failure = std::current_exception();
    }
    // Without a factory nobody can be asked, and the ban error goes straight to the caller. With
    // one, calling off the dialog replaces that error by OperationCanceled.
    const bool answered = _uiFactory ? co_await _uiFactory->ShowBannedConfirmationDialog() : true;
    if (!answered) throw OperationCanceled();
    std::rethrow_exception(failure);
}

Task<void> VelkorAuthentication::UpdatePlayerAccountAsync(PlayerAccountData playerAccountData) {
    EnsureEnabled();
    _log.Debug("calling API", "UpdatePlayerAccountAsync");
    co_await _service.UpdatePlayerAccountAsync(std::move(playerAccountData));
}

Task<void> VelkorAuthentication::ShowUserCenter() {
    UIFactory& ui = Velkor::Instance().UI();
    ui.ShowLoadingProgress(true);
    const std::string offlineMessage =
        (_locale ? _locale->GetTranslation(LocaleTextKey::OfflineModeMessage) : std::string()) + " [UserCenter]";
    const bool offline = co_await Velkor::IsOfflineAsync();
    if (!offline && !Velkor::IsInitialized()) {
        std::string message;
        bool failed = false;
        try {
            co_await Velkor::InitAsync();
            co_await Velkor::Auth().AuthenticateAsync();
        } catch (const std::exception& error) {
            failed = true;
            message = error.what();
        } catch (...) {
            // Something other than a std::exception has no text to pass on, so message stays
            // empty.
            failed = true;
        }
        if (failed) {
            ui.ShowLoadingProgress(false);
            co_await HandleRetryPopUpMessageAsync(offlineMessage);
            throw VelkorException(VelkorErrorCode::Authentication, message);
        }
    }
    if (offline) {
        ui.ShowLoadingProgress(false);
        co_await HandleRetryPopUpMessageAsync(offlineMessage);
        throw VelkorException(VelkorErrorCode::Authentication, offlineMessage);
    }
    ui.ShowLoadingProgress(false);
    // Checked this late because the steps above may have to start the SDK first.
    EnsureEnabled();
    _log.Debug("calling API", "ShowUserCenter");
    if (_uiModel) _uiModel->ShowUserCenter();
}

Task<void> VelkorAuthentication::HandleRetryPopUpMessageAsync(std::string offlineModeMessage) {
    const bool retry = co_await Velkor::Instance().UI().ShowRetryDialog(offlineModeMessage, "offlineMode");
    // Runs the whole flow again, with a new online check and, on failure, a new question.
    if (retry) co_await ShowUserCenter();
}

} // namespace quellora::velkor
