#pragma once

#include "sdk/accounts/ui/presenter.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/velkor_logger.h"

#include <cstdint>
#include <string>

namespace quellora {
class Button;
class Label;
} // namespace quellora

namespace quellora::velkor {

/// The notice: a short message that slides in at the top, green for a success and red for a failure. Notices that
/// overlap share the one element: the later text replaces the earlier, and the first to end slides it away.
class GeneralNotificationPresenter final : public Presenter<EmptyModel> {
public:
    /// After a second of lead-in, shows the text for `durationMs`; both in real time, so a paused game shows it too.
    void Show(const std::string& textMessage, bool isNotifSuccess, std::uint32_t durationMs);
    void Show(LocaleTextKey textKey, bool isNotifSuccess, std::uint32_t durationMs);

private:
    void OnCreate() override;
    static Task<void> Run(Ref<GeneralNotificationPresenter> self, std::string textMessage, bool isNotifSuccess,
                          std::uint32_t durationMs);

    Ref<Entity> _root;
    Ref<Entity> _notifIconBox;
    Ref<Label> _messageName;
};

/// The loading indicator over the whole screen. The last call decides; calls are not counted.
class LoadingProgressPresenter final : public Presenter<EmptyModel> {
public:
    void Show(bool isShow);

private:
    Ref<Entity> _loadingProgress;
};

/// A message with Retry, Exit and a line to customer service; answers true for Retry.
class RetryDialogPresenter final : public Presenter<EmptyModel> {
public:
    Task<bool> Show(std::string message, std::string context);

private:
    bool CapturesInput() const override { return true; }
    void OnBack() override { Close(); }
    void OnCreate() override;
    void Retry();
    void Close();
    void OpenCustomerService();
    static Task<void> CustomerService(Ref<RetryDialogPresenter> self, std::string reason);

    Ref<Button> _btnRetry;
    Ref<Button> _btnClose;
    Ref<Label> _message;
    Ref<Button> _csInfo;
    std::string _context;
    VelkorLogger _dialogLog{"RetryDialogPresenter"};
    Completion<bool> _tcs;
};

/// The error that stops the game when the SDK cannot start: the player may open customer service, and quitting
/// ends the app.
class StartGameErrorDialogPresenter final : public Presenter<EmptyModel> {
public:
    // clang-format off
    static constexpr const char* kNetworkMessage = "Unable to reach the server. Please check your internet connection and try again. If the issue continues, please switch to a different network and try again.";
    // clang-format on

    /// Ends once the player quit, after the app was asked to quit.
    Task<void> Show(std::string errorMessage);

private:
    bool CapturesInput() const override { return true; }
    /// Leaving it is quitting.
    void OnBack() override { Quit(); }
    void OnCreate() override;
    void Quit();
    void OpenCustomerService();
    static Task<void> CustomerService(Ref<StartGameErrorDialogPresenter> self);
    static Task<void> WaitThenQuit(Task<void> dismissed);

    Ref<Button> _quitButton;
    Ref<Button> _csButton;
    Ref<Label> _errorLabel;
    Ref<Label> _messageLabel;
    VelkorLogger _dialogLog{"StartGameErrorDialogPresenter"};
    Completion<void> _tcs;
};

} // namespace quellora::velkor
