/*
 * Counts named cooldowns up from 0 to their duration. LoadCooldowns sets all of them to done, lays
 * the saved timers over that and starts the one Tick routine that advances them; until then
 * nothing counts. StartCooldown just rewinds an entry, which Tick picks up on its next round. Ids
 * that are not in the authored list are ignored, so a save cannot add a cooldown.
 */
#include "game/core/cooldown_manager.h"

#include "game/core/collections.h"
#include "game/core/scenes/scene_load_manager.h"

namespace quellora {

REGISTER_COMPONENT(CooldownManager);

void CooldownData::Describe(Fields& fields) {
    fields.Required("cooldownID", cooldownID);
    fields.Required("cooldownDur", cooldownDur);
}

void CooldownManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("cooldownUpdateDelay", cooldownUpdateDelay);
    fields.Value("cooldowns", cooldowns);
    fields.Operation("StartCooldown", &CooldownManager::StartCooldown);
}

void CooldownManager::LoadCooldowns(const std::vector<CooldownSaveData>& saveData) {
    // A second call would start a second Tick, and the cooldowns would run at double speed.
    if (std::exchange(hasLoaded, true)) return;
    for (CooldownData& cooldown : cooldowns) {
        cooldown.timer = cooldown.cooldownDur;
        cooldown.isCooldownDone = true;
    }
    for (const CooldownSaveData& saved : saveData) {
        CooldownData* cooldown = FindCooldown(saved.cooldownID);
        if (!cooldown) continue;
        cooldown->timer = saved.timer;
        // Worked out from the current duration instead of being saved: a timer saved at 30 is done
        // at once if the duration is now 20.
        cooldown->isCooldownDone = saved.timer >= cooldown->cooldownDur;
    }
    StartRoutine(Tick());
}

std::vector<CooldownSaveData> CooldownManager::SaveCooldowns() const {
    std::vector<CooldownSaveData> saveData;
    for (const CooldownData& cooldown : cooldowns) saveData.push_back({cooldown.cooldownID, cooldown.timer});
    return saveData;
}

Routine CooldownManager::Tick() {
    while (true) {
        if (!SceneLoadManager::IsLoadingScreenUp()) {
            for (CooldownData& cooldown : cooldowns) {
                if (cooldown.isCooldownDone || cooldown.timer >= cooldown.cooldownDur) continue;
                // Adds the nominal delay, not measured time. A duration of 1.2 with ticks of 0.5
                // is done at 1.5, which leaves -0.3 remaining.
                cooldown.timer += cooldownUpdateDelay;
                cooldown.isCooldownDone = cooldown.timer >= cooldown.cooldownDur;
            }
        }
        // Stays outside the loading check, or the loop would spin without yielding while the
        // loading screen is up.
        co_await Seconds(cooldownUpdateDelay);
    }
}

CooldownData* CooldownManager::FindCooldown(std::string_view cooldownID) {
    return FindBy(cooldowns, &CooldownData::cooldownID, cooldownID);
}

void CooldownManager::StartCooldown(std::string_view cooldownID) {
    CooldownData* cooldown = FindCooldown(cooldownID);
    if (!cooldown) return;
    // Also restarts a cooldown that is still running.
    cooldown->timer = 0;
    cooldown->isCooldownDone = false;
}

bool CooldownManager::IsCooldownDone(std::string_view cooldownID) {
    const CooldownData* cooldown = FindCooldown(cooldownID);
    return cooldown && cooldown->isCooldownDone;
}

float CooldownManager::GetRemainingCooldown(std::string_view cooldownID) {
    const CooldownData* cooldown = FindCooldown(cooldownID);
    return cooldown ? cooldown->cooldownDur - cooldown->timer : -1;
}

} // namespace quellora
