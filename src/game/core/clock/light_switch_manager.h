#pragma once

#include "game/core/clock/light_switch_state.h"
#include "game/core/scene_instance.h"

namespace quellora {

/// The state of the shop's light switch, which overrules the clock for the lamps in the shop.
class LightSwitchManager final : public SceneInstance<LightSwitchManager> {
public:
    /// Auto, On, Off and round again.
    void ChangeState();
    LightSwitchStateEnum Save() const { return currState; }
    void Load(LightSwitchStateEnum savedState);
    static bool IsObjectInArea(const Entity& object);

    LightSwitchStateEnum currState = LightSwitchStateEnum::Auto;
    Event<LightSwitchStateEnum> OnStateChanged;
};

} // namespace quellora
