/*
 * Reads animation clips from data and samples their tracks. Build does the work for both ways in,
 * Read and OnLoad: it copies the tracks of the base clips, settles length and loop, and then lays
 * the clip's own tracks and events over them. Times are divided by the length on reading, so keys
 * and events are kept as phases, with 1 at the clip's end. Each track is sorted, closed if it
 * loops and given slopes before Sample may use it, and Sample relies on that order.
 */
#include "engine/animation/animation_clip.h"

#include "engine/base/color.h"
#include "engine/base/strings.h"

namespace quellora {

REGISTER_ASSET(AnimationClip);

namespace {

using Kind = ClipChannel::Kind;

std::optional<Kind> PoseKind(std::string_view word) {
    if (word == "rotation") return Kind::Rotation;
    if (word == "position") return Kind::Position;
    if (word == "scale") return Kind::Scale;
    if (word == "active") return Kind::Active;
    return std::nullopt;
}

// A single number or truth value fills all four components, so it can serve a channel of any
// width.
Vec4 ReadValue(const Data& data) {
    if (data.IsBool()) return Vec4(data.AsBool() ? 1.0f : 0.0f);
    if (data.IsNumber()) return Vec4(data.AsFloat());
    if (data.IsString()) return FromData<Color>(data).Rgba();
    if (!data.IsList() || data.Size() > 4) ReadContext().Problem(data, "expected a number, a vector or a colour");
    return {data.At(0).AsFloat(), data.At(1).AsFloat(), data.At(2).AsFloat(), data.At(3).AsFloat()};
}

float ReadTime(const Data& entry) {
    const std::optional<float> seconds = ParseFloat(entry.Key());
    if (!seconds || *seconds < 0) ReadContext().Problem(entry, "expected a time in seconds as the key");
    return seconds.value_or(0);
}

// Mirrors in the plane x = 0: a position changes the sign of x, a rotation those of y and z. Other
// kinds look the same from both sides.
Vec4 Reflected(Vec4 value, Kind kind) {
    if (kind == Kind::Position) return value * Vec4(-1, 1, 1, 1);
    return kind == Kind::Rotation ? value * Vec4(1, -1, -1, 1) : value;
}

// Only the path changes, so "LeftArm" becomes "RightArm" and back. A path that names neither side
// stays as it is, and the channel is then its own counterpart.
ClipChannel OtherSide(ClipChannel channel) {
    const bool isLeft = channel.path.find("Left") != std::string::npos;
    channel.path = isLeft ? ReplaceAll(channel.path, "Left", "Right") : ReplaceAll(channel.path, "Right", "Left");
    return channel;
}

// Adds an empty track when the channel has none. The reference holds only until the next track is
// added to the same vector, so use it at once.
ClipTrack& TrackOf(std::vector<ClipTrack>& tracks, const ClipChannel& channel) {
    for (ClipTrack& track : tracks) {
        if (track.channel == channel) return track;
    }
    return tracks.emplace_back(ClipTrack{channel, ClipEase::Smooth, {}});
}

/// A smooth track passes through its keys without overshooting them, and rests at the ends unless it loops.
void ComputeSlopes(ClipTrack& track, bool loops) {
    std::vector<ClipTrack::Key>& keys = track.keys;
    // The lower bound on the distance keeps two keys at the same phase from dividing by zero.
    const auto chord = [&](std::size_t index) {
        return (keys[index + 1].value - keys[index].value) / std::max(keys[index + 1].phase - keys[index].phase, 1e-6f);
    };
    const auto between = [](Vec4 in, Vec4 out) {
        Vec4 slope(0);
        for (int axis = 0; axis < 4; ++axis) {
            // The harmonic mean stays near the flatter side: slopes 1 and 3 give 1.5, not 2. Where
            // the curve turns or is flat on one side the product is not positive and the slope
            // stays 0, which prevents overshoot.
            if (in[axis] * out[axis] > 0) slope[axis] = 2 * in[axis] * out[axis] / (in[axis] + out[axis]);
        }
        return slope;
    };
    for (std::size_t index = 1; index + 1 < keys.size(); ++index) {
        keys[index].slope = between(chord(index - 1), chord(index));
    }
    // The first and last keys are the same moment one round apart, so they share a slope made from
    // the last chord and the first.
    if (loops && keys.size() > 1) keys.front().slope = keys.back().slope = between(chord(keys.size() - 2), chord(0));
}

// Needs at least one key. ReadTracks ensures this by creating a track only in order to add a key
// to it.
void FinishTrack(ClipTrack& track, bool loops) {
    std::vector<ClipTrack::Key>& keys = track.keys;
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.phase < b.phase; });
    const bool closes = keys.back().phase - keys.front().phase > 0.9999f;
    // Repeats the first key one round later, unless the keys already span a full round. Keys at
    // 0.25 and 0.75 gain one at 1.25, which leads the end of the loop back to its start.
    if (loops && keys.size() > 1 && !closes) keys.push_back({keys.front().phase + 1, keys.front().value, {}});
    ComputeSlopes(track, loops);
    // A looping track whose first key comes late enters it from the last one.
    if (loops && keys.size() > 1 && keys.front().phase > 0) {
        // The last key before the closing one, moved back a round: with keys at 0.25, 0.75 and
        // 1.25 it lands at -0.25, so phases from 0 to 0.25 are blended as well. It is copied after
        // ComputeSlopes and so brings its slope along.
        ClipTrack::Key last = keys[keys.size() - 2];
        last.phase -= 1;
        keys.insert(keys.begin(), last);
    }
}

} // namespace

