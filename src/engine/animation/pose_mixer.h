#pragma once

#include "engine/animation/animation_clip.h"

namespace quellora {

class Entity;

/// Mixes weighted clips, layer over layer, and writes the result to the entities below one root.
/// A channel rests at the value that it had when a clip first drove it.
class PoseMixer {
public:
    /// The weights of one layer add up to at most 1; what lies below shows through the remainder.
    void Add(Entity& root, const AnimationClip& clip, float phase, float weight);
    void EndLayer();
    /// Writes the channels that changed, and starts the next pose.
    void Apply();
    /// Makes the next Apply write every channel, for when something else has moved them.
    void Invalidate();

    /// Logs an error for each channel of the clip that leads nowhere.
    static void Check(Entity& root, const AnimationClip& clip);

private:
    struct Slot {
        ClipChannel channel;
        Ref<Object> target;
        std::optional<Field> field;
        Vec4 rest;
        Vec4 value;
        Vec4 sum;
        float cover = 0;
        std::optional<Vec4> written;
    };
    struct Binding {
        const AnimationClip* clip;
        std::vector<std::size_t> slotOfTrack;
    };

    const Binding& Bind(Entity& root, const AnimationClip& clip);
    static Slot MakeSlot(Entity& root, const AnimationClip& clip, const ClipChannel& channel);
    static void Write(const Slot& slot, Object& target, Vec4 value);

    std::vector<Slot> slots;
    std::vector<Binding> bindings;
};

} // namespace quellora
