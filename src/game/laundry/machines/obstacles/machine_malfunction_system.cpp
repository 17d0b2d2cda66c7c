/*
 * Rolls for a breakdown by tier and adds up repair hits until the object is mended. Nothing here
 * remembers whether it is broken: the caller acts on the result of RollChanches and calls Init
 * before each repair.
 */
#include "game/laundry/machines/obstacles/machine_malfunction_system.h"

#include "engine/base/random.h"
#include "game/core/collections.h"
#include "game/ui/widgets/obstacle_health_indicator.h"

namespace quellora {

REGISTER_COMPONENT(MachineMalfunctionSystem);

void MachineMalfunctionSystem::Describe(Fields& fields) {
    fields.Value("malfunctionChances", malfunctionChances);
    fields.Value("malfunctionHealthBar", malfunctionHealthBar);
    fields.Value("interactCountRequired", interactCountRequired);
    fields.Value("onMalfunctionFix", onMalfunctionFix);
    fields.Operation("RollChanches", &MachineMalfunctionSystem::RollChanches);
    fields.Operation("Init", &MachineMalfunctionSystem::Init);
    fields.Operation("OnInteracted", &MachineMalfunctionSystem::OnInteracted);
}

bool MachineMalfunctionSystem::RollChanches(int tier) {
    const ObstacleChances* entry = FindBy(malfunctionChances, &ObstacleChances::tier, tier);
    // The comparison is strict, so a chance of 0 never breaks it, even on a roll of 0.
    return entry && Random().Range(0.0f, 100.0f) < entry->chances;
}

void MachineMalfunctionSystem::Init() {
    _currentHit = 0;
    if (malfunctionHealthBar) malfunctionHealthBar->InitBar();
}

void MachineMalfunctionSystem::OnInteracted(int value) {
    _currentHit += value;
    if (malfunctionHealthBar) malfunctionHealthBar->UpdateBarVisual(value);
    // Strengths add up: if 5 are required, hits of 2 give 2, 4 and 6, and the third completes the
    // repair. The total stays until Init clears it.
    if (_currentHit < interactCountRequired) return;
    if (malfunctionHealthBar) malfunctionHealthBar->ShowComplete(true);
    onMalfunctionFix.Invoke();
}

} // namespace quellora
