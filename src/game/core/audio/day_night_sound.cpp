#include "game/core/audio/day_night_sound.h"

#include "engine/audio/audio_source.h"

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
    // TODO(DayNightManager): it is night while the clock's currTimeDay says so.
    const bool isNight = false;
    source->volume = MoveTowards(source->volume, isNight ? nightVolume : dayVolume, Time().RealDelta() / fadeSeconds);
}

} // namespace quellora
