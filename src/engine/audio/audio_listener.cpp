#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace quellora {

REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() { Service<AudioSystem>().listeners.push_back(this); }

void AudioListener::OnDisable() {
    std::erase_if(Service<AudioSystem>().listeners,
                  [this](const Ref<AudioListener>& other) { return other.Get() == this; });
}

} // namespace quellora
