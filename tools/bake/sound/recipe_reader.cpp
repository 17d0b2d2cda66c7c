/*
 * Turns parsed data into sound recipes and scores, checking it on the way. Both public readers
 * first refuse unknown keys, then hand the values to small readers that fill a field, keep its
 * default or fail at the value's own place. A sound is a list of layers and may start from another
 * sound of its file; a score's tracks are arranged from named phrases.
 */
#include "bake/sound/recipe_reader.h"

#include "bake/baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quellora {
namespace {

constexpr float kLongestSeconds = 60;
constexpr size_t kMostTracks = 16;

// Without this check a misspelt key would go unnoticed and leave a default in force.
void CheckKeys(const Data& map, std::initializer_list<std::string_view> known) {
    if (!map.IsMap()) FailAt(map, "expected a map");
    for (const Data& item : map) {
        if (std::find(known.begin(), known.end(), item.Key()) == known.end())
            FailAt(item, fmt::format("unknown key '{}'", item.Key()));
    }
}

/// Leaves `field` at its default when the value is missing.
template <class T>
void Read(const Data& value, T& field, double lowest, double highest) {
    if (value.IsNull()) return;
    if (!value.IsNumber() || value.AsDouble() < lowest || value.AsDouble() > highest)
        FailAt(value, fmt::format("expected a number from {} to {}", lowest, highest));
    // Both ends of the range are allowed. For a whole-number field the cast drops the fraction, so
    // 2.9 becomes 2.
    field = static_cast<T>(value.AsDouble());
}

float ReadFrequency(const Data& value) {
    // Note names are tried first. Key 69 is 440 Hz and 12 keys make an octave: C4 is key 60, so
    // 440 * 2^(-9/12) gives about 261.6.
    if (const std::optional<int> key = NoteKey(value.Text()))
        return 440 * std::exp2(static_cast<float>(*key - 69) / 12);
    if (value.AsFloat() <= 0) FailAt(value, "expected a frequency or a note");
    return value.AsFloat();
}

Glide ReadGlide(const Data& value) {
    if (value.IsNull()) return {};
    // A value without items is read as one frequency; a list gives a point for each item, in
    // order.
    if (value.Size() == 0) return {ReadFrequency(value)};
    Glide glide;
    for (const Data& point : value) glide.push_back(ReadFrequency(point));
    return glide;
}

// `deepest` depends on the use: ReadLayer allows 24 for vibrato and 1 for tremolo.
Wobble ReadWobble(const Data& value, float deepest) {
    Wobble wobble;
    if (value.IsNull()) return wobble;
    if (value.Size() != 2) FailAt(value, "expected [rate, depth]");
    Read(value.At(0), wobble.rate, 0, 500);
    Read(value.At(1), wobble.depth, 0, deepest);
    return wobble;
}

Wave ReadWave(const Data& value) {
    // A layer that names no wave is therefore a tone, for which ReadLayer demands a pitch or
    // notes.
    if (value.IsNull()) return Wave::Sine;
    static constexpr std::array<std::pair<std::string_view, Wave>, 9> kWaves{{
        {"sine", Wave::Sine},
        {"triangle", Wave::Triangle},
        {"square", Wave::Square},
        {"saw", Wave::Saw},
        {"noise", Wave::Noise},
        {"mallet", Wave::Mallet},
        {"bell", Wave::Bell},
        {"metal", Wave::Metal},
        {"pluck", Wave::Pluck},
    }};
    for (const auto& [name, wave] : kWaves) {
        if (name == value.Text()) return wave;
    }
    FailAt(value, fmt::format("unknown wave '{}'", value.Text()));
}

SoundLayer ReadLayer(const Data& data, bool isLoop) {
    CheckKeys(data, {"wave", "pitch", "notes",   "at",      "length", "attack", "hold", "gain",    "low",  "high",
                     "band", "q",     "vibrato", "tremolo", "repeat", "step",   "fade", "scatter", "over", "jitter"});
    SoundLayer layer;
    layer.wave = ReadWave(data["wave"]);
    // Has is needed because ReadGlide turns a missing value into an empty glide, which would land
    // in the notes and satisfy the check for a pitch below. A pitch and two notes together make
    // three entries.
    if (data.Has("pitch")) layer.notes.push_back(ReadGlide(data["pitch"]));
    for (const Data& note : data["notes"]) layer.notes.push_back(ReadGlide(note));
    Read(data["at"], layer.at, 0, kLongestSeconds);
    Read(data["length"], layer.length, 0.001, kLongestSeconds);
    Read(data["attack"], layer.attack, 0, kLongestSeconds);
    Read(data["hold"], layer.hold, 0, kLongestSeconds);
    Read(data["gain"], layer.gain, 0, 100);
    layer.low = ReadGlide(data["low"]);
    layer.high = ReadGlide(data["high"]);
    layer.band = ReadGlide(data["band"]);
    Read(data["q"], layer.q, 0.1, 50);
    layer.vibrato = ReadWobble(data["vibrato"], 24);
    layer.tremolo = ReadWobble(data["tremolo"], 1);
    Read(data["repeat"], layer.repeat, 1, 200);
    Read(data["step"], layer.step, 0, 10);
    Read(data["fade"], layer.fade, 0, 2);
    Read(data["scatter"], layer.scatter, 0, 500);
    Read(data["over"], layer.over, 0, kLongestSeconds);
    Read(data["jitter"], layer.jitter, 0, 24);

    if (layer.wave != Wave::Noise && layer.notes.empty()) FailAt(data, "a tone needs a pitch or notes");
    // Read accepts no length under 0.001, so 0 means that none was given.
    if (layer.length == 0 && !isLoop) FailAt(data, "only in a loop can a layer go without a length");
    // The sum must stay below the length: 0.25 and 0.25 in a length of 0.5 is refused.
    if (layer.length > 0 && layer.attack + layer.hold >= layer.length)
        FailAt(data, "attack and hold leave no time to die away");
    return layer;
}

/// Runs `parse` on the value's text, and adds the value's place to what it throws.
template <class Parse>
Phrase ParseAt(const Data& value, Parse parse) {
    // Only std::runtime_error gains a place; other exceptions pass through as they are.
    try {
        return parse(value.Text());
    } catch (const std::runtime_error& error) {
        FailAt(value, error.what());
    }
}

} // namespace

