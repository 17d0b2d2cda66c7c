#include "engine/base/strings.h"
#include "engine/platform/device_info.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/collections.h"
#include "game/player/input/input_manager.h"
#include "game/ui/localization/input_token.h"

namespace quellora {
namespace {

/// All four keys of a direction, as they lie on the keyboard.
std::string KeysOf(const InputAction& direction) {
    std::vector<std::string> keys;
    for (std::string_view name : {"Up", "Left", "Down", "Right"}) {
        if (const auto* key = FindBy(direction.Bindings(), &InputBinding::name, name)) keys.push_back(GlyphOf(*key));
    }
    return Join(keys, " ");
}

std::string CapText(const InputAction& action, const InputBinding& binding) {
    if (!binding.name.empty()) return KeysOf(action);
    const std::string glyph = GlyphOf(binding);
    // A picture has letters of its own inside, which are too small at the size of a key's name.
    return glyph.starts_with('<') ? fmt::format("<size=130%>{}</size>", glyph) : glyph;
}

} // namespace

/// Keeps its entity's label on the key of an action, through rebinding and changes of device.
/// The cap vanishes on a device that has no key for the action, and on a phone's touch screen, which has no keys.
class KeyPrompt final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("action", action);
        fields.Value("gamepadAction", gamepadAction);
    }

private:
    void OnEnable() override { OnUpdate(); }

    void OnUpdate() override {
        const InputAction* found = FindAction();
        const bool hasKeys = InputManager::IsGamepad() || !Service<DeviceInfo>().IsMobile();
        const InputBinding* binding = found && hasKeys ? BindingInUse(*found) : nullptr;
        if (Image* cap = Get<Image>()) cap->SetEnabled(binding != nullptr);
        const std::string_view path = binding ? std::string_view(binding->EffectivePath()) : "";
        if (path == shownPath) return;
        shownPath = path;
        Get<Label>()->SetText(binding ? CapText(*found, *binding) : "");
    }

    const InputAction* FindAction() const {
        const InputManager* input = InputManager::Instance();
        const bool hasOwnAction = input && InputManager::IsGamepad() && !gamepadAction.empty();
        return input ? input->inputActions->FindAction(hasOwnAction ? gamepadAction : action) : nullptr;
    }

    std::string action;
    /// For what a gamepad does by another action.
    std::string gamepadAction;
    std::string shownPath;
};

REGISTER_COMPONENT(KeyPrompt);

} // namespace quellora
