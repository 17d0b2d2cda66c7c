#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AudioSource;

/// Holds a source in the world while the game is paused.
class AudioSourcePauseListener final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetAudioPaused(bool paused);

private:
    void OnStart() override;
    void PauseListener() { SetAudioPaused(true); }
    void UnpauseListener() { SetAudioPaused(false); }

    /// The entity's own when not set.
    Ref<AudioSource> audioSource;
    /// Whether it was playing when the game paused.
    bool isPlaying = false;
};

} // namespace quellora
