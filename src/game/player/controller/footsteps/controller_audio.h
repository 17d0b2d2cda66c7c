#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AudioClip;
class AudioSource;

/// Destroys its entity that many seconds after it starts.
class DestroyAfter final : public Component {
public:
    void Describe(Fields& fields) override;

    float lifeTime = 0.0f;

private:
    void OnStart() override { entity->DestroyAfter(lifeTime); }
};

/// The controller's own sounds. A negative value keeps the source's setting.
namespace ControllerAudio {

void PlaySFX(AudioSource* source, AudioClip* clip, float spatialBlend, float rolloffDistanceMin,
             float rolloffDistanceMax, float volume);
/// Plays from a source of its own, which goes when the clip is over. Null without a clip.
AudioSource* CreateSFX(AudioClip* clip, Vec3 position, float spatialBlend, float rolloffDistanceMin,
                       float rolloffDistanceMax, float volume);

} // namespace ControllerAudio
} // namespace quellora
