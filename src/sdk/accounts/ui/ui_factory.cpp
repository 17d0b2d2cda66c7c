#include "sdk/accounts/ui/ui_factory.h"

#include "engine/base/services.h"
#include "engine/platform/screen.h"

namespace quellora::velkor {

UIFactory::UIFactory(Entity* rootObject, std::shared_ptr<VelkorPanelSettings> panelSettings,
                     std::shared_ptr<VelkorLocale> locale)
    : _rootObject(rootObject), _panelSettings(std::move(panelSettings)), _locale(std::move(locale)) {
    // These draw above the dialogs, which keep the order 0.
    // TODO(LoadingProgressPresenter): _loading := CreateOwn<LoadingProgressPresenter>().
    // TODO(GeneralNotificationPresenter): _notification := CreateOwn<GeneralNotificationPresenter>().
    // TODO(BannedConfirmationDialogPresenter): _confirmDialog := CreateOwn<BannedConfirmationDialogPresenter>().
    // TODO(RetryDialogPresenter): _retryDialog := CreateOwn<RetryDialogPresenter>().
    // TODO(StartGameErrorDialogPresenter): _startGameErrorDialog := CreateOwn<StartGameErrorDialogPresenter>().
    _adPlaceholder = CreateOwn<VelkorAdPlaceholder>();
}

template <class TPresenter>
TPresenter* UIFactory::CreateOwn() {
    TPresenter* presenter = Create<TPresenter>(&_emptyModel);
    presenter->Document()->SetSortingOrder(1);
    return presenter;
}

void ScreenRotationMonitor::OnUpdate() {
    if (!PanelSettings) return;
    const glm::ivec2 screen = Service<Screen>().Size();
    const bool panelLandscape = PanelSettings->referenceResolution.y < PanelSettings->referenceResolution.x;
    const bool screenLandscape = screen.y < screen.x;
    if (panelLandscape == screenLandscape) return;
    if (screenLandscape) {
        PanelSettings->match = 1;
        PanelSettings->referenceResolution = {800, 360};
    } else {
        PanelSettings->match = 0;
        PanelSettings->referenceResolution = {360, 800};
    }
}

REGISTER_COMPONENT(ScreenRotationMonitor);

} // namespace quellora::velkor
