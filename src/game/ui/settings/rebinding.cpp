#include "game/ui/settings/rebinding.h"

#include "engine/input/input.h"
#include "engine/input/input_actions.h"
#include "engine/platform/preferences.h"
#include "engine/ui/widget.h"
#include "game/core/collections.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/input_token.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

namespace {
constexpr std::string_view kRebindsKey = "rebinds";
} // namespace

REGISTER_COMPONENT(RebindActionUI);
REGISTER_COMPONENT(RebindSaveLoad);

void RebindActionUI::Describe(Fields& fields) {
    fields.Required("owner", owner);
    fields.Required("actionName", actionName);
    fields.Required("actionTextUI", actionTextUI);
    fields.Required("bindingText", bindingText);
    fields.Value("bindingName", bindingName);
    fields.Value("device", device);
    fields.Operation("StartInteractiveRebind", [this] { owner->StartInteractiveRebind(*this); });
}

void RebindActionUI::CheckContent() {
    if (owner && !Action()) LogError("{}: no input action \"{}\"", DebugName(), actionName);
}

InputAction* RebindActionUI::Action() const { return owner->Actions().FindAction(actionName); }

std::optional<size_t> RebindActionUI::BindingIndex() const {
    const std::vector<InputBinding>& bindings = Action()->Bindings();
    for (size_t index = 0; index < bindings.size(); ++index) {
        const InputBinding& binding = bindings[index];
        const std::optional<Control> control = Control::FromPath(binding.path);
        if (control && control->Device() == device && binding.name == bindingName && binding.modifier.empty())
            return index;
    }
    return std::nullopt;
}

std::string RebindActionUI::Path() const {
    const std::optional<size_t> index = BindingIndex();
    return index ? Action()->Bindings()[*index].EffectivePath() : "";
}

void RebindActionUI::SetPath(std::string_view path) {
    if (const std::optional<size_t> index = BindingIndex()) Action()->ApplyBindingOverride(*index, path);
}

void RebindActionUI::UpdateBindingDisplay() {
    const std::optional<size_t> index = BindingIndex();
    const InputBinding* shown = index ? &Action()->Bindings()[*index] : nullptr;
    // A chord or a stick cannot be rebound, but the player still has to learn of it.
    if (!shown && device == InputDevice::Gamepad) shown = Action()->FindBinding("<Gamepad>");
    const std::string glyph = shown ? GlyphOf(*shown) : "";
    Get<Widget>()->SetInteractable(Control::FromPath(Path()).has_value());
    bindingText->SetText(glyph.empty() ? "–" : glyph);
}

void RebindSaveLoad::Describe(Fields& fields) {
    fields.Required("actions", actions);
    fields.Required("rebindOverlay", rebindOverlay);
    fields.Required("popupTextUI", popupTextUI);
    fields.Value("reservedControls", reservedControls);
    fields.Operation("ResetAllBinds", &RebindSaveLoad::ResetAllBinds);
}

InputActions& RebindSaveLoad::Actions() const { return Service<Input>().Actions(*actions); }

void RebindSaveLoad::OnLoadBindings() {
    const std::string json = Service<Preferences>().GetString(kRebindsKey);
    if (!json.empty()) Actions().LoadBindingOverridesFromJson(json);
}

void RebindSaveLoad::OnSaveBindings() {
    const std::string json = Actions().SaveBindingOverridesAsJson();
    Preferences& preferences = Service<Preferences>();
    if (json != preferences.GetString(kRebindsKey)) preferences.SetString(kRebindsKey, json);
}

void RebindSaveLoad::StartInteractiveRebind(RebindActionUI& bind) { StartRoutine(WaitForControl(&bind)); }

void RebindSaveLoad::OnDisable() {
    if (rebindOverlay && rebindOverlay->IsActiveSelf()) Service<Input>().CancelCapture();
}

Routine RebindSaveLoad::WaitForControl(Ref<RebindActionUI> bind) {
    const std::string action = LanguageLibraryManager::GetText(bind->actionTextUI->StringID());
    popupTextUI->SetStringIDText("wait-binding-info", {{"[KEYWORD]", action}});
    rebindOverlay->SetActive(true);
    Service<Input>().BeginCapture();
    // A finger is no button, but must be able to cancel too.
    co_await Until([] {
        const Input& input = Service<Input>();
        return input.Captured() || std::ranges::any_of(input.Pointers(), &Pointer::pressed);
    });
    Service<Input>().CancelCapture();
    rebindOverlay->SetActive(false);
    if (const std::optional<Control> control = Service<Input>().Captured()) Rebind(*bind, *control);
}

void RebindSaveLoad::Rebind(RebindActionUI& bind, Control control) {
    const std::string path = control.Path();
    if (control.Device() != bind.device || Contains(reservedControls, path)) return;
    for (RebindActionUI* other : entity->GetAllInChildren<RebindActionUI>(true)) {
        if (other != &bind && other->Path() == path) other->SetPath(bind.Path());
    }
    bind.SetPath(path);
    BindingsChanged();
}

void RebindSaveLoad::ResetAllBinds() {
    Actions().RemoveAllBindingOverrides();
    BindingsChanged();
}

void RebindSaveLoad::BindingsChanged() {
    // At once: no save in the menu gathers them, and the next scene would load the old ones.
    OnSaveBindings();
    for (RebindActionUI* bind : entity->GetAllInChildren<RebindActionUI>(true)) bind->UpdateBindingDisplay();
    // Makes the texts that name a key render again.
    OfflineDataManager* store = OfflineDataManager::Instance();
    store->SetLanguageUsed(store->LanguageUsed());
}

} // namespace quellora
