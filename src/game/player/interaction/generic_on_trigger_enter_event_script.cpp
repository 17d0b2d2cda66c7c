/*
 * Invokes one event, and by chance a second, when its trigger relay reports an entry. Unless it is
 * available all the time, it also follows the day clock and switches its collider as the hour
 * enters or leaves its window.
 */
#include "game/player/interaction/generic_on_trigger_enter_event_script.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/core/relays/contact_relays.h"

namespace quellora {

REGISTER_COMPONENT(GenericOnTriggerEnterEventScript);

void GenericOnTriggerEnterEventScript::Describe(Fields& fields) {
    fields.Value("onEnter", onEnter);
    fields.Value("isAvailableAllTheTime", isAvailableAllTheTime);
    fields.Value("timeStartAvailable", timeStartAvailable);
    fields.Value("timeStopAvailable", timeStopAvailable);
    fields.Value("_isRandom", _isRandom);
    fields.Value("_randomChance", _randomChance);
    fields.Value("onEnterRandomChance", onEnterRandomChance);
    fields.Value("_onTrigger", _onTrigger);
    fields.Value("_col", _col);
    fields.Operation("Execute", &GenericOnTriggerEnterEventScript::Execute);
}

void GenericOnTriggerEnterEventScript::OnStart() {
    if (!_col) _col = Get<Collider>();
    if (!_onTrigger) {
        _onTrigger = Get<TriggerEnterRelay>();
        _onTrigger->triggerEntered.Add(this, [this] { Execute(); });
    }
    if (!isAvailableAllTheTime) GameManager::WaitUntilInitialize(this, [this] { FollowClock(); });
}

void GenericOnTriggerEnterEventScript::FollowClock() {
    DayNightManager* clock = DayNightManager::Existing();
    if (!clock) return;
    clock->timeChanged.Add(this, [this](int, int, float timeOfDay) { CheckTime(timeOfDay); });
    // Applies the present hour at once instead of waiting for the next change.
    CheckTime(clock->timeOfDay);
}

void GenericOnTriggerEnterEventScript::CheckTime(float timeOfDay) {
    if (isAvailableAllTheTime) return;
    const bool hasStarted = timeOfDay >= timeStartAvailable;
    const bool hasStopped = timeOfDay >= timeStopAvailable;
    // From 8 to 17 it is on at 12 and off at exactly 17. From 22 to 6 it is on at 23 and at 3, and
    // off at 12. Equal hours keep it on all day.
    const bool isInside =
        timeStartAvailable < timeStopAvailable ? hasStarted && !hasStopped : hasStarted || !hasStopped;
    // Only on a change, so that a volume which an event has switched off stays off until its next window.
    if (std::exchange(isTriggerActive, isInside) != isInside) _col->SetEnabled(isInside);
}

void GenericOnTriggerEnterEventScript::Execute() {
    onEnter.Invoke();
    // The comparison is strict: a chance of 50 wins on draws of 1 to 49, and a chance of 1 never
    // does.
    if (_isRandom && _randomChance > static_cast<float>(Random().Range(1, 100))) onEnterRandomChance.Invoke();
}

} // namespace quellora