// "Hips" alone means the rotation at that path, "Hips.position" names the pose part, and
// "position" has an empty path. "Door:Lamp.power" is the field "Lamp.power" at "Door", and
// "Head:morph.smile" the morph "smile" at "Head".
ClipChannel ClipChannel::Parse(std::string_view text) {
    if (const std::optional<Kind> kind = PoseKind(text)) return {"", *kind, ""};
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {std::string(text), Kind::Rotation, ""};

    const std::size_t colon = text.find(':');
    const bool hasPath = colon != std::string_view::npos;
    // After a colon a pose word is an ordinary member name, so "Door:Panel.scale" becomes a field
    // and not the door's scale.
    if (const std::optional<Kind> kind = PoseKind(text.substr(dot + 1)); kind && !hasPath) {
        return {std::string(text.substr(0, dot)), *kind, ""};
    }
    const std::string path(hasPath ? text.substr(0, colon) : "");
    const std::string member(hasPath ? text.substr(colon + 1) : text);
    if (member.starts_with("morph.")) return {path, Kind::Morph, member.substr(member.find('.') + 1)};
    return {path, Kind::Field, member};
}

Vec4 ClipTrack::Sample(float phase) const {
    if (phase <= keys.front().phase) return keys.front().value;
    if (phase >= keys.back().phase) return keys.back().value;
    // The checks above leave a phase strictly between the first and last keys, so a second key
    // exists and the search ends at the last one at the latest. It also makes the span below
    // greater than zero.
    const Key* next = &keys[1];
    while (next->phase <= phase) ++next;
    const Key& key = next[-1];
    if (ease == ClipEase::Step) return key.value;

    const float span = next->phase - key.phase;
    const float t = (phase - key.phase) / span;
    if (ease == ClipEase::Linear) return LerpUnclamped(key.value, next->value, t);
    // A cubic Hermite curve whose slopes are per unit of phase, hence the factor span. With both
    // slopes 0 it only eases in and out: at t = 0.25 it has covered about 0.156 of the way.
    const float rest = 1 - t;
    return LerpUnclamped(key.value, next->value, t * t * (3 - 2 * t)) +
           (key.slope * rest - next->slope * t) * (span * t * rest);
}

std::unique_ptr<AnimationClip> AnimationClip::Read(const Data& description, const Finder& findBase) {
    auto clip = std::make_unique<AnimationClip>();
    ReadContext context;
    FieldsOf(*clip).Read(description, context);
    // Set before Build, which names the clip in its error message.
    clip->name = description.Key();
    clip->Build(findBase);
    return clip;
}

void AnimationClip::Describe(Fields& fields) {
    fields.Value("length", length);
    fields.Value("loop", loop);
    fields.Value("mirror", mirror);
    fields.Value("ease", ease);
    fields.Value("from", from);
    fields.Value("keys", keyTable);
    fields.Value("events", eventTable);
}

