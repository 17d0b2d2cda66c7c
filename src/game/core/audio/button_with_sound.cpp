/*
 * Adds a named effect to the button's click and reports a name that the audio manager does not
 * know.
 */
#include "game/core/audio/button_with_sound.h"

#include "game/core/audio/audio_manager.h"
#include "game/ui/animation/animation_click_down_and_up.h"

namespace quellora {

REGISTER_COMPONENT(ButtonWithSound);

void ButtonWithSound::Describe(Fields& fields) {
    Button::Describe(fields);
    fields.Value("AudioName", AudioName);
}

void ButtonWithSound::CheckContent() {
    if (!AudioName.empty() && !AudioManager::Instance()->GetSFXAudioData(AudioName)) {
        LogError("{}: there is no sound \"{}\"", DebugName(), AudioName);
    }
}

void ButtonWithSound::OnPointerClick(const PointerEvent& event) {
    // An empty name makes a silent button, and one that is not interactable makes no sound, though
    // the base class still gets the click.
    if (!AudioName.empty() && IsInteractable()) AudioManager::Instance()->PlaySFX(AudioName);
    Button::OnPointerClick(event);
}

void ButtonWithSound::SetInteractableAndAnimated(bool value) {
    interactable = value;
    if (auto* pressAnimation = Get<AnimationClickDownAndUp>()) pressAnimation->SetEnabled(value);
}

} // namespace quellora
