/*
 * Plays a clip with optional overrides, either on a source that the caller has or on a new entity
 * that lives as long as the clip.
 */
#include "game/player/controller/footsteps/controller_audio.h"

#include "engine/audio/audio_source.h"

namespace quellora {

REGISTER_COMPONENT(DestroyAfter);

void DestroyAfter::Describe(Fields& fields) { fields.Value("lifeTime", lifeTime); }

void ControllerAudio::PlaySFX(AudioSource* source, AudioClip* clip, float spatialBlend, float rolloffDistanceMin,
                              float rolloffDistanceMax, float volume) {
    if (!source || !clip) return;
    source->clip = clip;
    // Zero is a real setting here, and silences the source. What is set stays on the source, so a
    // later call with negative values keeps it.
    if (volume >= 0.0f) source->volume = volume;
    if (spatialBlend >= 0.0f) source->spatialBlend = spatialBlend;
    if (rolloffDistanceMin >= 0.0f) source->minDistance = rolloffDistanceMin;
    if (rolloffDistanceMax >= 0.0f) source->maxDistance = rolloffDistanceMax;
    source->Play();
}

AudioSource* ControllerAudio::CreateSFX(AudioClip* clip, Vec3 position, float spatialBlend, float rolloffDistanceMin,
                                        float rolloffDistanceMax, float volume) {
    if (!clip) return nullptr;
    Entity* holder = Entity::Create(clip->Name());
    holder->SetPosition(position);
    // Has to be set before the component starts, which reads it once. The returned source goes
    // with the entity, so a caller must not count on it beyond the clip's length.
    holder->Add<DestroyAfter>()->lifeTime = clip->Length();
    AudioSource* source = holder->Add<AudioSource>();
    PlaySFX(source, clip, spatialBlend, rolloffDistanceMin, rolloffDistanceMax, volume);
    return source;
}

} // namespace quellora
