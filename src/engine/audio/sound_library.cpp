#include "engine/audio/sound_library.h"

#include "engine/base/content.h"
#include "engine/base/fields.h"
#include "engine/base/log.h"

#include <algorithm>

namespace quellora {

SoundLibrary::SoundLibrary() {
    // Recordings come last, since one replaces the recipe of its name.
    for (const std::string kind : {"sound", "score", "recording"}) {
        for (const std::string& id : Content().ListDocuments(kind)) {
            for (const Data& entry : Content().Document(id + "." + kind)) Add(entry, kind == "recording");
        }
    }
}

const Sound* SoundLibrary::Find(std::string_view name) const {
    const Sound* found = nullptr;
    for (const Sound& sound : sounds) {
        if (sound.name == name && (!found || found->isMusic)) found = &sound;
    }
    return found;
}

void SoundLibrary::Add(const Data& entry, bool mayReplace) {
    Sound sound{entry.Key(), entry["music"].AsBool(), {}};
    for (const Data& clip : entry["clips"])
        sound.clips.push_back(
            &clips.emplace_back(sound.name, Content().Locate(clip["file"].Text()), clip["length"].AsFloat()));
    if (entry.Has("volume")) sound.volume = FromData<Vec2>(entry["volume"]);
    if (entry.Has("pitch")) sound.pitch = FromData<Vec2>(entry["pitch"]);

    const auto twin = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& other) {
        return other.name == sound.name && other.isMusic == sound.isMusic;
    });
    if (twin == sounds.end()) {
        sounds.push_back(std::move(sound));
    } else if (mayReplace) {
        twin->clips = std::move(sound.clips);
    } else {
        LogError("{}: there is already a sound \"{}\"", entry.Where(), sound.name);
    }
}

} // namespace quellora
