/*
 * Bakes sound sources into Ogg clips plus a small document that describes them, with one function
 * for each kind of source. Effects are synthesized from recipes, scores are rendered with a sound
 * font, and finished recordings are passed through unchanged. Each path builds an entry, adds its
 * clips and then writes the entry under the sound's name. The bakers are registered by file suffix
 * during static initialization.
 */
#include "bake/baker.h"
#include "bake/sound/recipe_reader.h"

#include <fmt/format.h>

#include <mutex>

namespace quellora {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr int kMostVariants = 8;
/// How far the pitch of each variant lies from the one before.
constexpr float kVariantSemitones = 0.6f;

/// What the game's sound library reads about one sound.
Data NewEntry(const Data& origin, bool isMusic) {
    Data entry = Data::Map();
    entry.CopyOrigin(origin);
    entry.Set("music", isMusic);
    entry.Set("clips", Data::List());
    return entry;
}

// Writes the clip and records it in one step, so the list names just what was written. The entry
// must come from NewEntry, which creates the "clips" list that is dereferenced here.
void AddClip(BakeJob& job, Data& entry, const std::string& file, std::string_view bytes, float seconds) {
    job.Write(file, bytes);
    Data& clip = entry.Find("clips")->Append(Data::Map());
    clip.Set("file", file);
    clip.Set("length", seconds);
}

void WriteSingle(BakeJob& job, std::string_view kind, std::string_view name, Data entry) {
    Data entries = Data::Map();
    entries.Append(name, std::move(entry));
    job.WriteDocument(fmt::format("{}.{}", job.Id(), kind), entries);
}

/// From the name, so that a sound stays as it is when its neighbours change.
uint32_t SeedOf(std::string_view name) {
    uint32_t seed = 0;
    // Unsigned arithmetic wraps on overflow, and the cast gives the same seed whether char is
    // signed or not: "ab" gives 97 * 31 + 98 = 3105.
    for (char letter : name) seed = seed * 31 + static_cast<unsigned char>(letter);
    return seed;
}

void BakeEffects(BakeJob& job) {
    const Data& file = job.ReadDocument(job.Source());
    if (!file.IsMap()) FailAt(file, "expected sounds by name");
    Data entries = Data::Map();
    for (const Data& sound : file) {
        if (sound.Key().find_first_of("/\\") != std::string::npos) FailAt(sound, "a sound's name cannot have a slash");
        SoundRecipe recipe = ReadSoundRecipe(sound, file);
        const int variants = sound["variants"].AsInt(1);
        if (variants < 1 || variants > kMostVariants)
            FailAt(sound, fmt::format("a sound has 1 to {} variants", kMostVariants));

        Data entry = NewEntry(sound, false);
        for (const char* range : {"volume", "pitch"}) {
            if (sound.Has(range)) entry.Set(range, sound[range]);
        }
        // Centres the variants on the recipe's own shift: three of them lie at -0.6, 0 and 0.6
        // semitones from it, and a single one stays on it.
        recipe.shift -= kVariantSemitones * static_cast<float>(variants - 1) / 2;
        for (int variant = 1; variant <= variants; ++variant) {
            const std::string take = fmt::format("{} {}", sound.Key(), variant);
            const Samples samples = Synthesize(recipe, SeedOf(take));
            AddClip(job, entry, fmt::format("{}#{}.ogg", job.Id(), take), EncodeOgg(samples), samples.Seconds());
            recipe.shift += kVariantSemitones;
        }
        entries.Append(sound.Key(), std::move(entry));
    }
    job.WriteDocument(job.Id() + ".sound", entries);
}

void BakeScore(BakeJob& job) {
    const Data& file = job.ReadDocument(job.Source());
    const Score score = ReadScore(file);
    // FluidSynth's first use, and its cache of samples, are not safe on two threads.
    static std::mutex oneOrchestra;
    // Held just for the rendering, so that other threads need not wait while this one encodes and
    // writes.
    std::unique_lock lock(oneOrchestra);
    const Samples samples = RenderScore(score, kSoundFont);
    lock.unlock();

    Data entry = NewEntry(file, true);
    AddClip(job, entry, job.Id() + ".score.ogg", EncodeOgg(samples), samples.Seconds());
    WriteSingle(job, "score", file["name"].Text(), std::move(entry));
}

template <bool isMusic>
void BakeRecording(BakeJob& job) {
    // The bytes are written back under the source's own path without re-encoding; they are decoded
    // only to learn the length.
    const std::string bytes = job.Read(job.Source());
    Data entry = NewEntry({}, isMusic);
    AddClip(job, entry, job.Source(), bytes, MeasureFile(bytes));
    WriteSingle(job, "recording", std::filesystem::path(job.Id()).filename().string(), std::move(entry));
}

[[maybe_unused]] const bool registered =
    RegisterBaker({".sound.yaml", BakeEffects}) && RegisterBaker({".score.yaml", BakeScore}) &&
    RegisterBaker({".ogg", BakeRecording<false>}) && RegisterBaker({".music.ogg", BakeRecording<true>});

} // namespace
} // namespace quellora
