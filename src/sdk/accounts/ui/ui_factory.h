#pragma once

#include "engine/scene/entity.h"
#include "sdk/accounts/ui/notices.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/accounts/ui/ui_document.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_ad_placeholder.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace quellora::velkor {

class BannedConfirmationDialogPresenter;

/// The one place where the SDK's screens are made, each on a hidden object of its own under the SDK's root. It makes
/// the screens of the start-up, the notices and the placeholder advert itself, and keeps them.
class UIFactory final : public IAdPlaceholderUI {
public:
    UIFactory(Entity* rootObject, std::shared_ptr<VelkorPanelSettings> panelSettings,
              std::shared_ptr<VelkorLocale> locale);

    /// A new screen over `model`, translated and started, still hidden. A null model is refused and nothing is made.
    template <class TPresenter, class TModel>
    TPresenter* Create(TModel* model) {
        if (!model) throw std::invalid_argument("model");
        // Inactive until set up, so that the screen's own start-up finds its view loaded and translated.
        Entity* object = Entity::Create("Presenter");
        object->SetActive(false);
        auto* presenter = object->Add<TPresenter>();
        object->SetName(std::string(presenter->TypeName()));
        object->SetParent(_rootObject.Get(), false);
        presenter->Init(model, _panelSettings, _locale);
        ApplyLocalization(presenter->View(), std::string(presenter->TypeName()), &_locale->GetTranslations());
        object->SetActive(true);
        return presenter;
    }

    void ShowLoadingProgress(bool isShow);
    void ShowGeneralNotification(const std::string& message, bool isSuccess, std::uint32_t durationMs);
    /// A success notice of 3 seconds.
    void ShowInfo(const std::string& message);
    /// A failure notice of 3 seconds.
    void ShowError(const std::string& message);
    void ShowError(LocaleTextKey textKey);
    /// True when the player asked to retry.
    Task<bool> ShowRetryDialog(std::string message, std::string context);
    /// The banned notice; true once the player has read it.
    Task<bool> ShowBannedConfirmationDialog();
    /// Ends once the player quit, which asks the app to quit.
    Task<void> ShowStartGameErrorDialog(std::string errorMessage);

    void ApplyLocalization(Entity* root, const std::string& uxmlName, const Translations* localization) {
        UIUtility::ApplyTranslations(root, uxmlName, localization);
    }

    VelkorAdPlaceholder* AdPlaceholder() const { return _adPlaceholder.Get(); }
    LoadingProgressPresenter* Loading() const { return _loading.Get(); }
    GeneralNotificationPresenter* Notification() const { return _notification.Get(); }
    RetryDialogPresenter* RetryDialog() const { return _retryDialog.Get(); }
    StartGameErrorDialogPresenter* StartGameErrorDialog() const { return _startGameErrorDialog.Get(); }
    const std::shared_ptr<VelkorPanelSettings>& PanelSettings() const { return _panelSettings; }

private:
    template <class TPresenter>
    TPresenter* CreateOwn();

    Ref<Entity> _rootObject;
    std::shared_ptr<VelkorPanelSettings> _panelSettings;
    std::shared_ptr<VelkorLocale> _locale;
    EmptyModel _emptyModel;
    Ref<LoadingProgressPresenter> _loading;
    Ref<GeneralNotificationPresenter> _notification;
    Ref<BannedConfirmationDialogPresenter> _confirmDialog;
    Ref<RetryDialogPresenter> _retryDialog;
    Ref<StartGameErrorDialogPresenter> _startGameErrorDialog;
    Ref<VelkorAdPlaceholder> _adPlaceholder;
};

/// Keeps the SDK's panel in step with the screen's orientation: 800 by 360 scaled by the height on a landscape
/// screen, 360 by 800 scaled by the width on a portrait one.
class ScreenRotationMonitor final : public Component {
public:
    void Describe(Fields&) override {}

    std::shared_ptr<VelkorPanelSettings> PanelSettings;

private:
    void OnUpdate() override;
};

} // namespace quellora::velkor
