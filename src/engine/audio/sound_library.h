#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/base/services.h"

#include <deque>

namespace quellora {

/// A named effect or piece of music.
struct Sound {
    std::string name;
    bool isMusic = false;
    /// Its variants; never empty.
    std::vector<Ref<AudioClip>> clips;
    /// Lowest and highest.
    Vec2 volume{1};
    Vec2 pitch{1};
};

/// Every baked sound, from whatever folder of the content.
class SoundLibrary {
public:
    SoundLibrary();

    const std::vector<Sound>& All() const { return sounds; }
    /// Null when there is none. Of an effect and a piece of one name it gives the effect.
    const Sound* Find(std::string_view name) const;

private:
    void Add(const Data& entry, bool mayReplace);

    std::deque<AudioClip> clips;
    std::vector<Sound> sounds;
};

inline SoundLibrary& Sounds() { return Service<SoundLibrary>(); }

} // namespace quellora
