/*
 * Swaps sets of scene objects between a day look and a night look, and applies the light settings
 * to a list of lamps. The look follows the clock's phase, or custom hours, unless the object lies
 * in the light switch's area and the switch is set by hand. FollowClock and the switch listener
 * make that decision; the Set and Show methods carry it out. Objects with a LightDayNightScript
 * swap their own lists instead of being shown or hidden whole.
 */
#include "game/core/clock/day_night_object_activator.h"

#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/clock/light_switch_manager.h"
#include "game/core/game_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/settings/settings_script.h"

namespace quellora {
namespace {

/// Shows or hides the plain objects, and gives those that switch themselves to `onScript`.
void Switch(const std::vector<Ref<Entity>>& objects, bool active, void (LightDayNightScript::*onScript)()) {
    for (Entity* object : objects) {
        if (!object) continue;
        // An object with the script is not shown or hidden itself, only told which look to take; a
        // null onScript leaves it as it is.
        if (auto* script = object->Get<LightDayNightScript>()) {
            if (onScript) (script->*onScript)();
        } else {
            object->SetActive(active);
        }
    }
}

} // namespace

REGISTER_COMPONENT(LightDayNightScript);
REGISTER_COMPONENT(DayNightObjectActivator);

void LightDayNightScript::Describe(Fields& fields) {
    fields.Value("objToActivateOnDay", objToActivateOnDay);
    fields.Value("objToActivateOnNight", objToActivateOnNight);
}

void LightDayNightScript::OnDay() {
    // An entity in both lists ends up inactive, here and in OnNight, since the deactivation comes
    // second.
    SetAllActive(objToActivateOnDay, true);
    SetAllActive(objToActivateOnNight, false);
}

void LightDayNightScript::OnNight() {
    SetAllActive(objToActivateOnNight, true);
    SetAllActive(objToActivateOnDay, false);
}

void DayNightObjectActivator::Describe(Fields& fields) {
    fields.Value("activeOnDay", activeOnDay);
    fields.Value("activeOnNight", activeOnNight);
    fields.Value("useCustomDayNightTime", useCustomDayNightTime);
    fields.Value("use6To18ForCustomDayNight", use6To18ForCustomDayNight);
    fields.Value("customDayStart", customDayStart);
    fields.Value("customNightStart", customNightStart);
    fields.Value("lightsYangTidakMasukDayNightManager", lightsYangTidakMasukDayNightManager);
    fields.Value("inLightSwitchArea", inLightSwitchArea);
    fields.Operation("DetectLightSwitchArea", &DayNightObjectActivator::DetectLightSwitchArea);
    fields.Operation("SetDayObject", &DayNightObjectActivator::SetDayObject);
    fields.Operation("SetNightObject", &DayNightObjectActivator::SetNightObject);
}

void DayNightObjectActivator::OnEnable() {
    // The same lamps stand in the menu's street, where there is no game to wait for.
    if (GameManager::HasInstance()) GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
}

void DayNightObjectActivator::OnDisable() {
    if (auto* clock = DayNightManager::Existing()) {
        clock->OnDayStartEvent.Remove(this);
        clock->OnNightStartEvent.Remove(this);
        clock->OnHourElapsed.Remove(this);
    }
    if (auto* settings = SettingsScript::Existing()) settings->OnSettingsChanged.Remove(this);
    if (auto* lightSwitch = LightSwitchManager::Existing()) lightSwitch->OnStateChanged.Remove(this);
}

void DayNightObjectActivator::Initialize() {
    // The object may have been disabled while it waited. The OnDisable call drops earlier
    // subscriptions, so enabling again during the wait does not double them.
    if (!IsActiveAndEnabled()) return;
    OnDisable();
    // Overrides the authored hours, which matter only when useCustomDayNightTime is set as well.
    if (use6To18ForCustomDayNight) {
        customDayStart = 6;
        customNightStart = 18;
    }
    SettingsLight();
    // A fixture of the shop is never placed, so it looks for the switch by itself.
    if (inLightSwitchArea) DetectLightSwitchArea();
    if (auto* settings = SettingsScript::Existing()) {
        settings->OnSettingsChanged.Add(this, &DayNightObjectActivator::SettingsLight);
    }

    DayNightManager* clock = DayNightManager::Existing();
    if (!clock) return;
    FollowClock();
    if (useCustomDayNightTime) {
        // Custom hours need not match the clock's phases, so the hour event is used; CurrentHour
        // already holds the new hour when it comes.
        clock->OnHourElapsed.Add(this, &DayNightObjectActivator::FollowClock);
    } else {
        clock->OnDayStartEvent.Add(this, &DayNightObjectActivator::FollowClock);
        clock->OnNightStartEvent.Add(this, &DayNightObjectActivator::FollowClock);
    }
}

void DayNightObjectActivator::SettingsLight() {
    const bool areLampsOn = OfflineDataManager::Instance()->global.lighting > 0;
    const bool areShadowsOn = Service<QualitySettings>().shadowDistance > 0;
    for (Light* light : lightsYangTidakMasukDayNightManager) {
        if (!light) continue;
        // Directional lights ignore the lighting setting and stay on, but the shadow setting
        // applies to them too.
        light->SetEnabled(areLampsOn || light->type == LightType::Directional);
        light->castShadows = areShadowsOn && !light->HasTag("FxTemporaire");
    }
}

void DayNightObjectActivator::DetectLightSwitchArea() {
    LightSwitchManager* lightSwitch = LightSwitchManager::Existing();
    if (!lightSwitch) return;
    // Dropped before the area is tested, so a moved object holds at most one subscription, and
    // none once outside, where it goes back to the clock.
    lightSwitch->OnStateChanged.Remove(this);
    inLightSwitchArea = LightSwitchManager::IsObjectInArea(*entity);
    if (!inLightSwitchArea) return FollowClock();
    lightSwitch->OnStateChanged.Add(this, &DayNightObjectActivator::LightSwitchStateChangedListener);
    LightSwitchStateChangedListener(lightSwitch->currState);
}

void DayNightObjectActivator::LightSwitchStateChangedListener(LightSwitchStateEnum state) {
    switchState = state;
    if (state == LightSwitchStateEnum::Auto) {
        FollowClock();
    } else {
        // Off gives the day look, in which the night objects are hidden; a state other than Off
        // and Auto gives the night look at whatever hour.
        ShowLook(state == LightSwitchStateEnum::Off);
    }
}

void DayNightObjectActivator::FollowClock() {
    const DayNightManager* clock = DayNightManager::Existing();
    // A switch set by hand outranks the clock, so the clock's events can stay connected and are
    // ignored until the state is Auto again.
    if (!clock || (inLightSwitchArea && switchState != LightSwitchStateEnum::Auto)) return;
    if (useCustomDayNightTime) {
        // With 6 and 18, hour 17 is day and 18 is night. The start has to be below the end: a day
        // over midnight would never match.
        ShowLook(clock->CurrentHour() >= customDayStart && clock->CurrentHour() < customNightStart);
    } else {
        ShowPhase(!clock->IsNight());
    }
}

void DayNightObjectActivator::ShowLook(bool isDay) {
    SetDayObject(isDay);
    SetNightObject(!isDay);
}

void DayNightObjectActivator::SetDayObject(bool active) {
    Switch(activeOnDay, active, active ? &LightDayNightScript::OnDay : &LightDayNightScript::OnNight);
}

void DayNightObjectActivator::SetNightObject(bool active) {
    // Inverse of the day list: when the night objects go off, those with a script are told OnDay.
    // Thus ShowLook reaches a script through either list.
    Switch(activeOnNight, active, active ? &LightDayNightScript::OnNight : &LightDayNightScript::OnDay);
}

// An object with a script has to be in both lists to change at both phases; listed only for the
// night, it takes the night look and keeps it through the next day.
void DayNightObjectActivator::ShowPhase(bool isDay) {
    // Here an object that switches itself hears only of the phase under which it is listed.
    Switch(activeOnDay, isDay, isDay ? &LightDayNightScript::OnDay : nullptr);
    Switch(activeOnNight, !isDay, isDay ? nullptr : &LightDayNightScript::OnNight);
}

} // namespace quellora
