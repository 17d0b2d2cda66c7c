/*
 * Makes the SDK's shared overlays once, up front, and forwards requests to show progress, notices
 * and questions to them. The rotation monitor works apart from the factory: it rewrites panel
 * settings when the screen turns, and documents that share those settings pick the change up at
 * their next fit.
 */
#include "sdk/accounts/ui/ui_factory.h"

#include "sdk/accounts/ui/account_dialogs.h"

#include "engine/base/services.h"
#include "engine/platform/screen.h"

namespace quellora::velkor {

UIFactory::UIFactory(Entity* rootObject, std::shared_ptr<VelkorPanelSettings> panelSettings,
                     std::shared_ptr<VelkorLocale> locale)
    : _rootObject(rootObject), _panelSettings(std::move(panelSettings)), _locale(std::move(locale)) {
    // These draw above the dialogs, which keep the order 0.
    _loading = CreateOwn<LoadingProgressPresenter>();
    _notification = CreateOwn<GeneralNotificationPresenter>();
    _confirmDialog = CreateOwn<BannedConfirmationDialogPresenter>();
    _retryDialog = CreateOwn<RetryDialogPresenter>();
    _startGameErrorDialog = CreateOwn<StartGameErrorDialogPresenter>();
    _adPlaceholder = CreateOwn<VelkorAdPlaceholder>();
}

void UIFactory::ShowLoadingProgress(bool isShow) {
    if (_loading) _loading->Show(isShow);
}

void UIFactory::ShowGeneralNotification(const std::string& message, bool isSuccess, std::uint32_t durationMs) {
    if (_notification) _notification->Show(message, isSuccess, durationMs);
}

void UIFactory::ShowInfo(const std::string& message) { ShowGeneralNotification(message, true, 3000); }

void UIFactory::ShowError(const std::string& message) { ShowGeneralNotification(message, false, 3000); }

void UIFactory::ShowError(LocaleTextKey textKey) {
    if (_notification) _notification->Show(textKey, false, 3000);
}

Task<bool> UIFactory::ShowRetryDialog(std::string message, std::string context) {
    return _retryDialog->Show(std::move(message), std::move(context));
}

Task<void> UIFactory::ShowStartGameErrorDialog(std::string errorMessage) {
    return _startGameErrorDialog->Show(std::move(errorMessage));
}

Task<bool> UIFactory::ShowBannedConfirmationDialog() {
    // With no dialog to ask, the answer is true at once, so the caller isn't left waiting.
    if (!_confirmDialog) co_return true;
    co_return co_await _confirmDialog->Show();
}

template <class TPresenter>
TPresenter* UIFactory::CreateOwn() {
    // The presenter merely points at _emptyModel, which belongs to the factory. The sorting order
    // is set after Create because the document exists only once the view is loaded.
    TPresenter* presenter = Create<TPresenter>(&_emptyModel);
    presenter->Document()->SetSortingOrder(1);
    return presenter;
}

void ScreenRotationMonitor::OnUpdate() {
    if (!PanelSettings) return;
    const glm::ivec2 screen = Service<Screen>().Size();
    const bool panelLandscape = PanelSettings->referenceResolution.y < PanelSettings->referenceResolution.x;
    // A square screen counts as portrait, since neither side is smaller.
    const bool screenLandscape = screen.y < screen.x;
    // Settings that already match the orientation are left alone, whatever their exact size.
    if (panelLandscape == screenLandscape) return;
    if (screenLandscape) {
        // Landscape fits the height, portrait the width, so the short side stays 360 units:
        // 1920x1080 units give scale 3 and a panel of 640x360, and 1080x1920 give 360x640.
        PanelSettings->match = 1;
        PanelSettings->referenceResolution = {800, 360};
    } else {
        PanelSettings->match = 0;
        PanelSettings->referenceResolution = {360, 800};
    }
}

REGISTER_COMPONENT(ScreenRotationMonitor);

} // namespace quellora::velkor
