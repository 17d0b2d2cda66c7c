/*
 * Moves an audio source's volume from silence towards the level for the current phase, a step a
 * frame.
 */
#include "game/core/audio/day_night_sound.h"

#include "engine/audio/audio_source.h"
#include "game/core/clock/day_night_manager.h"

namespace quellora {

REGISTER_COMPONENT(DayNightSound);

void DayNightSound::Describe(Fields& fields) {
    fields.Value("dayVolume", dayVolume);
    fields.Value("nightVolume", nightVolume);
    fields.Value("fadeSeconds", fadeSeconds);
}

void DayNightSound::OnStart() {
    source = Get<AudioSource>();
    source->volume = 0;
}

void DayNightSound::OnUpdate() {
    const DayNightManager* clock = DayNightManager::Existing();
    const bool isNight = clock && clock->IsNight();
    // Without a clock the day volume holds. fadeSeconds is the time for a change of 1: at 4, going
    // from 1 to 0.5 takes 2 seconds.
    source->volume = MoveTowards(source->volume, isNight ? nightVolume : dayVolume, Time().RealDelta() / fadeSeconds);
}

} // namespace quellora
