#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/frame_loop.h"

namespace quellora {

AudioSystem::AudioSystem() {
    Loop().Add(Phase::Audio, [this] { Update(); });
}

void AudioSystem::OpenDevice() {
    UseDevice(OpenSystemAudioDevice());
    if (!device) LogWarning("There is no sound device; the game runs silent.");
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> newDevice) {
    if (!device) device = std::move(newDevice);
}

void AudioSystem::Update() {
    if (!listeners.empty()) {
        earPosition = listeners.back()->Position();
        earRotation = listeners.back()->GetEntity()->Rotation();
    }
    std::erase_if(sounding, [](const Ref<AudioSource>& source) { return !source || source->voices.empty(); });
    for (const Ref<AudioSource>& source : sounding) {
        source->Advance(Time().RealDelta());
        if (device) source->Render(*device, glm::conjugate(earRotation) * (source->Position() - earPosition));
    }
}

} // namespace quellora