SoundRecipe ReadSoundRecipe(const Data& sound, const Data& file) {
    CheckKeys(sound, {"layers", "like", "loop", "room", "shift", "level", "variants", "volume", "pitch"});
    SoundRecipe recipe;
    if (const Data* like = sound.Find("like")) {
        const Data* model = file.Find(like->Text());
        // As a model may not have a `like` of its own, the recursion goes one level deep and a
        // sound that names itself is refused.
        if (!model || model->Has("like"))
            FailAt(*like, "expected a sound of this file that is not itself like another");
        recipe = ReadSoundRecipe(*model, file);
    }
    // From here on a key that is present replaces the model's value and a missing one keeps it.
    // The loop must be read before the layers, since it decides whether they may omit a length. A
    // model's loop can be changed but not turned off, as 0 is out of range.
    Read(sound["loop"], recipe.loop, 0.5, kLongestSeconds);
    Read(sound["room"], recipe.room, 0, 1);
    Read(sound["shift"], recipe.shift, -36, 36);
    Read(sound["level"], recipe.level, -40, 10);
    // Layers are added to the model's and do not replace them: two there and one here make three.
    for (const Data& layer : sound["layers"]) recipe.layers.push_back(ReadLayer(layer, recipe.loop > 0));
    if (recipe.layers.empty()) FailAt(sound, "a sound needs layers");
    return recipe;
}

Score ReadScore(const Data& file) {
    CheckKeys(file, {"name", "tempo", "beats", "loop", "mono", "level", "tracks", "phrases"});
    if (file["name"].Text().empty()) FailAt(file, "a score needs a name");
    if (file["tracks"].Size() == 0 || file["tracks"].Size() > kMostTracks) FailAt(file, "a score has 1 to 16 tracks");
    Score score;
    Read(file["tempo"], score.tempo, 20, 300);
    Read(file["beats"], score.beats, 1, 16);
    Read(file["level"], score.level, -40, 10);
    score.isLoop = file["loop"].AsBool(true);
    score.isMono = file["mono"].AsBool();

    std::map<std::string, Phrase> phrases;
    // Tracks refer to phrases by name, so these come first. Each is parsed even if no track plays
    // it, and an error in it stops the score.
    for (const Data& phrase : file["phrases"]) phrases[phrase.Key()] = ParseAt(phrase, ParsePhrase);
    for (const Data& data : file["tracks"]) {
        CheckKeys(data, {"program", "velocity", "pan", "ring", "play"});
        ScoreTrack& track = score.tracks.emplace_back();
        Read(data["program"], track.program, 0, 127);
        Read(data["velocity"], track.velocity, 1, 127);
        Read(data["pan"], track.pan, -1, 1);
        Read(data["ring"], track.ring, 0.1, 8);
        track.line = ParseAt(data["play"], [&](const std::string& order) { return Arrange(order, phrases); });
        if (track.line.bars <= 0) FailAt(data, "a track needs something to play");
    }
    return score;
}

} // namespace quellora
