/*
 * Pauses an audio source when the screens manager reports a pause and resumes it on unpause, with
 * isPlaying remembering whether there is anything to resume.
 */
#include "game/core/audio/audio_source_pause_listener.h"

#include "engine/audio/audio_source.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(AudioSourcePauseListener);

void AudioSourcePauseListener::Describe(Fields& fields) {
    fields.Value("audioSource", audioSource);
    fields.Operation("SetAudioPaused", &AudioSourcePauseListener::SetAudioPaused);
}

void AudioSourcePauseListener::OnStart() {
    if (!audioSource) audioSource = Get<AudioSource>();
    if (auto* screens = GameUIScreensManager::Existing()) {
        screens->OnPaused.Add(this, &AudioSourcePauseListener::PauseListener);
        screens->OnUnpaused.Add(this, &AudioSourcePauseListener::UnpauseListener);
    }
}

void AudioSourcePauseListener::SetAudioPaused(bool paused) {
    if (!audioSource) return;
    if (!paused) {
        // A source that was silent at the pause stays silent, and the exchange clears the flag so
        // that a second unpause does nothing.
        if (std::exchange(isPlaying, false)) audioSource->UnPause();
    } else if (audioSource->IsPlaying()) {
        isPlaying = true;
        audioSource->Pause();
    }
}

} // namespace quellora
