#include "sdk/accounts/ui/presenter.h"

#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/widget.h"
#include "sdk/accounts/ui/ui_document.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor_locale.h"

namespace quellora::velkor {
namespace {

constexpr std::string_view kViewFolder = "sdk/views/";

/// The dialogs that show, the last shown on top: Escape goes to the top one alone.
std::vector<Ref<PresenterBase>>& Shown() {
    static std::vector<Ref<PresenterBase>> shown;
    return shown;
}

void Forget(PresenterBase* dialog) {
    std::erase_if(Shown(), [dialog](const Ref<PresenterBase>& held) { return !held || held.Get() == dialog; });
}

void Remember(PresenterBase* dialog) {
    Forget(dialog);
    Shown().emplace_back(dialog);
}

Widget* FirstWidget(Entity* element, bool startsFocus) {
    if (!element || !element->IsActiveSelf()) return nullptr;
    if (Widget* widget = element->Get<Widget>(); widget && widget->focusable && (!startsFocus || widget->startsFocus)) {
        return widget;
    }
    for (Entity* child : element->Children()) {
        if (Widget* found = FirstWidget(child, startsFocus)) return found;
    }
    return nullptr;
}

} // namespace

bool PresenterBase::IsAnyDialogShown() {
    std::erase_if(Shown(), [](const Ref<PresenterBase>& held) { return !held; });
    return !Shown().empty();
}

bool PresenterBase::TakeBack() {
    // The Escape that a text field takes reaches no action, yet it leaves the form as well as ending the typing.
    Input& input = Service<Input>();
    MenuInput& menu = Service<MenuInput>();
    if (!menu.Cancel() && !input.WasPressedIntoText(Key::Escape)) return false;
    input.Consume(menu.Action("Cancel"));
    return true;
}

PresenterBase* PresenterBase::TopDialog() { return IsAnyDialogShown() ? Shown().back().Get() : nullptr; }

bool PresenterBase::Visible() const { return IsVisible(_view.Get()); }

void PresenterBase::SetVisible(bool visible) {
    _log.Debug((visible ? "showing " : "hiding ") + ViewName(), "Visible");
    ApplyVisible(visible);
}

void PresenterBase::ApplyVisible(bool visible) {
    if (_view) velkor::SetVisible(_view.Get(), visible);
    if (!CapturesInput()) return;
    if (visible) {
        Remember(this);
        // The focus starts inside the dialog, where keys and the gamepad reach it: on its first widget that may
        // begin the focus, else on its first widget.
        if (Widget* first = FirstWidget(_view.Get(), true) ?: FirstWidget(_view.Get(), false)) first->TakeFocus();
    } else {
        Forget(this);
    }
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
    // Escape and the gamepad's back always lead out of the dialog on top, also while the game stands still.
    if (CapturesInput() && TopDialog() == this && Visible() && TakeBack()) OnBack();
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
    Forget(this);
    if (_locale) _locale->OnLanguageChanged.Remove(this);
}

} // namespace quellora::velkor
