/*
 * Fills an audio source from the audio manager's entry for sfxId when the component is created.
 */
#include "game/core/audio/get_audio_clip_from_manager.h"

#include "engine/audio/audio_source.h"
#include "game/core/audio/audio_manager.h"

namespace quellora {

REGISTER_COMPONENT(GetAudioClipFromManager);

void GetAudioClipFromManager::Describe(Fields& fields) {
    fields.Required("sfxId", sfxId);
    fields.Value("audioSource", audioSource);
}

void GetAudioClipFromManager::OnCreate() {
    if (!audioSource) audioSource = Get<AudioSource>();
    if (!audioSource) return;
    const AudioData* data = AudioManager::Instance()->GetSFXAudioData(sfxId);
    if (!data) return;
    audioSource->clip = data->SoundClip;
    audioSource->volume = data->GetVolume();
    audioSource->pitch = data->GetPitch();
    // Playing waits until the clip, volume and pitch are in place; for an unknown id the source is
    // left as it was.
    if (audioSource->playOnEnable) audioSource->Play();
}

} // namespace quellora
