#pragma once

#include "engine/animation/pose_mixer.h"
#include "engine/scene/component.h"

namespace quellora {

class AnimatorController;
struct AnimatorTransition;
struct Motion;

/// Plays a controller's state machines on the entities below its own, and raises the clips' events on its own.
/// Deactivating the entity returns it to the first states; parameters other than triggers are kept.
class Animator final : public Component {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    // A parameter that the controller lacks is an error, and reads as zero.
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    /// It stays set until a transition consumes it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const { return RoundToInt(GetFloat(name)); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

    /// Starts the state from its beginning, on the first layer that has it.
    void Play(std::string_view state) { CrossFade(state, 0); }
    void CrossFade(std::string_view state, float seconds);
    /// During a cross-fade these answer for the incoming state.
    const std::string& StateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return StateName(layer) == state; }
    /// 1 after one pass through the state's clip; it counts on from there.
    float NormalizedTime(int layer = 0) const;

    /// -1 when there is no layer of that name.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const { return Layers().at(layer).weight; }
    void SetLayerWeight(int layer, float weight) { Layers().at(layer).weight = Clamp01(weight); }

    /// In seconds; 0 when the controller plays no clip of that name.
    float ClipLength(std::string_view clipName) const;
    /// Plays another clip wherever the named one would play, on this animator alone. Null restores it.
    void OverrideClip(std::string_view clipName, const AnimationClip* replacement);

    /// Advances by this frame's time. The frame loop calls it.
    void Step();

    float speed = 1;
    /// Runs on at time scale 0.
    bool realTime = false;

private:
    struct WeightedClip {
        const AnimationClip* clip;
        float weight;
    };
    struct PlayingState {
        int state = 0;
        double phase = 0;
        /// The events up to this phase have been raised.
        double raisedUpTo = -1;
        float weight = 1;
        std::vector<WeightedClip> clips;
    };
    struct LayerPlayer {
        float weight = 1;
        float fadeSeconds = 0;
        /// Counts the states entered, so that events stop when a listener starts another.
        int entries = 0;
        /// The last is the current state; the others are fading out.
        std::vector<PlayingState> playing;
    };

    void OnEnable() override;
    void OnDisable() override;

    // Set up on first use, because other components' create hooks may come first.
    std::vector<float>& Values() const;
    std::vector<LayerPlayer>& Layers() const;
    PlayingState Begin(int layer, int state) const;

    int RequireParameter(std::string_view name) const;
    const AnimationClip* Overridden(const AnimationClip* clip) const;
    void Enter(int layer, int state, float fadeSeconds);
    void TakeTransition(int layer);
    bool IsDue(const AnimatorTransition& transition, const PlayingState& current) const;
    void Advance(int layer, float seconds);
    void Weigh(const Motion& motion, float weight, std::vector<WeightedClip>& clips) const;
    void FadeClips(PlayingState& playing, const Motion& motion, float step);
    void RaiseEvents(int layer);

    Ref<AnimatorController> controller;
    mutable std::vector<float> values;
    mutable std::vector<LayerPlayer> layers;
    std::map<std::string, const AnimationClip*, std::less<>> overrides;
    std::vector<WeightedClip> wantedClips;
    PoseMixer mixer;
};

} // namespace quellora
