#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace quellora {

class AudioChannel;
class AudioDevice;

/// Plays its clip, and any number of one-shots over it, in real time. Disabling it stops them all.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    void Describe(Fields& fields) override;

    /// Starts `clip` afresh. Like a one-shot, it does nothing unless the source is active and enabled.
    void Play();
    void PlayOneShot(const AudioClip* shot, float volumeScale = 1);
    void Stop();
    void Pause() { SetPaused(true); }
    void UnPause() { SetPaused(false); }
    /// A paused source is not playing.
    bool IsPlaying() const;

    /// Seconds into the clip. Set on a stopped source, it is where the next Play begins.
    float PlayTime() const;
    void SetPlayTime(float seconds);

    /// Read by Play: a change does not interrupt what is playing.
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    /// 0 is heard alike everywhere; 1 comes from the entity's place.
    float spatialBlend = 0;
    /// At full volume within the first distance, half at twice that, and silent from the second.
    float minDistance = 2;
    float maxDistance = 30;
    MixerGroup group = MixerGroup::SFX;

private:
    friend class AudioSystem;
    struct Voice;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    void AddVoice(Voice voice);
    void SetPaused(bool paused);
    void Advance(float seconds);
    /// `offset` is the source's place in the listener's space.
    void Render(AudioDevice& device, Vec3 offset);
    float GainAt(float distance) const;

    std::vector<Voice> voices;
    float nextStart = 0;
};

/// Plays the clip once from a source of its own, outside the mixer, which goes when the clip ends.
AudioSource* PlayClipAtPoint(AudioClip* clip, Vec3 position, float volume = 1);

} // namespace quellora
