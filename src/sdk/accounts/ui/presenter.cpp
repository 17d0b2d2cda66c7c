#include "sdk/accounts/ui/presenter.h"

#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "sdk/accounts/ui/ui_document.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor_locale.h"

namespace quellora::velkor {
namespace {

constexpr std::string_view kViewFolder = "sdk/views/";

} // namespace

bool PresenterBase::Visible() const { return IsVisible(_view.Get()); }

void PresenterBase::SetVisible(bool visible) {
    _log.Debug((visible ? "showing " : "hiding ") + ViewName(), "Visible");
    if (_view) velkor::SetVisible(_view.Get(), visible);
}

std::string PresenterBase::ViewName() const {
    std::string name(TypeName());
    for (std::size_t at = name.find("Presenter"); at != std::string::npos; at = name.find("Presenter")) {
        name.erase(at, std::string_view("Presenter").size());
    }
    return name;
}

void PresenterBase::LoadView(std::shared_ptr<VelkorPanelSettings> panelSettings) {
    const std::string name = ViewName();
    _uiDoc = GetEntity()->GetOrAdd<UIDocument>();
    const Ref<Entity> view = LoadTemplate(std::string(kViewFolder) + name);
    if (!view) {
        _log.Error("View not found for " + name, "LoadView");
        throw std::invalid_argument("visualTreeAsset");
    }
    _uiDoc->SetVisualTreeAsset(view.Get());
    _view = _uiDoc->RootVisualElement();
    velkor::SetVisible(_view.Get(), false);
    if (!panelSettings) throw std::invalid_argument("panelSettings");
    _uiDoc->SetPanelSettings(std::move(panelSettings));
}

void PresenterBase::JoinLocale(std::shared_ptr<VelkorLocale> locale) {
    _locale = std::move(locale);
    if (_locale)
        _locale->OnLanguageChanged.Add(this, [this](const std::string& language) { OnLanguageChanged(language); });
}

void PresenterBase::OnLanguageChanged(const std::string&) {
    if (_locale) UIUtility::ApplyTranslations(_view.Get(), std::string(TypeName()), &_locale->GetTranslations());
}

void PresenterBase::OnUpdate() {
    Entity* panel = panelVE.Get();
    if (!panel) return;
    const bool shown = IsOnScreenKeyboardVisible();
    if (shown && !HasClass(panel, kKeyboardShownClass)) {
        AddClass(panel, kKeyboardShownClass);
    } else if (!shown && HasClass(panel, kKeyboardShownClass)) {
        RemoveClass(panel, kKeyboardShownClass);
    }
}

void PresenterBase::OnDestroy() {
    if (_locale) _locale->OnLanguageChanged.Remove(this);
}

} // namespace quellora::velkor
