#pragma once

#include "engine/audio/audio_clip.h"

namespace quellora {

/// One named sound and how to play it.
class AudioData {
public:
    AudioData() = default;
    explicit AudioData(Ref<AudioClip> clip, bool isRandomizeVol = false, std::optional<Vec2> vol = {},
                       std::optional<Vec2> pitch = {});
    virtual ~AudioData() = default;

    virtual AudioClip* GetSoundClip() const { return SoundClip; }
    virtual float GetVolume() const;
    virtual float GetPitch() const;

    std::string AudioName;
    Ref<AudioClip> SoundClip;
    /// Of a range that is not randomised only x is used.
    bool IsRandomizeVolume = false;
    Vec2 VolumeRange{1};
    bool IsRandomizePitch = false;
    Vec2 PitchRange{1};
};

/// A sound with variants, of which each play takes one.
class AudioDataRandomClip final : public AudioData {
public:
    /// There is at least one clip.
    explicit AudioDataRandomClip(std::vector<Ref<AudioClip>> clips)
        : AudioData(clips.at(0)), SoundClips(std::move(clips)) {}

    AudioClip* GetSoundClip() const override;

    std::vector<Ref<AudioClip>> SoundClips;
};

} // namespace quellora
