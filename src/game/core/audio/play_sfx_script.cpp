/*
 * Plays the effect named by sfxAudioID through the audio manager, either at the entity's position
 * or without one, and does nothing while the id is empty.
 */
#include "game/core/audio/play_sfx_script.h"

#include "game/core/audio/audio_manager.h"

namespace quellora {

REGISTER_COMPONENT(PlaySFXScript);

void PlaySFXScript::Describe(Fields& fields) {
    fields.Value("sfxAudioID", sfxAudioID);
    fields.Value("isPlay3DAudio", isPlay3DAudio);
    fields.Operation("PlaySFX", &PlaySFXScript::PlaySFX);
}

void PlaySFXScript::PlaySFX() {
    if (sfxAudioID.empty()) return;
    if (isPlay3DAudio) {
        AudioManager::Instance()->PlaySFXAtPoint(sfxAudioID, Position());
    } else {
        AudioManager::Instance()->PlaySFX(sfxAudioID);
    }
}

} // namespace quellora
