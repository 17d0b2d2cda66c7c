/*
 * Add gathers weighted samples of one layer in the slots, EndLayer lays that sum over what the
 * layers below left in value, and Apply writes the outcome and starts again from rest. That order
 * matters, since Apply reads value alone and ignores a layer that was not ended. Clips that drive
 * the same channel share a slot, and Bind remembers which slot each track of a clip uses, so
 * targets are looked up by path only when a slot is made.
 */
#include "engine/animation/pose_mixer.h"

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"

namespace quellora {

namespace {

using Kind = ClipChannel::Kind;

/// The same angles, moved by whole turns to lie nearest to `other`, so that mixing takes the short way.
Vec4 NearestTurn(Vec4 angles, Vec4 other) { return angles + glm::round((other - angles) / 360.0f) * 360.0f; }

// A single number fills all four parts, but WriteField reads back just x. A type not listed here
// gives nothing, and MakeSlot then treats the field as not found.
std::optional<Vec4> ReadField(const Field& field) {
    if (const float* value = field.As<float>()) return Vec4(*value);
    if (const int* value = field.As<int>()) return Vec4(static_cast<float>(*value));
    if (const bool* value = field.As<bool>()) return Vec4(*value ? 1.0f : 0.0f);
    if (const Vec2* value = field.As<Vec2>()) return Vec4(*value, 0, 0);
    if (const Vec3* value = field.As<Vec3>()) return Vec4(*value, 0);
    if (const Color* value = field.As<Color>()) return value->Rgba();
    return std::nullopt;
}

void WriteField(const Field& field, Vec4 mixed) {
    if (float* value = field.As<float>()) *value = mixed.x;
    // Whole numbers and switches cannot be mixed, so they snap: 0 and 1 mixed to 0.4 give false,
    // and 0.5 gives true.
    if (int* value = field.As<int>()) *value = RoundToInt(mixed.x);
    if (bool* value = field.As<bool>()) *value = mixed.x >= 0.5f;
    if (Vec2* value = field.As<Vec2>()) *value = Vec2(mixed);
    if (Vec3* value = field.As<Vec3>()) *value = Vec3(mixed);
    if (Color* value = field.As<Color>()) *value = {mixed.r, mixed.g, mixed.b, mixed.a};
}

} // namespace

void PoseMixer::Add(Entity& root, const AnimationClip& clip, float phase, float weight) {
    // Slot numbers stand in the order of the clip's tracks, so this pointer moves in step with the
    // loop.
    const std::size_t* index = Bind(root, clip).slotOfTrack.data();
    for (const ClipTrack& track : clip.Tracks()) {
        Slot& slot = slots[*index++];
        Vec4 sample = track.Sample(phase);
        // Compared with the mean so far: 350 degrees after a mean of 10 becomes -10, so equal
        // weights meet at 0 and not at 180. The first sample has nothing to compare with and goes
        // in as it is.
        if (slot.cover > 0 && slot.channel.kind == Kind::Rotation) sample = NearestTurn(sample, slot.sum / slot.cover);
        slot.sum += sample * weight;
        slot.cover += weight;
    }
}

void PoseMixer::EndLayer() {
    for (Slot& slot : slots) {
        // A channel that this layer did not touch keeps the value from below.
        if (slot.cover <= 0) continue;
        if (slot.cover < 1 && slot.channel.kind == Kind::Rotation) {
            slot.value = NearestTurn(slot.value, slot.sum / slot.cover);
        }
        // The sum is already weighted, so only the lower value is scaled. A sample of 20 at weight
        // 0.25 over a value of 8 gives 5 + 6 = 11.
        slot.value = slot.sum + slot.value * (1 - slot.cover);
        slot.sum = Vec4(0);
        slot.cover = 0;
    }
}

void PoseMixer::Apply() {
    for (Slot& slot : slots) {
        // Going back to rest here means that a channel no clip drives in the next pose returns to
        // where it began.
        const Vec4 value = std::exchange(slot.value, slot.rest);
        // Most channels hold still from frame to frame: they are passed by before their target is looked up.
        if (slot.written == value) continue;
        Object* target = slot.target;
        if (!target) continue;
        slot.written = value;
        Write(slot, *target, value);
    }
}

void PoseMixer::Invalidate() {
    // An empty optional equals no value, so the comparison in Apply cannot skip the slot.
    for (Slot& slot : slots) slot.written.reset();
}

void PoseMixer::Check(Entity& root, const AnimationClip& clip) {
    // The slot is thrown away; the error that MakeSlot logs is what is wanted.
    for (const ClipTrack& track : clip.Tracks()) MakeSlot(root, clip, track.channel);
}

const PoseMixer::Binding& PoseMixer::Bind(Entity& root, const AnimationClip& clip) {
    for (const Binding& binding : bindings) {
        // Clips are told apart by address, so one must stay in place as long as the mixer uses it.
        // For a known clip the root is not looked at again.
        if (binding.clip == &clip) return binding;
    }
    Binding& binding = bindings.emplace_back(Binding{&clip, {}});
    for (const ClipTrack& track : clip.Tracks()) {
        std::size_t index = 0;
        while (index < slots.size() && slots[index].channel != track.channel) ++index;
        // A slot without a target is kept as well, so its error is logged once and not every
        // frame.
        if (index == slots.size()) slots.push_back(MakeSlot(root, clip, track.channel));
        binding.slotOfTrack.push_back(index);
    }
    return binding;
}

PoseMixer::Slot PoseMixer::MakeSlot(Entity& root, const AnimationClip& clip, const ClipChannel& channel) {
    Slot slot{};
    slot.channel = channel;
    Entity* entity = channel.path.empty() ? &root : root.FindDescendant(channel.path);
    const auto bind = [&](Object* target, Vec4 rest) {
        slot.target = target;
        slot.rest = slot.value = rest;
    };
    if (entity) {
        switch (channel.kind) {
        case Kind::Rotation: bind(entity, Vec4(entity->LocalEuler(), 0)); break;
        case Kind::Position: bind(entity, Vec4(entity->LocalPosition(), 0)); break;
        case Kind::Scale: bind(entity, Vec4(entity->LocalScale(), 0)); break;
        case Kind::Active: bind(entity, Vec4(entity->IsActiveSelf() ? 1.0f : 0.0f)); break;
        // Without a renderer the target stays null, which ends in the error below.
        case Kind::Morph: bind(entity->Get<SkinnedMeshRenderer>(), Vec4(0)); break;
        case Kind::Field:
            const std::size_t dot = channel.member.find('.');
            for (const auto& component : entity->Components()) {
                // The first component of that type with a readable field wins; once a target is
                // set, the rest are passed over.
                if (slot.target || component->TypeName() != channel.member.substr(0, dot)) continue;
                const Fields fields = FieldsOf(*component);
                const Field* field = fields.Find(channel.member.substr(dot + 1));
                const std::optional<Vec4> rest = field ? ReadField(*field) : std::nullopt;
                if (!rest) continue;
                slot.field = *field;
                bind(component.get(), *rest);
            }
        }
    }
    if (!slot.target) {
        LogError("{}: clip \"{}\" finds no \"{}{}{}\" to drive", root.Path(), clip.Name(), channel.path,
                 channel.member.empty() ? "" : ":", channel.member);
    }
    return slot;
}

// The casts rely on MakeSlot, which binds a renderer for Morph, a component for Field and an
// entity for the other kinds. It also sets the field before it binds a component.
void PoseMixer::Write(const Slot& slot, Object& target, Vec4 value) {
    switch (slot.channel.kind) {
    case Kind::Rotation: return static_cast<Entity&>(target).SetLocalEuler(Vec3(value));
    case Kind::Position: return static_cast<Entity&>(target).SetLocalPosition(Vec3(value));
    case Kind::Scale: return static_cast<Entity&>(target).SetLocalScale(Vec3(value));
    case Kind::Active: return static_cast<Entity&>(target).SetActive(value.x >= 0.5f);
    case Kind::Morph: return static_cast<SkinnedMeshRenderer&>(target).SetMorphWeight(slot.channel.member, value.x);
    case Kind::Field: WriteField(*slot.field, value); return target.OnFieldsChanged();
    }
}

} // namespace quellora
