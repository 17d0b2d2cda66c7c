/*
 * Turns a controller's document into tables that refer to parameters and states by index, ready
 * for animators to share. Loading goes from parameters to clips to layers, and within a layer from
 * states to transitions, because each stage looks up names that the earlier ones stored. A name
 * that is not found is reported, and reading goes on with a fallback that the later code can
 * handle.
 */
#include "engine/animation/animator_controller.h"

#include "engine/base/strings.h"

namespace quellora {

REGISTER_ASSET(AnimatorController);

namespace {

void Problem(const Data& where, std::string_view message) { ReadContext().Problem(where, message); }

std::vector<const Data*> ItemsOf(const Data& data) {
    ReadContext context;
    // An absent key reads as null and gives an empty list, so callers need not test for optional
    // keys.
    return data.IsNull() ? std::vector<const Data*>() : detail::ListItems(data, context);
}

void AllowKeys(const Data& map, std::initializer_list<std::string_view> keys) {
    for (const Data& entry : map) {
        // Without this report a misspelt key would go unnoticed and its default would apply.
        if (std::find(keys.begin(), keys.end(), entry.Key()) == keys.end()) {
            Problem(entry, fmt::format("unknown key \"{}\"", entry.Key()));
        }
    }
}

int RequireState(const AnimatorLayer& layer, const Data& name, const Data& where) {
    const int index = layer.FindState(name.Text());
    if (index < 0) Problem(where, fmt::format("no state \"{}\"", name.Text()));
    // Falls back to the first state, an index that is always valid because ReadLayer leaves no
    // layer without states.
    return std::max(index, 0);
}

} // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t index = 0; index < states.size(); ++index) {
        if (states[index].name == stateName) return static_cast<int>(index);
    }
    return -1;
}

void AnimatorController::LayerSource::Describe(Fields& fields) {
    fields.Value("name", name);
    fields.Value("weight", weight);
    fields.Value("fade", fade);
    fields.Required("states", states);
    fields.Value("transitions", transitions);
}

void AnimatorController::Describe(Fields& fields) {
    fields.Value("floats", floats);
    fields.Value("ints", ints);
    fields.Value("bools", bools);
    fields.Value("triggers", triggers);
    fields.Value("clips", clipTable);
    fields.Value("clipFiles", clipFiles);
    // Describes the base layer into the same fields, so its keys stand at the top level of the
    // document.
    baseLayer.Describe(fields);
    fields.Value("layers", upperLayers);
}

int AnimatorController::FindParameter(std::string_view name) const {
    // The first match wins, so a float hides a trigger of the same name: OnLoad reads the kinds in
    // that order.
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (parameters[index].name == name) return static_cast<int>(index);
    }
    return -1;
}

void AnimatorController::OnLoad() {
    ReadParameters(floats, AnimatorParameter::Kind::Float);
    ReadParameters(ints, AnimatorParameter::Kind::Int);
    ReadParameters(bools, AnimatorParameter::Kind::Bool);
    ReadParameters(triggers, AnimatorParameter::Kind::Trigger);
    for (const Data& clip : clipTable) {
        // The finder sees the clips read so far, so a clip can build on those above it in the
        // table.
        ownClips.push_back(AnimationClip::Read(clip, [this](const std::string& name) { return FindClip(name); }));
    }
    // The base layer comes first and thus has index 0, the default in the animator's queries.
    layers.push_back(ReadLayer(baseLayer));
    for (const LayerSource& source : upperLayers) layers.push_back(ReadLayer(source));
}

void AnimatorController::ReadParameters(const Data& table, AnimatorParameter::Kind kind) {
    if (!table.IsMap()) {
        // A plain list only names the parameters, and they start at 0; a map also gives their
        // initial values.
        for (const Data* name : ItemsOf(table)) parameters.push_back({name->Text(), kind, 0});
        return;
    }
    // The fallback turns a true value into 1, so flags are stored as floats like everything else.
    for (const Data& entry : table) parameters.push_back({entry.Key(), kind, entry.AsFloat(entry.AsBool() ? 1 : 0)});
}

AnimatorLayer AnimatorController::ReadLayer(const LayerSource& source) {
    AnimatorLayer layer{source.name, source.weight, source.fade, {}, {}};
    for (const Data& data : source.states) {
        AllowKeys(data, {"clip", "blend", "of", "speed", "speedBy", "locked", "staggered"});
        // Without the key the index stays -1, which the animator takes as a factor of 1.
        const int speedParameter = data.Has("speedBy") ? RequireParameter(data["speedBy"].Text(), data) : -1;
        layer.states.push_back({data.Key(), ReadMotion(data), data["speed"].AsFloat(1), speedParameter,
                                data["locked"].AsBool(), data["staggered"].AsBool()});
    }
    // Play begins in state 0, so a layer without states gets one that plays nothing.
    if (layer.states.empty()) layer.states.emplace_back();
    for (const Data& data : source.transitions) layer.transitions.push_back(ReadTransition(data, layer));
    return layer;
}

