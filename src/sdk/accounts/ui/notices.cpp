#include "sdk/accounts/ui/notices.h"

#include "engine/base/services.h"
#include "engine/platform/device_info.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/widgets.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor.h"
#include "sdk/core/web/velkor_web_content.h"

#include <exception>

namespace quellora::velkor {
namespace {

constexpr const char* kExpanded = "expanded";
constexpr double kLeadInSeconds = 1;

/// The log line of a failure to open customer service.
std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const VelkorException& error) {
        return "VelkorException: " + std::to_string(error.ErrorCode) + " : " + error.what();
    } catch (const std::exception& error) {
        return std::string("Exception: ") + error.what();
    } catch (...) {
        return "Exception: unknown";
    }
}

} // namespace

void GeneralNotificationPresenter::OnCreate() {
    // In or out only through "expanded": the view itself stays visible.
    PresenterBase::SetVisible(true);
    _root = Query(View(), "GeneralNotification");
    _notifIconBox = Query(View(), "NotifIconBox");
    _messageName = QueryComponent<Label>(View(), "MessageName");
}

void GeneralNotificationPresenter::Show(const std::string& textMessage, bool isNotifSuccess, std::uint32_t durationMs) {
    velkor::Detach(Run(Ref<GeneralNotificationPresenter>(this), textMessage, isNotifSuccess, durationMs));
}

void GeneralNotificationPresenter::Show(LocaleTextKey textKey, bool isNotifSuccess, std::uint32_t durationMs) {
    Show(Locale() ? Locale()->GetTranslation(textKey) : std::string(LocaleTextKeyName(textKey)), isNotifSuccess,
         durationMs);
}

Task<void> GeneralNotificationPresenter::Run(Ref<GeneralNotificationPresenter> self, std::string textMessage,
                                             bool isNotifSuccess, std::uint32_t durationMs) {
    if (!self) co_return;
    AddClass(self->_notifIconBox.Get(), "hide");
    if (self->_messageName) {
        self->_messageName->SetColor(isNotifSuccess ? ColorModule::greenSuccess : ColorModule::redFailed);
    }
    self->PresenterBase::SetVisible(true);
    co_await Delay{kLeadInSeconds, false};
    if (!self) co_return;
    if (self->_messageName) self->_messageName->SetText(textMessage);
    AddClass(self->_root.Get(), kExpanded);
    co_await Delay{durationMs / 1000.0, false};
    if (!self) co_return;
    RemoveClass(self->_root.Get(), kExpanded);
}

REGISTER_COMPONENT(GeneralNotificationPresenter);

void LoadingProgressPresenter::Show(bool isShow) {
    if (!_loadingProgress) _loadingProgress = Query(View(), "LoadingProgress");
    if (Entity* box = _loadingProgress.Get()) {
        if (!isShow) {
            for (Entity* child : box->Children()) child->Destroy();
            // Gone at once, not at the end of the frame, so that a show in the same frame makes a new one.
            while (box->ChildCount() > 0) box->Child(0)->SetParent(nullptr, false);
        } else if (box->ChildCount() == 0) {
            Spinner::Create(box);
        }
    }
    SetVisible(isShow);
}

REGISTER_COMPONENT(LoadingProgressPresenter);

void RetryDialogPresenter::OnCreate() {
    _btnRetry = QueryComponent<Button>(View(), "RetryButton");
    _btnClose = QueryComponent<Button>(View(), "ExitButton");
    _message = QueryComponent<Label>(View(), "Info");
    _csInfo = QueryComponent<Button>(View(), "CSInfo");
    panelVE = Query(View(), "Panel");
    if (_btnRetry) _btnRetry->onClick.Add(this, [this] { Retry(); });
    if (_btnClose) _btnClose->onClick.Add(this, [this] { Close(); });
    if (_csInfo) _csInfo->onClick.Add(this, [this] { OpenCustomerService(); });
}

Task<bool> RetryDialogPresenter::Show(std::string message, std::string context) {
    _tcs = Completion<bool>();
    SetVisible(true);
    if (_message) _message->SetText(message);
    _context = std::move(context);
    return _tcs.GetTask();
}

void RetryDialogPresenter::Retry() {
    _dialogLog.Debug("clicking retry button", "OnRetry");
    SetVisible(false);
    _tcs.Set(true);
}

void RetryDialogPresenter::Close() {
    _dialogLog.Debug("On close dialog", "OnCloseDialog");
    SetVisible(false);
    _tcs.Set(false);
}

void RetryDialogPresenter::OpenCustomerService() {
    _dialogLog.Debug("clicking customer Service button", "OnCSInfoClicked");
    SetVisible(false);
    _tcs.Set(false);
    velkor::Detach(CustomerService(Ref<RetryDialogPresenter>(this), _context));
}

Task<void> RetryDialogPresenter::CustomerService(Ref<RetryDialogPresenter> self, std::string reason) {
    std::exception_ptr failure;
    try {
        co_await Velkor::Platform().Content.ShowCustomerService(reason, "");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    self->SetVisible(false);
    self->_tcs.Set(false);
    self->_dialogLog.Error(FailureText(failure), "OnCSInfoClicked");
}

REGISTER_COMPONENT(RetryDialogPresenter);

void StartGameErrorDialogPresenter::OnCreate() {
    _quitButton = QueryComponent<Button>(View(), "QuitButton");
    _csButton = QueryComponent<Button>(View(), "CSButton");
    _errorLabel = QueryComponent<Label>(View(), "ErrorLabel");
    _messageLabel = QueryComponent<Label>(View(), "MessageLabel");
    panelVE = Query(View(), "Panel");
    if (_quitButton) _quitButton->onClick.Add(this, [this] { Quit(); });
    if (_csButton) _csButton->onClick.Add(this, [this] { OpenCustomerService(); });
}

Task<void> StartGameErrorDialogPresenter::Show(std::string errorMessage) {
    _tcs = Completion<void>();
    if (_errorLabel) _errorLabel->SetText(errorMessage);
    if (_messageLabel && errorMessage.find("Networking") != std::string::npos) _messageLabel->SetText(kNetworkMessage);
    SetVisible(true);
    return WaitThenQuit(_tcs.GetTask());
}

Task<void> StartGameErrorDialogPresenter::WaitThenQuit(Task<void> dismissed) {
    co_await dismissed;
    Service<DeviceInfo>().Quit();
}

void StartGameErrorDialogPresenter::Quit() {
    _dialogLog.Debug("clicking quit button", "OnQuitButtonClicked");
    SetVisible(false);
    _tcs.Set();
}

void StartGameErrorDialogPresenter::OpenCustomerService() {
    _dialogLog.Debug("clicking CS button", "OnCSButtonClicked");
    SetVisible(false);
    velkor::Detach(CustomerService(Ref<StartGameErrorDialogPresenter>(this)));
}

Task<void> StartGameErrorDialogPresenter::CustomerService(Ref<StartGameErrorDialogPresenter> self) {
    std::exception_ptr failure;
    try {
        co_await Velkor::Platform().Content.ShowCustomerService("general", "");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        self->_tcs.Set();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            self->_dialogLog.Exception(error, "OnCSButtonClicked");
        } catch (...) {
        }
    }
    // Back to the only two ways on: quitting, or customer service once more.
    self->SetVisible(true);
}

REGISTER_COMPONENT(StartGameErrorDialogPresenter);

} // namespace quellora::velkor
