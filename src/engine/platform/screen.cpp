/*
 * Holds size, focus and cursor wishes; SetSize and SetFocus store a new value before invoking
 * their event, so listeners read it, and repeats invoke nothing.
 */
#include "engine/platform/screen.h"

namespace quellora {

void Screen::SetCursor(CursorLock lock, bool visible) {
    cursorLock = lock;
    cursorVisible = visible;
    if (lock == CursorLock::Locked) ++timesLocked;
}

void Screen::SetSize(glm::ivec2 pixels) {
    if (pixels == size || pixels.x <= 0 || pixels.y <= 0) return;
    size = pixels;
    onResized.Invoke();
}

void Screen::SetFocus(bool focused) {
    if (focused == hasFocus) return;
    hasFocus = focused;
    onFocusChanged.Invoke(focused);
}

} // namespace quellora