Motion AnimatorController::ReadMotion(const Data& data) {
    Motion motion;
    if (data.Has("blend")) {
        motion.parameter = RequireParameter(data["blend"].Text(), data);
        // An index of -1 must not reach the animator's lookup of blend values, so the motion stays
        // empty.
        if (motion.parameter < 0) return motion;
        for (const Data& child : data["of"]) {
            const std::optional<float> threshold = ParseFloat(child.Key());
            if (!threshold) Problem(child, "expected a number as the key");
            // The threshold is set from out here because it is the child's key, which the nested
            // call does not read.
            motion.children.emplace_back(ReadMotion(child)).threshold = threshold.value_or(0);
        }
        // The animator walks the thresholds upwards to find the two neighbours of a value, so
        // children written as 6, 0, 2 must become 0, 2, 6.
        std::sort(motion.children.begin(), motion.children.end(),
                  [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
        return motion;
    }
    // A child of a blend may be just a clip's name instead of a map.
    const Data& name = data.IsMap() ? data["clip"] : data;
    // Naming no clip is allowed: the state then shows nothing but still counts its phase.
    if (name.IsNull()) return motion;
    motion.clip = FindClip(name.Text());
    if (!motion.clip) {
        Problem(data, fmt::format("no clip \"{}\"", name.Text()));
    } else if (std::find(usedClips.begin(), usedClips.end(), motion.clip) == usedClips.end()) {
        // Only clips that a motion refers to get here, so one that is merely listed in the table
        // is not in Clips().
        usedClips.push_back(motion.clip);
    }
    return motion;
}

AnimatorTransition AnimatorController::ReadTransition(const Data& data, const AnimatorLayer& layer) const {
    AllowKeys(data, {"from", "to", "when", "after", "fade"});
    AnimatorTransition transition;
    // Without origins the list stays empty, which stands for any state.
    for (const Data* name : ItemsOf(data["from"])) transition.from.push_back(RequireState(layer, *name, data));
    transition.to = RequireState(layer, data["to"], data);
    for (const Data* text : ItemsOf(data["when"])) {
        // A condition on an unknown parameter is reported and left out, as it has no value to
        // test.
        if (const auto condition = ReadCondition(*text)) transition.conditions.push_back(*condition);
    }
    transition.after = data["after"].AsFloat();
    // A transition without a fade of its own takes the layer's.
    transition.fadeSeconds = data["fade"].AsFloat(layer.fadeSeconds);
    return transition;
}

std::optional<AnimatorCondition> AnimatorController::ReadCondition(const Data& data) const {
    using Test = AnimatorCondition::Test;
    static constexpr std::pair<std::string_view, Test> kOperators[] = {
        {"==", Test::Equal}, {"!=", Test::NotEqual}, {"<", Test::Less}, {">", Test::Greater}};

    std::string_view name = data.Text();
    // A bare name keeps the defaults, not equal to 0, and so holds while the parameter is set.
    AnimatorCondition condition;
    for (const auto& [sign, test] : kOperators) {
        const std::size_t at = name.find(sign);
        if (at == std::string_view::npos) continue;
        const std::optional<float> value = ParseFloat(name.substr(at + sign.size()));
        if (!value) Problem(data, "expected a number to compare with");
        condition = {0, test, value.value_or(0)};
        // "speed>0.5" leaves "speed" as the name, with the test Greater and the value 0.5.
        name = name.substr(0, at);
    }
    if (name.starts_with('!')) {
        // "!grounded" compares with the default value 0 and so holds while the flag is off.
        condition.test = Test::Equal;
        name.remove_prefix(1);
    }
    // Trimmed because "speed > 0.5" leaves a space before the sign.
    condition.parameter = RequireParameter(Trim(name), data);
    return condition.parameter < 0 ? std::nullopt : std::optional(condition);
}

int AnimatorController::RequireParameter(std::string_view name, const Data& where) const {
    const int index = FindParameter(name);
    // Returns -1 after the report, not a usable index as RequireState does, so callers must deal
    // with it.
    if (index < 0) Problem(where, fmt::format("no parameter \"{}\"", name));
    return index;
}

const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    // The controller's own clips hide those of its files, and these hide assets found by the bare
    // name. The pointer stays valid while ownClips grows, because the clips live on the heap.
    for (const auto& clip : ownClips) {
        if (clip->Name() == name) return clip.get();
    }
    for (const std::string& file : clipFiles) {
        // A file "hero" and the name "Walk" ask for "hero#Walk".
        if (const AnimationClip* clip = FindAsset<AnimationClip>(file + "#" + name)) return clip;
    }
    return FindAsset<AnimationClip>(name);
}

} // namespace quellora
