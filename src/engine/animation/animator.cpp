/*
 * Plays a controller's state machines once per frame. Step lets each layer take at most one
 * transition, moves its fades and phases on, and hands the weighted clips to the mixer; the pose
 * is applied once after the last layer, and clip events follow. Parameter values and layer players
 * are built from the controller on first use and matched to it by index. Private helpers read both
 * vectors directly, so Values() and Layers() must have run before them. Whatever starts a state
 * goes through Enter, which may replace the elements that other methods refer to.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/frame_list.h"

namespace quellora {

REGISTER_COMPONENT(Animator);

namespace {

using Animators = FrameList<Animator, Phase::Animation>;

// Flags and triggers are floats too, 1 when set and 0 when not, so Equal and NotEqual compare them
// exactly.
bool Holds(const AnimatorCondition& condition, float value) {
    switch (condition.test) {
    case AnimatorCondition::Test::Equal: return value == condition.value;
    case AnimatorCondition::Test::NotEqual: return value != condition.value;
    case AnimatorCondition::Test::Less: return value < condition.value;
    case AnimatorCondition::Test::Greater: return value > condition.value;
    }
    return false;
}

// The share of a fade that this step covers: 0.05 s of a 0.2 s fade gives 0.25. A fade of no
// length gives 1 and ends at once. The result can exceed 1, so callers limit it.
float FadeStep(float seconds, float fadeSeconds) { return fadeSeconds > 0 ? seconds / fadeSeconds : 1; }

} // namespace

void Animator::Describe(Fields& fields) {
    fields.Required("controller", controller);
    fields.Value("speed", speed);
    fields.Value("realTime", realTime);
    fields.Operation("Play", &Animator::Play);
    fields.Operation("SetTrigger", &Animator::SetTrigger);
    fields.Operation("ResetTrigger", &Animator::ResetTrigger);
    fields.Operation("SetTrue", [this](const std::string& name) { SetBool(name, true); });
    fields.Operation("SetFalse", [this](const std::string& name) { SetBool(name, false); });
}

void Animator::CheckContent() {
    if (!controller) return;
    for (const AnimationClip* clip : controller->Clips()) PoseMixer::Check(*entity, *clip);
}

void Animator::OnEnable() {
    mixer.Invalidate();
    // Step reads the controller without a test, so an animator that has none stays out of the
    // list.
    if (controller) Animators::Add(this);
}

void Animator::OnDisable() {
    Animators::Remove(this);
    // Switching off just the component ends here and keeps the states; the reset below is for an
    // entity that is no longer active.
    if (entity->IsActive() || !controller) return;
    for (std::size_t layer = 0; layer < layers.size(); ++layer) Enter(static_cast<int>(layer), 0, 0);
    for (std::size_t index = 0; index < values.size(); ++index) {
        // A trigger left set would fire a transition as soon as the entity returns.
        if (controller->Parameters()[index].kind == AnimatorParameter::Kind::Trigger) values[index] = 0;
    }
}

std::vector<float>& Animator::Values() const {
    if (values.empty()) {
        // Keeps the order of the controller's parameters, because conditions, blends and speeds
        // refer to them by index.
        for (const AnimatorParameter& parameter : controller->Parameters()) values.push_back(parameter.initial);
    }
    return values;
}

std::vector<Animator::LayerPlayer>& Animator::Layers() const {
    if (layers.empty()) {
        for (const AnimatorLayer& layer : controller->Layers()) {
            // The size before the push is the index of the layer being added. Begin reads the
            // controller alone, so it does not call back into this function.
            layers.push_back({layer.weight, 0, 0, {Begin(static_cast<int>(layers.size()), 0)}});
        }
    }
    return layers;
}

Animator::PlayingState Animator::Begin(int layer, int state) const {
    constexpr double kGoldenRatio = 0.6180339887;
    PlayingState playing;
    playing.state = state;
    // Multiples of the golden ratio spread neighbouring ids over the whole pass: ids 1, 2 and 3
    // start near 0.618, 0.236 and 0.854.
    if (controller->Layers()[layer].states[state].staggered) playing.phase = std::fmod(entity->Id() * kGoldenRatio, 1);
    // Just below the start, so that an event at the very first phase still falls inside the window
    // of RaiseEvents. Enter also takes the gap as the sign that the state was never shown.
    playing.raisedUpTo = playing.phase - 1e-9;
    return playing;
}

bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

int Animator::RequireParameter(std::string_view name) const {
    const int index = controller->FindParameter(name);
    if (index < 0) LogError("{}: no animator parameter \"{}\"", DebugName(), name);
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = RequireParameter(name);
    if (index >= 0) Values()[index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = RequireParameter(name);
    return index >= 0 ? Values()[index] : 0;
}

void Animator::CrossFade(std::string_view state, float seconds) {
    // Layers are searched in order and the first match ends the search. Naming the state that
    // already plays starts it again.
    for (int layer = 0; layer < static_cast<int>(Layers().size()); ++layer) {
        const int index = controller->Layers()[layer].FindState(state);
        if (index >= 0) return Enter(layer, index, seconds);
    }
    LogError("{}: no animator state \"{}\"", DebugName(), state);
}

const std::string& Animator::StateName(int layer) const {
    // The checked access comes first, so a bad layer index throws before the unchecked one uses
    // it.
    return controller->Layers().at(layer).states[Layers()[layer].playing.back().state].name;
}

float Animator::NormalizedTime(int layer) const { return static_cast<float>(Layers().at(layer).playing.back().phase); }

int Animator::LayerIndex(std::string_view name) const {
    for (int layer = 0; layer < static_cast<int>(Layers().size()); ++layer) {
        if (controller->Layers()[layer].name == name) return layer;
    }
    return -1;
}

float Animator::ClipLength(std::string_view clipName) const {
    for (const AnimationClip* clip : controller->Clips()) {
        // The controller's name for the clip selects it, but the length is that of its
        // replacement, if there is one.
        if (clip->Name() == clipName) return Overridden(clip)->Length();
    }
    return 0;
}

void Animator::OverrideClip(std::string_view clipName, const AnimationClip* replacement) {
    // The pointer is kept as it is, so the replacement must outlive its use here. A state that is
    // playing fades over to it through FadeClips.
    overrides[std::string(clipName)] = replacement;
}

const AnimationClip* Animator::Overridden(const AnimationClip* clip) const {
    const auto found = overrides.find(clip->Name());
    // A null entry counts as no entry. The replacement's own name is not looked up in turn.
    return found != overrides.end() && found->second ? found->second : clip;
}

void Animator::Step() {
    const float seconds = realTime ? Time().RealDelta() : Time().Delta();
    const int layerCount = static_cast<int>(Layers().size());
    Values();
    for (int layer = 0; layer < layerCount; ++layer) {
        // Transitions come before the advance, so a state entered now already moves and shows in
        // this frame.
        TakeTransition(layer);
        Advance(layer, seconds * std::max(speed, 0.0f));
        for (const PlayingState& playing : layers[layer].playing) {
            for (const auto& [clip, share] : playing.clips) {
                // A layer at 0.5, a state at 0.4 and a clip share of 0.5 give 0.1.
                const float weight = layers[layer].weight * playing.weight * share;
                // Phases keep counting across passes, so a looping clip at 2.25 is sampled at
                // 0.25.
                const double phase = clip->Loops() ? playing.phase - std::floor(playing.phase) : playing.phase;
                if (weight > 0) mixer.Add(*entity, *clip, static_cast<float>(phase), weight);
            }
        }
        mixer.EndLayer();
    }
    mixer.Apply();
    // Listeners may call Play and change the playing lists, which the loop above still holds
    // references into, so events wait until it is done.
    for (int layer = 0; layer < layerCount; ++layer) RaiseEvents(layer);
}

void Animator::Enter(int layer, int state, float fadeSeconds) {
    LayerPlayer& player = Layers()[layer];
    // A state that was never shown is nothing to fade from.
    const bool neverShown =
        player.playing.size() == 1 && player.playing.back().raisedUpTo < player.playing.back().phase;
    if (fadeSeconds <= 0 || neverShown) player.playing.clear();
    const bool fades = !player.playing.empty();
    player.playing.push_back(Begin(layer, state));
    // An incoming state starts at 0 and Advance raises it; a state that stands alone has the full
    // weight from the start.
    player.playing.back().weight = fades ? 0 : 1;
    player.fadeSeconds = fadeSeconds;
    ++player.entries;
}

bool Animator::IsDue(const AnimatorTransition& transition, const PlayingState& current) const {
    // The phase counts passes, so 1 waits for one full pass. Without conditions the phase alone
    // decides.
    if (current.phase < transition.after) return false;
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [&](const AnimatorCondition& condition) { return Holds(condition, values[condition.parameter]); });
}

void Animator::TakeTransition(int layer) {
    const AnimatorLayer& machine = controller->Layers()[layer];
    const PlayingState& current = layers[layer].playing.back();
    bool anyStateApplies = !machine.states[current.state].locked;
    // The order of the list is the priority: the first transition that is due and leads somewhere
    // wins.
    for (const AnimatorTransition& transition : machine.transitions) {
        const std::vector<int>& from = transition.from;
        const bool applies =
            from.empty() ? anyStateApplies : std::find(from.begin(), from.end(), current.state) != from.end();
        if (!applies || !IsDue(transition, current)) continue;

        bool triggered = false;
        // Triggers are consumed only here, once the whole transition is due; until then they stay
        // set for a later frame.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (controller->Parameters()[condition.parameter].kind != AnimatorParameter::Kind::Trigger) continue;
            triggered = triggered || values[condition.parameter] != 0;
            values[condition.parameter] = 0;
        }
        // An any-state transition whose conditions simply remain true would restart its own target
        // every frame. A trigger or an explicit origin does restart it.
        if (triggered || !from.empty() || transition.to != current.state) {
            // Enter may move or remove the element behind current, so nothing may use it
            // afterwards.
            return Enter(layer, transition.to, transition.fadeSeconds);
        }
        // The current state is the one that is wanted, and outranks the any-state transitions below.
        anyStateApplies = false;
    }
}

void Animator::Advance(int layer, float seconds) {
    const AnimatorLayer& machine = controller->Layers()[layer];
    std::vector<PlayingState>& playing = layers[layer].playing;
    if (playing.size() > 1) {
        const float before = playing.back().weight;
        const float weight = std::min(before + FadeStep(seconds, layers[layer].fadeSeconds), 1.0f);
        // Scales the others so that all weights still add up to 1. With steps of 0.25 an outgoing
        // state goes from 1 to 0.75, then by 0.5 / 0.75 to 0.5. The divisor is not 0, because a
        // state that reaches 1 leaves no others behind.
        for (PlayingState& outgoing : playing) outgoing.weight *= (1 - weight) / (1 - before);
        // Must follow the loop, which has scaled this weight as well.
        playing.back().weight = weight;
        playing.erase(
            std::remove_if(playing.begin(), playing.end() - 1, [](const auto& old) { return old.weight <= 0; }),
            playing.end() - 1);
    }
    // Outgoing states keep the mix that they had, whatever their parameters do now.
    FadeClips(playing.back(), machine.states[playing.back().state].motion, FadeStep(seconds, machine.fadeSeconds));

    for (PlayingState& one : playing) {
        const AnimatorState& state = machine.states[one.state];
        // All clips of a state share one phase, which runs at their average length: equal parts of
        // 1 s and 2 s make 1.5 s. A state without clips counts as 1 s long, so transitions that
        // wait for a phase still come due.
        float length = one.clips.empty() ? 1 : 0;
        for (const auto& [clip, weight] : one.clips) length += clip->Length() * weight;
        const float rate = state.speed * (state.speedParameter < 0 ? 1 : values[state.speedParameter]);
        // A negative rate holds the state still instead of playing it backwards.
        one.phase += seconds * std::max(rate, 0.0f) / length;
    }
}

void Animator::Weigh(const Motion& motion, float weight, std::vector<WeightedClip>& clips) const {
    if (weight <= 0) return;
    if (motion.clip) return clips.push_back({Overridden(motion.clip), weight});
    if (motion.children.empty()) return;

    const float value = values[motion.parameter];
    // Finds the last child at or below the value and shares the weight with the next one. With
    // thresholds 0, 2 and 6, a value of 3 gives 0.75 to the child at 2 and 0.25 to the one at 6.
    // Past the last threshold, low and high are the same child.
    std::size_t below = 0;
    while (below + 1 < motion.children.size() && motion.children[below + 1].threshold <= value) ++below;
    const Motion& low = motion.children[below];
    const Motion& high = motion.children[std::min(below + 1, motion.children.size() - 1)];
    const float t = InverseLerp(low.threshold, high.threshold, value);
    Weigh(low, weight * (1 - t), clips);
    Weigh(high, weight * t, clips);
}

/// Moves a state's mix towards what its parameters ask for, so that a parameter that jumps does not make the pose jump.
void Animator::FadeClips(PlayingState& playing, const Motion& motion, float step) {
    wantedClips.clear();
    Weigh(motion, 1, wantedClips);
    std::vector<WeightedClip>& clips = playing.clips;
    // A state that has just begun has no mix to move from, so it takes the wanted one at once.
    if (clips.empty()) step = 1;
    for (const WeightedClip& wanted : wantedClips) {
        const auto same = [&](const WeightedClip& entry) { return entry.clip == wanted.clip; };
        // Starts at 0, so that the clip rises by the same step as the others.
        if (std::none_of(clips.begin(), clips.end(), same)) clips.push_back({wanted.clip, 0});
    }
    float total = 0;
    for (WeightedClip& entry : clips) {
        float target = 0;
        // Summed, because several children of a blend may play the same clip. A clip that is no
        // longer wanted gets 0 and sinks.
        for (const WeightedClip& wanted : wantedClips) target += wanted.clip == entry.clip ? wanted.weight : 0;
        entry.weight = MoveTowards(entry.weight, target, step);
        total += entry.weight;
    }
    std::erase_if(clips, [](const WeightedClip& entry) { return entry.weight <= 0; });
    // Steps need not keep the sum at 1: going from A alone to halves of B and C by 0.2 gives 0.8,
    // 0.2 and 0.2, hence the division by 1.2. If no entry is left, nothing is divided.
    for (WeightedClip& entry : clips) entry.weight /= total;
}

void Animator::RaiseEvents(int layer) {
    PlayingState& current = layers[layer].playing.back();
    // An earlier layer's listener may just have started this state.
    if (current.clips.empty() && current.phase == 0) return;
    const double to = current.phase;
    // Moves the mark before any exit or call, so events passed at layer weight 0 are not made up
    // for later, and a listener that starts a state cannot disturb it.
    const double from = std::exchange(current.raisedUpTo, to);
    if (layers[layer].weight <= 0 || current.clips.empty()) return;

    // Only the heaviest clip of a blend speaks, so that an event that all of them have comes once.
    const AnimationClip& clip = *std::max_element(current.clips.begin(), current.clips.end(), [](auto& a, auto& b) {
                                     return a.weight < b.weight;
                                 })->clip;
    const int entries = layers[layer].entries;
    // Starts one pass early because the cast to float can round a phase just below 2 up to 2; the
    // test on moment drops what is too old.
    const int firstPass = clip.Loops() ? std::max(FloorToInt(static_cast<float>(from)) - 1, 0) : 0;
    const int lastPass = clip.Loops() ? FloorToInt(static_cast<float>(to)) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : clip.Events()) {
            const double moment = pass + static_cast<double>(event.phase);
            // The window excludes its start and includes its end, so an event comes in one frame
            // only. From 0.9 to 1.1, events at 0.95 and at 0 of the next pass are raised. A
            // changed entry count silences the rest.
            if (moment <= from || moment > to || layers[layer].entries != entries) continue;
            Guarded(GetHandle(), [&] {
                if (!entity->Call(event.operation, event.argument)) {
                    LogWarning("{}: nothing receives the clip event \"{}\"", DebugName(), event.operation);
                }
            });
        }
    }
}

} // namespace quellora
