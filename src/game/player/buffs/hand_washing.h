#pragma once

#include "engine/scene/entity.h"

namespace quellora {

/// The sink holds the player, and the soap delays its buff, for the same time.
inline constexpr float kHandWashingSeconds = 3;

/// Shows the entity and plays the particle systems at and below it, or lets their last particles die away.
void SetFlowing(Entity* effect, bool isFlowing);

} // namespace quellora
