#pragma once

#include "game/core/singleton_scene_specific.h"
#include "game/save/records/world_records.h"

namespace quellora {

struct CooldownData {
    std::string cooldownID;
    /// Seconds.
    float cooldownDur = 0;
    float timer = 0;
    bool isCooldownDone = false;

    void Describe(Fields& fields);
};

/// Named cooldowns that are saved with the slot. They count up in whole ticks, and rest while a scene loads.
class CooldownManager final : public SingletonSceneSpecific<CooldownManager> {
public:
    void Describe(Fields& fields) override;

    /// Only the first call counts. A cooldown that the save lacks is done.
    void LoadCooldowns(const std::vector<CooldownSaveData>& saveData);
    std::vector<CooldownSaveData> SaveCooldowns() const;

    CooldownData* FindCooldown(std::string_view cooldownID);
    void StartCooldown(std::string_view cooldownID);
    /// False for an unknown id.
    bool IsCooldownDone(std::string_view cooldownID);
    /// Up to one tick below 0 once done; -1 for an unknown id.
    float GetRemainingCooldown(std::string_view cooldownID);

private:
    Routine Tick();

    /// The length of a tick, in scaled seconds.
    float cooldownUpdateDelay = 0.5f;
    std::vector<CooldownData> cooldowns;
    bool hasLoaded = false;
};

} // namespace quellora
