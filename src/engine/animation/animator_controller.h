#pragma once

#include "engine/animation/animation_clip.h"

namespace quellora {

struct AnimatorParameter {
    enum class Kind { Float, Int, Bool, Trigger };

    std::string name;
    Kind kind = Kind::Float;
    float initial = 0;
};

/// A clip, a blend of motions along one parameter, or nothing.
struct Motion {
    const AnimationClip* clip = nullptr;
    int parameter = -1;
    /// Where this motion lies on its parent's parameter. Children are sorted by it.
    float threshold = 0;
    std::vector<Motion> children;
};

struct AnimatorState {
    std::string name;
    Motion motion;
    float speed = 1;
    int speedParameter = -1;
    /// Left only by its own transitions.
    bool locked = false;
    /// Starts at a phase that differs from entity to entity, so that a crowd does not move as one.
    bool staggered = false;
};

struct AnimatorCondition {
    enum class Test { Equal, NotEqual, Less, Greater };

    int parameter = 0;
    Test test = Test::NotEqual;
    float value = 0;
};

struct AnimatorTransition {
    /// Empty for any state.
    std::vector<int> from;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// The phase that the state must have reached.
    float after = 0;
    float fadeSeconds = 0;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    float fadeSeconds = 0;
    /// Play begins in the first.
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// -1 when there is none.
    int FindState(std::string_view stateName) const;
};

/// The parameters, states and transitions that animators share, written as docs/animation.md describes.
class AnimatorController final : public Asset {
public:
    void Describe(Fields& fields) override;

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return layers; }
    /// The clips that its states play, each once.
    const std::vector<const AnimationClip*>& Clips() const { return usedClips; }
    /// -1 when there is none.
    int FindParameter(std::string_view name) const;

private:
    struct LayerSource {
        std::string name;
        float weight = 1;
        float fade = 0.2f;
        Data states;
        Data transitions;

        void Describe(Fields& fields);
    };

    void OnLoad() override;
    void ReadParameters(const Data& table, AnimatorParameter::Kind kind);
    AnimatorLayer ReadLayer(const LayerSource& source);
    Motion ReadMotion(const Data& data);
    AnimatorTransition ReadTransition(const Data& data, const AnimatorLayer& layer) const;
    std::optional<AnimatorCondition> ReadCondition(const Data& data) const;
    int RequireParameter(std::string_view name, const Data& where) const;
    const AnimationClip* FindClip(const std::string& name) const;

    Data floats;
    Data ints;
    Data bools;
    Data triggers;
    Data clipTable;
    std::vector<std::string> clipFiles;
    LayerSource baseLayer;
    std::vector<LayerSource> upperLayers;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::unique_ptr<AnimationClip>> ownClips;
    std::vector<const AnimationClip*> usedClips;
};

} // namespace quellora
