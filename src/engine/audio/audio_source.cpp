#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace quellora {
namespace {

/// -60 dB, the bottom of the volume sliders. A voice this quiet gives up its channel and only keeps time.
constexpr float kInaudibleGain = 0.00101f;
constexpr float kLowestPitch = 0.01f;

} // namespace

REGISTER_COMPONENT(AudioSource);

struct AudioSource::Voice {
    const AudioClip* clip = nullptr;
    bool isOneShot = false;
    float volumeScale = 1;
    double time = 0;
    bool paused = false;
    /// The frame in which it was started passed before it began, and does not count.
    bool isNew = true;
    std::unique_ptr<AudioChannel> channel{};
};

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(Fields& fields) {
    fields.Value("clip", clip);
    fields.Value("volume", volume);
    fields.Value("pitch", pitch);
    fields.Value("loop", loop);
    fields.Value("playOnEnable", playOnEnable);
    fields.Value("spatialBlend", spatialBlend);
    fields.Value("minDistance", minDistance);
    fields.Value("maxDistance", maxDistance);
    fields.Value("group", group);
    fields.Operation("Play", &AudioSource::Play);
    fields.Operation("Stop", &AudioSource::Stop);
    fields.Operation("Pause", &AudioSource::Pause);
    fields.Operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::Play() {
    std::erase_if(voices, [](const Voice& voice) { return !voice.isOneShot; });
    AddVoice({.clip = clip, .time = std::exchange(nextStart, 0.0f)});
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
    AddVoice({.clip = shot, .isOneShot = true, .volumeScale = volumeScale});
}

void AudioSource::AddVoice(Voice voice) {
    if (!voice.clip || !IsActiveAndEnabled()) return;
    voices.push_back(std::move(voice));
    std::vector<Ref<AudioSource>>& sounding = Service<AudioSystem>().sounding;
    const auto isThis = [this](const Ref<AudioSource>& source) { return source.Get() == this; };
    if (std::none_of(sounding.begin(), sounding.end(), isThis)) sounding.push_back(this);
}

void AudioSource::Stop() { voices.clear(); }

void AudioSource::SetPaused(bool paused) {
    for (Voice& voice : voices) voice.paused = paused;
}

bool AudioSource::IsPlaying() const {
    return std::any_of(voices.begin(), voices.end(), [](const Voice& voice) { return !voice.paused; });
}

float AudioSource::PlayTime() const {
    for (const Voice& voice : voices) {
        if (!voice.isOneShot) return static_cast<float>(voice.time);
    }
    return nextStart;
}

void AudioSource::SetPlayTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    for (Voice& voice : voices) {
        if (voice.isOneShot) continue;
        voice.time = seconds;
        voice.channel.reset();
        return;
    }
    nextStart = seconds;
}

void AudioSource::Advance(float seconds) {
    for (Voice& voice : voices) {
        if (!std::exchange(voice.isNew, false) && !voice.paused) voice.time += seconds * std::max(pitch, kLowestPitch);
        if (loop && !voice.isOneShot && voice.clip->Length() > 0)
            voice.time = std::fmod(voice.time, voice.clip->Length());
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.time >= voice.clip->Length(); });
}

float AudioSource::GainAt(float distance) const {
    const float falloff =
        distance <= minDistance ? 1 : minDistance / distance * (1 - InverseLerp(minDistance, maxDistance, distance));
    return Clamp01(volume) * Lerp(1.0f, falloff, spatialBlend) * Service<Mixer>().Gain(group);
}

void AudioSource::Render(AudioDevice& device, Vec3 offset) {
    const float distance = glm::length(offset);
    const float gain = GainAt(distance);
    // A sound right beside the head would otherwise leap from ear to ear.
    const Vec3 direction = Lerp(kForward, offset / std::max(distance, 0.001f), spatialBlend * Clamp01(distance));
    for (Voice& voice : voices) {
        const ChannelMix mix{gain * voice.volumeScale, std::max(pitch, kLowestPitch), direction,
                             loop && !voice.isOneShot, voice.paused};
        if (mix.gain < kInaudibleGain) {
            voice.channel.reset();
        } else if (!voice.channel) {
            voice.channel = device.Open(*voice.clip, static_cast<float>(voice.time));
        }
        if (voice.channel) voice.channel->Update(mix);
    }
}

AudioSource* PlayClipAtPoint(AudioClip* clip, Vec3 position, float volume) {
    if (!clip) return nullptr;
    Entity* entity = Entity::Create("One-shot sound");
    entity->SetPosition(position);
    AudioSource* source = entity->Add<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1;
    source->group = MixerGroup::None;
    source->Play();
    source->StartRoutine([source]() -> Routine {
        co_await Until([source] { return !source->IsPlaying(); });
        source->GetEntity()->Destroy();
    });
    return source;
}

} // namespace quellora
