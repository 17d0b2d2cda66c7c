#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AudioSource;

/// Loads a named effect, with its volume and pitch, into a source in the world.
class GetAudioClipFromManager final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    std::string sfxId;
    /// The entity's own when not set.
    Ref<AudioSource> audioSource;
};

} // namespace quellora
