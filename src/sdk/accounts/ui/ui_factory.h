#pragma once

#include "engine/scene/entity.h"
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

    // TODO(LoadingProgressPresenter): ShowLoadingProgress(isShow), _loading.Show(isShow).
    // TODO(GeneralNotificationPresenter): ShowGeneralNotification, ShowInfo and ShowError through _notification.
    // TODO(RetryDialogPresenter): ShowRetryDialog(message, context), awaiting _retryDialog.Show.
    // TODO(BannedConfirmationDialogPresenter): ShowBannedConfirmationDialog, awaiting _confirmDialog.Show.
    // TODO(StartGameErrorDialogPresenter): ShowStartGameErrorDialog(errorMessage), awaiting _startGameErrorDialog.

    void ApplyLocalization(Entity* root, const std::string& uxmlName, const Translations* localization) {
        UIUtility::ApplyTranslations(root, uxmlName, localization);
    }

    VelkorAdPlaceholder* AdPlaceholder() const { return _adPlaceholder.Get(); }
    const std::shared_ptr<VelkorPanelSettings>& PanelSettings() const { return _panelSettings; }

private:
    template <class TPresenter>
    TPresenter* CreateOwn();

    Ref<Entity> _rootObject;
    std::shared_ptr<VelkorPanelSettings> _panelSettings;
    std::shared_ptr<VelkorLocale> _locale;
    EmptyModel _emptyModel;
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