void AnimationClip::OnLoad() {
    name = AssetName();
    // A base is looked for in the clip's own file first: for "moves#run" the base "walk" means
    // "moves#walk". Build tries the bare name if that finds nothing.
    const std::string file = AssetId().substr(0, AssetId().find('#'));
    Build([&](const std::string& base) { return FindAsset<AnimationClip>(file + "#" + base); });
}

void AnimationClip::Build(const Finder& findBase) {
    for (const std::string& baseName : from) {
        const AnimationClip* base = findBase ? findBase(baseName) : nullptr;
        if (!base) base = FindAsset<AnimationClip>(baseName);
        if (!base || base == this) {
            LogError("clip \"{}\" starts from the unknown clip \"{}\"", name, baseName);
            continue;
        }
        // The first base with a length or loop setting decides it, whereas for tracks a later base
        // replaces an earlier one. Tracks are copied by phase and so stretch: a key halfway
        // through a 2 s base comes at 1.5 s in a clip of 3 s. Events are not taken over.
        if (!length) length = base->length;
        if (!loop) loop = base->loop;
        for (const ClipTrack& track : base->tracks) TrackOf(tracks, track.channel) = track;
    }
    // Without a given or inherited length, the latest key or event marks the end. This must be
    // settled before ReadTracks and ReadEvents, which divide by it.
    if (!length) {
        length = 0.0f;
        for (const Data& pose : keyTable) length = std::max(*length, ReadTime(pose));
        for (const Data& event : eventTable) length = std::max(*length, ReadTime(event));
    }
    // A pose with its only key at 0 has no duration of its own and gets one second, which also
    // avoids a division by zero.
    if (*length <= 0) length = 1.0f;
    loop = loop.value_or(false);

    for (ClipTrack& track : ReadTracks()) {
        // On and off cannot be blended, so such a track steps whatever the clip's ease is.
        track.ease = track.channel.kind == Kind::Active ? ClipEase::Step : ease;
        FinishTrack(track, *loop);
        // Replaces the inherited track as a whole, so a base's keys are never mixed with the
        // clip's own.
        TrackOf(tracks, track.channel) = track;
    }
    ReadEvents();
}

std::vector<ClipTrack> AnimationClip::ReadTracks() const {
    std::vector<ClipTrack> read;
    const auto add = [&](const ClipChannel& channel, float phase, Vec4 value) {
        TrackOf(read, channel).keys.push_back({phase, value, {}});
        if (!mirror) return;
        // The other side does the same half a round later. A position key with x = 2 at phase 0.25
        // on "Hips" adds one with x = -2 at 0.75 to the same track, and a key at 0.75 adds one at
        // 1.25, beyond the end.
        TrackOf(read, OtherSide(channel)).keys.push_back({phase + 0.5f, Reflected(value, channel.kind), {}});
    };
    for (const Data& pose : keyTable) {
        const float phase = ReadTime(pose) / *length;
        if (!pose.IsMap()) ReadContext().Problem(pose, "expected a map of channels");
        for (const Data& entry : pose) {
            // A star stands for both sides: "*Arm" is read as "RightArm" here, and its reflection
            // is added for "LeftArm" at the same phase below.
            const ClipChannel channel = ClipChannel::Parse(ReplaceAll(entry.Key(), "*", "Right"));
            const Vec4 value = ReadValue(entry);
            add(channel, phase, value);
            const bool bothSides = entry.Key().find('*') != std::string::npos;
            if (bothSides) add(OtherSide(channel), phase, Reflected(value, channel.kind));
        }
    }
    return read;
}

void AnimationClip::ReadEvents() {
    ReadContext context;
    for (const Data& moment : eventTable) {
        const float phase = ReadTime(moment) / *length;
        // Happens only with a given or inherited length, since a derived one already covers the
        // events.
        if (phase > 1) context.Problem(moment, "this event comes after the clip's end");
        for (const Data* call : detail::ListItems(moment, context)) {
            const std::string& text = call->Text();
            // "Step(Left)" gives the name "Step" and the argument "Left". Without a closing
            // bracket at the end the argument stays empty.
            const std::size_t open = text.find('(');
            const bool hasArgument = open != std::string::npos && text.ends_with(')');
            events.push_back({phase, text.substr(0, open),
                              hasArgument ? Data::FromWord(text.substr(open + 1, text.size() - open - 2)) : Data()});
        }
    }
    // Stable, so that calls listed for the same moment keep their written order.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.phase < b.phase; });
}

} // namespace quellora
