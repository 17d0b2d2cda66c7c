#pragma once

#include "engine/scene/component.h"
#include "game/core/clock/light_switch_state.h"

namespace quellora {

class Light;

/// An object with a look for the day and one for the night. An activator asks it to switch instead of hiding it.
class LightDayNightScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDay();
    void OnNight();

private:
    std::vector<Ref<Entity>> objToActivateOnDay;
    std::vector<Ref<Entity>> objToActivateOnNight;
};

/// Shows some objects by day and others at night; inside the shop the light switch can overrule the clock.
class DayNightObjectActivator final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Puts the object under the light switch if it stands in the shop. Call it again after moving the object.
    void DetectLightSwitchArea();
    void LightSwitchStateChangedListener(LightSwitchStateEnum state);
    /// Shows or hides the day's objects; those that switch themselves take the day's look, or the night's.
    void SetDayObject(bool active);
    /// Shows or hides the night's objects; those that switch themselves take the night's look, or the day's.
    void SetNightObject(bool active);

private:
    void OnEnable() override;
    void OnDisable() override;

    void Initialize();
    void SettingsLight();
    void FollowClock();
    void ShowLook(bool isDay);
    void ShowPhase(bool isDay);

    std::vector<Ref<Entity>> activeOnDay;
    std::vector<Ref<Entity>> activeOnNight;
    /// Switch by the two hours below instead of the clock's phase.
    bool useCustomDayNightTime = true;
    bool use6To18ForCustomDayNight = true;
    int customDayStart = 0;
    int customNightStart = 0;
    /// Lights of the object that follow the graphics settings.
    std::vector<Ref<Light>> lightsYangTidakMasukDayNightManager;

    bool inLightSwitchArea = false;
    LightSwitchStateEnum switchState = LightSwitchStateEnum::Auto;
};

} // namespace quellora
