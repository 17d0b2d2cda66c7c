#pragma once

namespace quellora {

/// The upgradable tools. Saved by number. Gunting is the scissors.
enum class ToolTypeEnum { Brush, Wrench, BaseballBat, WateringCan, Gunting, Roller };

} // namespace quellora
