#pragma once

#include "engine/animation/pose_mixer.h"
#include "engine/scene/component.h"

namespace quellora {

class Animator;
class AudioSource;
class VirtualCamera;

/// A cut-scene: key poses for the entities below its own, and cues that each happen once.
class Timeline final : public Component {
public:
    /// Something that happens at one moment. A cue may do several of these things.
    struct Cue {
        float at = 0;
        std::vector<Ref<Entity>> show;
        std::vector<Ref<Entity>> hide;
        /// Takes over from the timeline's previous camera, in `blend` seconds.
        Ref<VirtualCamera> camera;
        float blend = 0;
        Ref<Animator> animator;
        std::string state;
        Ref<AudioSource> sound;
        Event<> signal;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Starts from the beginning.
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    /// The time of the last key or cue, unless content gives a later one.
    float Duration() const;
    /// The frame loop calls it.
    void Step();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Run(const Cue& cue);

    bool playOnCreate = true;
    bool realTime = false;
    float length = 0;
    Data clipSource;
    std::vector<Cue> cues;

    std::unique_ptr<AnimationClip> clip;
    PoseMixer mixer;
    Ref<VirtualCamera> liveCamera;
    bool playing = false;
    float elapsed = 0;
    std::size_t nextCue = 0;
};

} // namespace quellora
