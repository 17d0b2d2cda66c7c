#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace quellora {

class AudioSource;
class PlayerMovement;

/// Plays a step for each stride covered on the ground, and a louder one on landing.
class PlayerFootsteps final : public Component {
public:
    struct SurfaceDefinition {
        /// Only a label: an entry serves the surface that its place in the list numbers.
        int surfaceIndex = 0;
        std::vector<Ref<AudioClip>> footsteps;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;

    /// For clip events, which give their clip's weight.
    void Footstep(float clipWeight);
    /// A new random volume for the present gait.
    float CurrentVolume() const;
    /// A random step for the ground underfoot; null when it has none.
    AudioClip* ChooseClip() const;

    bool isMuteAllFootsteps = false;

private:
    void OnStart() override;
    void OnUpdate() override;

    Routine WaitForPlayer();
    void Controller_OnWater(bool entered);
    void AdvanceStepCycle(float distance);
    void Play(float stepVolume);

    std::vector<Ref<AudioClip>> waterFootsteps;
    std::vector<SurfaceDefinition> definedSurfaces;
    bool allowAnimEvent = false;
    int animationsInBlend = 1;
    float distanceBetweenStepsWalk = 1.8f;
    float distanceBetweenStepsSlow = 1.8f;
    float distanceBetweenStepsSprint = 1.8f;
    float distanceBetweenStepsDash = 1.8f;
    int defaultSurfaceIndex = 0;
    Ref<AudioSource> audioSource;
    /// The lowest and the highest.
    Vec2 volume{0.25f, 0.5f};
    float landVolumeMult = 2.0f;
    float silentVolumeMult = 0.5f;
    float sprintVolumeMult = 1.2f;
    float dashVolumeMult = 1.8f;

    Ref<PlayerMovement> controller;
    bool inited = false;
    bool isGrounded = false;
    bool firstGrounded = false;
    float stepCycleProgress = 0.0f;
    float distanceBetweenSteps = 0.0f;
};

} // namespace quellora
