/*
 * Draws the gamepad's cursor where the virtual mouse input puts it, and trades visibility with the
 * real cursor. The entity switches itself off on creation and InputManager switches it on when a
 * gamepad comes into use. From then on each late update copies the position and shows or hides the
 * graphic, while device changes restore the real cursor's lock and visibility for the menu or the
 * player.
 */
#include "game/player/input/gamepad_virtual_mouse.h"

#include "engine/input/virtual_mouse_input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/ui/menu/main_menu_manager.h"

namespace quellora {

REGISTER_COMPONENT(GamepadVirtualMouse);

void GamepadVirtualMouse::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("canvasTrans", canvasTrans);
    fields.Required("cursorTrans", cursorTrans);
    fields.Required("virtualMouseInput", virtualMouseInput);
    fields.Value("padding", padding);
}

void GamepadVirtualMouse::OnCreate() {
    Singleton::OnCreate();
    SetActive(false);
}

void GamepadVirtualMouse::OnStart() {
    // Scales the speed from canvas units to pixels, once: at a canvas scale of 1.5, a speed of 400
    // becomes 600.
    virtualMouseInput->cursorSpeed *= canvasTrans->LocalScale().x;
    ResetCursorToCenter();
    OnDeviceChangedListener(false);
    ListenForDeviceChange();
    // Each scene brings its own input manager.
    Scenes().sceneLoaded.Add(this, [this] { ListenForDeviceChange(); });
}

void GamepadVirtualMouse::ListenForDeviceChange() {
    InputManager* input = InputManager::Instance();
    // The listener check keeps a scene load that leaves the same input manager in place from
    // subscribing twice.
    if (!input || input->OnControlDeviceChanged.HasListener(this)) return;
    input->OnControlDeviceChanged.Add(this, &GamepadVirtualMouse::OnDeviceChangedListener);
}

void GamepadVirtualMouse::OnLateUpdate() {
    // Recomputed each frame so the margin follows the canvas scale: a padding of 20 at scale 1.5
    // gives 30 pixels.
    virtualMouseInput->margin = padding * canvasTrans->LocalScale().x;
    cursorTrans->SetPosition({virtualMouseInput->position, 0});
    ShowCursorGraphic(virtualMouseInput->IsOut());
}

void GamepadVirtualMouse::ShowCursorGraphic(bool visible) {
    // The real cursor is touched only when the graphic changes, so visibility set elsewhere is not
    // overwritten every frame.
    if (visible == cursorTrans->IsActiveSelf()) return;
    cursorTrans->SetActive(visible);
    Screen& screen = Service<Screen>();
    screen.cursorVisible = !visible && screen.cursorLock != CursorLock::Locked;
}

Vec2 GamepadVirtualMouse::CursorPosition() const { return virtualMouseInput->position; }

void GamepadVirtualMouse::ResetCursorToCenter() {
    virtualMouseInput->position = Vec2(Service<Screen>().Size()) / 2.0f;
    cursorTrans->SetPosition({virtualMouseInput->position, 0});
}

void GamepadVirtualMouse::OnDeviceChangedListener(bool) {
    const auto* player = GameManager::HasInstance() ? PlayerScript::Existing() : nullptr;
    // The menu takes precedence over a player. With neither present, both cursors stay as they
    // are.
    if (MainMenuManager::HasInstance()) {
        Service<Screen>().SetCursor(CursorLock::Confined, true);
    } else if (player) {
        const bool isShown = player->IsCursorEnabled();
        Service<Screen>().SetCursor(isShown ? CursorLock::Confined : CursorLock::Locked, isShown);
    } else {
        return;
    }
    // Comes after the lock is set, because hiding the graphic reads the lock to decide whether the
    // real cursor reappears.
    ShowCursorGraphic(false);
}

} // namespace quellora
