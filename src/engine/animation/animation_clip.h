#pragma once

#include "engine/base/asset.h"

namespace quellora {

/// One value that a clip drives, on an entity at or below the one that plays it.
struct ClipChannel {
    enum class Kind { Rotation, Position, Scale, Active, Morph, Field };

    /// Empty for the playing entity itself.
    std::string path;
    Kind kind = Kind::Rotation;
    /// A morph's name, or "Type.field".
    std::string member;

    /// Reads "Door", "Door.position", "Bulb:Light.range" or "Face:morph.smile".
    static ClipChannel Parse(std::string_view text);
    bool operator==(const ClipChannel&) const = default;
};

enum class ClipEase { Smooth, Linear, Step };

/// The keys of one channel. Times are phases: 0 at the clip's start and 1 at its end.
struct ClipTrack {
    struct Key {
        float phase = 0;
        Vec4 value;
        Vec4 slope;
    };

    ClipChannel channel;
    ClipEase ease = ClipEase::Smooth;
    std::vector<Key> keys;

    Vec4 Sample(float phase) const;
};

/// Calls an operation of the playing entity's components.
struct ClipEvent {
    float phase = 0;
    std::string operation;
    Data argument;
};

/// Key poses and events, written as docs/animation.md describes.
class AnimationClip final : public Asset {
public:
    using Finder = std::function<const AnimationClip*(const std::string& name)>;

    /// Reads a clip that stands inside another document. `findBase` answers for the names in `from`.
    static std::unique_ptr<AnimationClip> Read(const Data& description, const Finder& findBase);
    void Describe(Fields& fields) override;

    const std::string& Name() const { return name; }
    float Length() const { return *length; }
    bool Loops() const { return *loop; }
    const std::vector<ClipTrack>& Tracks() const { return tracks; }
    /// In the order of their phases.
    const std::vector<ClipEvent>& Events() const { return events; }

private:
    void OnLoad() override;
    void Build(const Finder& findBase);
    std::vector<ClipTrack> ReadTracks() const;
    void ReadEvents();

    std::string name;
    std::optional<float> length;
    std::optional<bool> loop;
    bool mirror = false;
    ClipEase ease = ClipEase::Smooth;
    std::vector<std::string> from;
    Data keyTable;
    Data eventTable;

    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

} // namespace quellora
