#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AudioClip;
class AudioSource;

/// Moves the player within the scene, behind a fade.
class TeleportPlayerScript final : public Component {
public:
    void Describe(Fields& fields) override;

    /// To the authored target, silently and with the standard timing.
    void Teleport();
    /// With the authored timing and sound.
    void CustomTeleport(Entity* target);
    void PlaySfx();
    void StopSfx();

    /// Right after the move, while the screen is dark.
    Event<> OnTeleport;

private:
    /// Seconds.
    struct Timing {
        /// Below 0 is the fade's own.
        float fadeInDelay = 0;
        float fadeInDur = 0.25f;
        float fadeOutDelay = 0;
        float fadeOutDur = 0.25f;
    };

    void MoveBehindFade(Ref<Entity> target, Timing fade, bool withSound);

    Ref<Entity> targetTeleport;
    Timing timing;
    Ref<AudioSource> audioSource;
    Ref<AudioClip> teleportSFX;
};

} // namespace quellora
