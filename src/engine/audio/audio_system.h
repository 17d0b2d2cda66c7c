#pragma once

#include "engine/audio/audio_device.h"
#include "engine/base/object.h"

namespace quellora {

class AudioListener;
class AudioSource;

/// Moves every sounding source on by the frame's real time, with a device or without one.
class AudioSystem {
public:
    AudioSystem();

    /// Until this is called, and if the machine has no sound output, the game runs silent.
    void OpenDevice();
    /// Does nothing when there is a device already.
    void UseDevice(std::unique_ptr<AudioDevice> newDevice);

private:
    friend class AudioListener;
    friend class AudioSource;

    void Update();

    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioSource>> sounding;
    /// The last one hears. With none, the ear stays where it was.
    std::vector<Ref<AudioListener>> listeners;
    Vec3 earPosition{0};
    Quat earRotation{1, 0, 0, 0};
};

} // namespace quellora
