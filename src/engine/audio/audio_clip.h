#pragma once

#include "engine/base/codec.h"

#include <filesystem>

namespace quellora {

/// One sound file. All that the game asks about it was measured when baking, so only a device ever decodes it.
class AudioClip final : public Object {
public:
    AudioClip(std::string name, std::filesystem::path file, float length)
        : name(std::move(name)), file(std::move(file)), length(length) {}

    const std::string& Name() const { return name; }
    const std::filesystem::path& File() const { return file; }
    /// In seconds.
    float Length() const { return length; }
    std::string DebugName() const override { return name; }

private:
    std::string name;
    std::filesystem::path file;
    float length;
};

/// Written as a sound's name, and gives its first variant.
template <>
struct Codec<Ref<AudioClip>> {
    static void Read(Ref<AudioClip>& clip, const Data& data, ReadContext& context);
    static Data Write(const Ref<AudioClip>& clip);
};

/// Written as sounds' names, and gives every variant of each.
template <>
struct Codec<std::vector<Ref<AudioClip>>> {
    static void Read(std::vector<Ref<AudioClip>>& clips, const Data& data, ReadContext& context);
    static Data Write(const std::vector<Ref<AudioClip>>& clips);
};

} // namespace quellora
