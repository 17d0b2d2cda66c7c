#pragma once

namespace quellora {

class Outline;

/// Fades an outline in or out; null does nothing. It stays dark, or goes dark, while the player hides the HUD.
void SetHighlight(Outline* outline, bool active);

} // namespace quellora
