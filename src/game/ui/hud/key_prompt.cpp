#include "engine/ui/label.h"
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
    if (!binding.EffectivePath().starts_with("<Gamepad>")) return binding.DisplayString();

    InputBinding held;
    held.path = binding.modifier;
    return (held.path.empty() ? "" : GlyphOf(held)) + GamepadIconTag(binding.DisplayString());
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
        Get<Label>()->SetText(GlyphOf(*binding));
    }

    const InputBinding* FindBinding() const {
        const InputManager* input = InputManager::Instance();
        if (!input) return nullptr;
        const bool isGamepad = InputManager::IsGamepad();
        const InputAction* found =
            input->inputActions->FindAction(isGamepad && !gamepadAction.empty() ? gamepadAction : action);
        if (!found) return nullptr;
        if (isGamepad) return found->FindBinding("<Gamepad>");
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
