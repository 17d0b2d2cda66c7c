#pragma once

#include <string_view>

// The usual combinations of PlayerScript's switches. They do nothing in a scene without a player.
namespace quellora {

/// No walking or looking.
void HoldPlayerInPlace(bool isHeld, std::string_view sourceID = "default");
/// Nor any action, as behind a fade.
void HoldPlayerStill(bool isHeld, std::string_view sourceID = "default");
/// In place and with the cursor out, as before a screen.
void HoldPlayerWithCursor(bool isHeld, std::string_view sourceID = "default");

} // namespace quellora
