#include "engine/input/input.h"
#include "game/core/game_input_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/phone/smartphone_system.h"
#include "game/player/input/input_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

/// The screen manager, unless something above the screens has the keys.
GameUIScreensManager* ListeningManager() {
    GameUIScreensManager* screens = GameUIScreensManager::Existing();
    const GameInputManager* context = GameInputManager::Existing();
    const UIUtilityManager* windows = UIUtilityManager::Existing();
    if (!screens || screens->isPCShortcutDisabled || SceneLoadManager::IsLoadingScreenUp()) return nullptr;
    if (context && (context->isEscapeDisabled || context->isInClaimRewardPanel)) return nullptr;
    return windows && windows->IsBlocking() ? nullptr : screens;
}

/// Closing a screen frees the player, so none may open over something else that holds them.
bool IsPlayerFree(const GameUIScreensManager& screens) {
    const GameInputManager* context = GameInputManager::Existing();
    return !screens.IsHudDisabled() && !(context && context->isInDead);
}

} // namespace

/// The menu key opens the pause panel; it and the back key lead out of the current screen.
class ScreenBackKey final : public Component {
    void OnUpdate() override {
        const InputManager* input = InputManager::Instance();
        GameUIScreensManager* screens = ListeningManager();
        if (!input || !screens) return;

        if (screens->CurrOpenScreen()) {
            const bool isBack = input->backAction->WasPressedThisFrame();
            if (!isBack && !input->closeMenuAction->WasPressedThisFrame()) return;
            screens->BackBtnPressed();
            return ConsumeKeys(*input);
        }
        if (auto* phone = SmartphoneSystem::Existing(); phone && phone->IsSmartphoneOpen()) {
            if (!IsPlayerFree(*screens)) return;
            if (InputManager::IsGamepad() && input->closeMenuAction->WasPressedThisFrame()) {
                phone->CloseSmartphone();
                return ConsumeKeys(*input);
            }
            if (input->backAction->WasPressedThisFrame()) {
                phone->BackBtnPressed();
                ConsumeKeys(*input);
            }
            return;
        }
        if (input->menuInputAction->WasPressedThisFrame() && IsPlayerFree(*screens)) {
            screens->OpenPauseScreen();
            ConsumeKeys(*input);
        }
    }

    /// The keys that lead out share their buttons, and one press takes one step.
    static void ConsumeKeys(const InputManager& input) {
        for (const InputAction* key : {input.backAction, input.closeMenuAction, input.menuInputAction})
            Service<Input>().Consume(*key);
    }
};

/// A key that opens a screen. On the keyboard it also closes it again.
class ScreenShortcut final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("action", action);
        fields.Value("screen", screen);
        fields.Value("onPressed", onPressed);
    }

private:
    void OnUpdate() override {
        const InputManager* input = InputManager::Instance();
        const InputAction* key = input ? input->inputActions->FindAction(action) : nullptr;
        GameUIScreensManager* screens = key && key->WasPressedThisFrame() ? ListeningManager() : nullptr;
        if (!screens) return;

        if (IsPlayerFree(*screens)) {
            onPressed.Invoke();
            return Service<Input>().Consume(*key);
        }
        // A gamepad's shortcuts are on the direction pad, which moves the focus inside a screen.
        if (screens->IsCurrent(screen) && !InputManager::IsGamepad()) {
            screens->BackBtnPressed();
            Service<Input>().Consume(*key);
        }
    }

    std::string action;
    /// The class of the screen that it opens.
    std::string screen;
    Event<> onPressed;
};

REGISTER_COMPONENT(ScreenBackKey);
REGISTER_COMPONENT(ScreenShortcut);

} // namespace quellora
