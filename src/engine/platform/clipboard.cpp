/*
 * Keeps its own copy first, then passes it to SDL if video runs.
 */
#include "engine/platform/clipboard.h"

#include <SDL.h>

namespace quellora {

void Clipboard::SetText(const std::string& value) {
    text = value;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

} // namespace quellora
