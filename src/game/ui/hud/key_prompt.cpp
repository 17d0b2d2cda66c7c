#include "engine/base/strings.h"
#include "engine/ui/label.h"
#include "game/core/collections.h"
#include "game/player/input/input_manager.h"
#include "game/ui/localization/input_token.h"

namespace quellora {
namespace {

std::string GlyphOf(const InputBinding& binding) {
    constexpr std::pair<std::string_view, std::string_view> kMouseSprites[] = {{"<Mouse>/leftButton", "Left"},
                                                                               {"<Mouse>/rightButton", "Right"},
                                                                               {"<Mouse>/middleButton", "Middle"},
                                                                               {"<Mouse>/scroll", "Middle"}};
    for (const auto& [path, sprite] : kMouseSprites) {
        if (binding.EffectivePath() == path) return fmt::format(R"(<sprite="Mouse" name="{}">)", sprite);
    }
    if (binding.EffectivePath() == "<Mouse>/delta") return "<icon=mouse>";
    if (!binding.EffectivePath().starts_with("<Gamepad>")) return binding.DisplayString();

    InputBinding held;
    held.path = binding.modifier;
    return (held.path.empty() ? "" : GlyphOf(held)) + GamepadIconTag(binding.DisplayString());
}

/// All four keys of a direction, as they lie on the keyboard.
std::string KeysOf(const InputAction& direction) {
    std::vector<std::string> keys;
    for (std::string_view name : {"Up", "Left", "Down", "Right"}) {
        if (const auto* key = FindBy(direction.Bindings(), &InputBinding::name, name)) keys.push_back(GlyphOf(*key));
    }
    return Join(keys, " ");
}

} // namespace

/// Keeps its entity's label on the key of an action, through rebinding and changes of device.
class KeyPrompt final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("action", action);
        fields.Value("gamepadAction", gamepadAction);
    }

private:
    void OnEnable() override { OnUpdate(); }

    void OnUpdate() override {
        const InputBinding* binding = FindBinding();
        if (!binding || binding->EffectivePath() == shownPath) return;
        shownPath = binding->EffectivePath();
        Get<Label>()->SetText(binding->name.empty() ? GlyphOf(*binding) : KeysOf(*FindAction()));
    }

    const InputAction* FindAction() const {
        const InputManager* input = InputManager::Instance();
        const bool hasOwnAction = input && InputManager::IsGamepad() && !gamepadAction.empty();
        return input ? input->inputActions->FindAction(hasOwnAction ? gamepadAction : action) : nullptr;
    }

    const InputBinding* FindBinding() const {
        const InputAction* found = FindAction();
        if (!found) return nullptr;
        if (InputManager::IsGamepad()) return found->FindBinding("<Gamepad>");
        const InputBinding* key = found->FindBinding("<Keyboard>");
        return key ? key : found->FindBinding("<Mouse>");
    }

    std::string action;
    /// For what a gamepad does by another action.
    std::string gamepadAction;
    std::string shownPath;
};

REGISTER_COMPONENT(KeyPrompt);

} // namespace quellora
