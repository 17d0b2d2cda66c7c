#pragma once

#include "engine/scene/component.h"
#include "sdk/core/velkor_logger.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace quellora::velkor {

class UIDocument;
class VelkorLocale;
class VelkorPanelSettings;

/// The model of the screens that need none.
struct EmptyModel {};

/// What every SDK screen shares whatever its model: its view document, visibility, re-translation when the SDK's
/// language changes, and the style class that lifts a dialog's panel while the on-screen keyboard is up.
///
/// A screen loads the view document named after its type without the word "Presenter", from `sdk/views/`.
class PresenterBase : public Component {
public:
    static constexpr const char* kKeyboardShownClass = "dialog-box-keyboard-shown";

    void Describe(Fields&) override {}

    virtual bool Visible() const;
    virtual void SetVisible(bool visible);

    /// Loads and hides the view, and puts it on the panel.
    void LoadView(std::shared_ptr<VelkorPanelSettings> panelSettings);
    /// The view document's name: the type's name with every "Presenter" taken out.
    std::string ViewName() const;
    void OnLanguageChanged(const std::string& language);

    /// Whether one of the dialogs is showing, and which was shown last: the one that Escape leads out of.
    static bool IsAnyDialogShown();
    static PresenterBase* TopDialog();

    /// The root element of the view.
    Entity* View() const { return _view.Get(); }
    UIDocument* Document() const { return _uiDoc.Get(); }
    VelkorLocale* Locale() const { return _locale.get(); }

protected:
    /// Dialogs: Escape and the gamepad's back lead out of the one on top, and the focus starts in it when it shows.
    virtual bool CapturesInput() const { return false; }
    /// Makes the view visible without the log line of `SetVisible`, as some dialogs show themselves.
    void ShowSilently() { ApplyVisible(true); }
    /// Escape or the gamepad's back while this is the top dialog; it must leave the dialog.
    virtual void OnBack() {}
    /// Whether this frame's Escape or gamepad's back is still to be answered, answering it: also the Escape that ends
    /// the typing in a field, so each press goes back one step.
    static bool TakeBack();
    virtual void Attach() {}
    virtual void Detach() {}
    void JoinLocale(std::shared_ptr<VelkorLocale> locale);
    void OnUpdate() override;
    void OnDestroy() override;

    VelkorLogger _log{"Presenter"};
    /// The dialog's panel, set by the screen when it sets up its view; while it is null the keyboard changes nothing.
    Ref<Entity> panelVE;

private:
    void ApplyVisible(bool visible);

    Ref<Entity> _view;
    Ref<UIDocument> _uiDoc;
    /// Shared, so that a screen that outlives the SDK's instance can still leave the language event.
    std::shared_ptr<VelkorLocale> _locale;
};

/// A screen over a model of its own. The model is not owned: whoever made the screen keeps it alive.
template <class TModel>
class Presenter : public PresenterBase {
public:
    void Init(TModel* model, std::shared_ptr<VelkorPanelSettings> panelSettings, std::shared_ptr<VelkorLocale> locale) {
        LoadView(std::move(panelSettings));
        SetModel(model);
        JoinLocale(std::move(locale));
    }

    /// Leaves the held model, if any, then takes the new one, if any.
    void SetModel(TModel* model) {
        if (Model) Detach();
        Model = model;
        if (Model) Attach();
    }

    TModel* Model = nullptr;
};

} // namespace quellora::velkor
