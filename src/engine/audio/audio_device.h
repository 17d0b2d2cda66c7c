#pragma once

#include "engine/base/math.h"

#include <memory>

namespace quellora {

class AudioClip;

/// How a clip should sound just now.
struct ChannelMix {
    float gain = 1;
    float pitch = 1;
    /// Where it comes from, in the listener's space.
    Vec3 direction = kForward;
    bool loop = false;
    bool paused = false;
};

/// One clip sounding on a device. It falls silent when destroyed, and must not outlive the device.
class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    /// Called every frame; the first call starts the sound.
    virtual void Update(const ChannelMix& mix) = 0;
};

/// Makes the noise and nothing else: what plays, and how far it has got, is decided without it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Null when the clip cannot be read or every channel is taken.
    virtual std::unique_ptr<AudioChannel> Open(const AudioClip& clip, float fromSeconds) = 0;
};

/// Null when the machine has no sound output.
std::unique_ptr<AudioDevice> OpenSystemAudioDevice();

} // namespace quellora
