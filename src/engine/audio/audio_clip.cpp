/*
 * Turns sound names in content into clips, and clips back into names. An unknown name is reported
 * to the context at its place in the data and gives no clip, so reading goes on.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/sound_library.h"

namespace quellora {
namespace {

const Sound* ReadSound(const Data& name, ReadContext& context) {
    if (name.IsNull()) return nullptr;
    const Sound* sound = Sounds().Find(name.Text());
    if (!sound) context.Problem(name, fmt::format("there is no sound \"{}\"", name.Text()));
    return sound;
}

} // namespace

void Codec<Ref<AudioClip>>::Read(Ref<AudioClip>& clip, const Data& data, ReadContext& context) {
    const Sound* sound = ReadSound(data, context);
    clip = sound ? sound->clips.front() : Ref<AudioClip>();
}

// An empty reference is written as null, which ReadSound takes back without reporting a problem.
Data Codec<Ref<AudioClip>>::Write(const Ref<AudioClip>& clip) { return clip ? Data(clip->Name()) : Data(); }

void Codec<std::vector<Ref<AudioClip>>>::Read(std::vector<Ref<AudioClip>>& clips, const Data& data,
                                              ReadContext& context) {
    // Emptied first, so reading replaces the list. Two sounds with 3 and 2 variants give 5 clips
    // in the order of the names.
    clips.clear();
    for (const Data* name : detail::ListItems(data, context)) {
        if (const Sound* sound = ReadSound(*name, context))
            clips.insert(clips.end(), sound->clips.begin(), sound->clips.end());
    }
}

Data Codec<std::vector<Ref<AudioClip>>>::Write(const std::vector<Ref<AudioClip>>& clips) {
    Data names = Data::List();
    for (const Ref<AudioClip>& clip : clips) names.Append(Codec<Ref<AudioClip>>::Write(clip));
    return names;
}

} // namespace quellora
