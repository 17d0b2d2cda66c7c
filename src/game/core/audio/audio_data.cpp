/*
 * Supplies the clip, volume and pitch for a play of a sound, drawing from a range where that is
 * randomised and using its x where not.
 */
#include "game/core/audio/audio_data.h"

#include "engine/base/random.h"

namespace quellora {

AudioData::AudioData(Ref<AudioClip> clip, bool isRandomizeVol, std::optional<Vec2> vol, std::optional<Vec2> pitch)
    : AudioName(clip ? clip->Name() : ""), SoundClip(clip), IsRandomizeVolume(isRandomizeVol),
      VolumeRange(vol.value_or(Vec2(1))), PitchRange(pitch.value_or(Vec2(1))) {}

float AudioData::GetVolume() const {
    return IsRandomizeVolume ? Random().Range(VolumeRange.x, VolumeRange.y) : VolumeRange.x;
}

float AudioData::GetPitch() const {
    return IsRandomizePitch ? Random().Range(PitchRange.x, PitchRange.y) : PitchRange.x;
}

// Draws anew on each call, so a caller that needs the clip twice must keep the result.
AudioClip* AudioDataRandomClip::GetSoundClip() const { return Random().Pick(SoundClips); }

} // namespace quellora
