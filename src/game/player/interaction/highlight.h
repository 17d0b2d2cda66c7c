#pragma once

namespace quellora {

class Outline;

/// Fades an outline in or out for `holder`; null does nothing. It stays dark, or goes dark, while the player hides the
/// HUD. One outline may serve several holders, such as a machine that can be picked up and the actions that it offers:
/// it stays lit until the last of them lets it go.
void SetHighlight(Outline* outline, const void* holder, bool active);

} // namespace quellora
