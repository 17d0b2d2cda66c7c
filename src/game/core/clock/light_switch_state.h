#pragma once

namespace quellora {

/// The shop's light switch. The value is saved with the slot.
enum class LightSwitchStateEnum { Auto, On, Off };

} // namespace quellora
