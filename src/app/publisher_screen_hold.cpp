#include "engine/base/services.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "game/player/input/input_manager.h"
#include "sdk/core/velkor.h"

namespace quellora {

/// While one of the publisher's screens is up, the game's own keys rest and the cursor is free, so that the pointer,
/// the keys, the gamepad and Escape reach the screen alone. Time goes on: the screens run on real time.
class PublisherScreenHold final : public Component {
public:
    void Describe(Fields&) override {}

private:
    void OnUpdate() override {
        const bool shown = velkor::Velkor::IsAnyScreenShown();
        if (shown) {
            // Every frame, since a screen of the game that was closing may still take the cursor.
            Screen& screen = Service<Screen>();
            if (screen.cursorLock != CursorLock::None || !screen.cursorVisible) {
                if (!holding) cursorLock = screen.cursorLock;
                screen.SetCursor(CursorLock::None, true);
            }
            if (InputManager* input = InputManager::Instance()) input->inputActions->isSuspended = true;
            holding = true;
        } else if (holding) {
            holding = false;
            if (InputManager* input = InputManager::Instance()) input->inputActions->isSuspended = false;
            const CursorLock lock = std::exchange(cursorLock, CursorLock::None);
            if (lock != CursorLock::None) Service<Screen>().SetCursor(lock, lock != CursorLock::Locked);
        }
    }

    bool holding = false;
    CursorLock cursorLock = CursorLock::None;
};

REGISTER_COMPONENT(PublisherScreenHold);

} // namespace quellora
