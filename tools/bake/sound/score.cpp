/*
 * Turns written music into rendered sound in three stages: bar text is parsed into phrases,
 * phrases are joined into a line, and a score of such lines is played through FluidSynth.
 * Rendering flattens the tracks into one list of key presses and releases sorted by frame, then
 * alternates between synthesizing up to the next event and applying it. A track's index serves as
 * its synthesizer channel both in the event list and when instruments are chosen, so the two must
 * walk the tracks alike.
 */
#include "bake/sound/score.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quellora {
namespace {

constexpr int kSampleRate = 32000;
constexpr int kTailSeconds = 4;
constexpr float kMusicDecibels = -25;
constexpr float kLoudnessWindow = 3;

// Pieces holding nothing but spaces and newlines are dropped, so doubled spaces, a trailing
// separator or a blank line add neither words nor bars.
std::vector<std::string> Words(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);)
        if (word.find_first_not_of(" \n") != std::string::npos) words.push_back(word);
    return words;
}

int WholeNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(fmt::format("'{}' is neither a note nor a number", text));
    return number;
}

/// Takes "<mark><number>" off the end of `word`.
int TakeSuffix(std::string& word, char mark, int otherwise) {
    const size_t at = word.find(mark);
    if (at == std::string::npos) return otherwise;
    const int number = WholeNumber(std::string_view(word).substr(at + 1));
    word.erase(at);
    return number;
}

struct KeyEvent {
    size_t frame;
    int channel, key;
    int velocity; ///< 0 releases the key
};

// Lines restart until the piece is full: in a piece of 8 bars a line of 4 plays twice, while a
// line of 3 is refused. The generator keeps its default seed, so the same score is performed the
// same way each time.
std::vector<KeyEvent> Perform(const Score& score, int bars, double framesPerBar) {
    std::vector<KeyEvent> events;
    std::minstd_rand random;
    for (int channel = 0; const ScoreTrack& track : score.tracks) {
        if (track.line.bars == 0 || bars % track.line.bars != 0)
            throw std::runtime_error(
                fmt::format("a track of {} bars does not fit a piece of {}", track.line.bars, bars));
        for (int bar = 0; bar < bars; bar += track.line.bars) {
            for (const ScoreNote& note : track.line.notes) {
                // A player leans on the beat, and is never exactly on time or equally strong.
                const double beat = note.start * score.beats;
                // Measured in beats: with 4 beats to the bar, a start of 0.25 falls on beat 1 and
                // gains 3, while 0.125 falls on beat 0.5 and loses 5.
                const int accent = std::abs(beat - std::round(beat)) < 0.01 ? 3 : -5;
                const int velocity = track.velocity + accent + static_cast<int>(random() % 9) - 4;
                const auto start = static_cast<size_t>((bar + note.start) * framesPerBar) + random() % 200;
                // At tempo 90 with 4 beats, a quarter of a bar is 21333 frames. At a ring of 1 the
                // factor 0.93 releases it some 1490 frames early, more than the 199 by which a
                // start can wander, so a repeated key is let go before it is struck again.
                const auto length = static_cast<size_t>(note.length * track.ring * framesPerBar * 0.93);
                // Kept at 1 or more, because a velocity of 0 would turn the press into a release.
                events.push_back({start, channel, note.key, std::clamp(velocity, 1, 127)});
                events.push_back({start + length, channel, note.key, 0});
            }
        }
        ++channel;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    return events;
}

class Orchestra {
public:
    Orchestra(const Score& score, const std::filesystem::path& soundFont) {
        fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
        // Unpacking the whole bank takes many seconds; this unpacks only the instruments in use.
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
        fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.7);
        synth.reset(new_fluid_synth(settings.get()));
        const int font = fluid_synth_sfload(synth.get(), soundFont.c_str(), 0);
        if (font == FLUID_FAILED) throw std::runtime_error(fmt::format("cannot load {}", soundFont.string()));

        constexpr int kPanControl = 10, kReverbControl = 91;
        for (int channel = 0; const ScoreTrack& track : score.tracks) {
            if (fluid_synth_program_select(synth.get(), channel, font, 0, track.program) != FLUID_OK)
                throw std::runtime_error(fmt::format("track {} has no instrument {}", channel + 1, track.program));
            fluid_synth_cc(synth.get(), channel, kPanControl, 64 + static_cast<int>(63 * track.pan));
            fluid_synth_cc(synth.get(), channel, kReverbControl, 70);
            ++channel;
        }
    }

    void Press(const KeyEvent& event) { fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity); }

    // Appends sound from the end of `out` up to `frame`, so the length of `out` is the clock. A
    // frame already reached adds nothing, which lets several events share one. `out` must be
    // stereo.
    void PlayUntil(size_t frame, Samples& out) {
        const size_t done = out.Frames();
        if (frame <= done) return;
        out.values.resize(frame * 2);
        // Taken after the resize, which may move the values. Both sides are written to this one
        // array, at offsets 0 and 1 with a step of 2, which interleaves them.
        float* start = out.values.data() + done * 2;
        fluid_synth_write_float(synth.get(), static_cast<int>(frame - done), start, 0, 2, start, 1, 2);
    }

private:
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{new_fluid_settings(),
                                                                                 delete_fluid_settings};
    // Declared after the settings so that it is destroyed before them, as FluidSynth requires.
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth{nullptr, delete_fluid_synth};
};

void MixToMono(Samples& samples) {
    const size_t frames = samples.Frames();
    // Works in place because the write at i never passes the reads at 2i and 2i + 1. The sum is
    // not halved, as SetLoudness scales the result later.
    for (size_t i = 0; i < frames; ++i) samples.values[i] = samples.values[2 * i] + samples.values[2 * i + 1];
    samples.values.resize(frames);
    samples.channels = 1;
}

} // namespace

Phrase ParsePhrase(const std::string& text) {
    Phrase phrase;
    size_t firstHeld = 0;
    for (std::string bar : Words(text, '|')) {
        std::replace(bar.begin(), bar.end(), '\n', ' ');
        const std::vector<std::string> words = Words(bar, ' ');
        // In "C4 - E4+G4 ." a step is 0.25: C4 grows to 0.5, then E4 and G4 both start at 0.5.
        // Words has already dropped blank bars, so there is at least one word to divide by.
        const double step = 1.0 / static_cast<double>(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "-") {
                // Lengthens the whole chord begun last, even across a bar line. After a rest,
                // firstHeld equals the number of notes, so a hold merely prolongs the silence.
                for (size_t held = firstHeld; held < phrase.notes.size(); ++held) phrase.notes[held].length += step;
                continue;
            }
            firstHeld = phrase.notes.size();
            if (words[i] == ".") continue;
            for (const std::string& name : Words(words[i], '+')) {
                const std::optional<int> key = NoteKey(name);
                phrase.notes.push_back(
                    {phrase.bars + step * static_cast<double>(i), step, key ? *key : WholeNumber(name)});
            }
        }
        ++phrase.bars;
    }
    return phrase;
}

Phrase Arrange(const std::string& order, const std::map<std::string, Phrase>& phrases) {
    Phrase line;
    for (std::string word : Words(order, ' ')) {
        // The repeat comes off first and so must be written last: "verse^12*2" works, but
        // "verse*2^12" fails because "2^12" is not a number.
        const int times = TakeSuffix(word, '*', 1);
        const int transpose = TakeSuffix(word, '^', 0);
        if (word == "_") {
            line.bars += times;
            continue;
        }
        const auto found = phrases.find(word);
        if (found == phrases.end()) throw std::runtime_error(fmt::format("there is no phrase '{}'", word));
        for (int time = 0; time < times; ++time) {
            for (const ScoreNote& note : found->second.notes)
                line.notes.push_back({line.bars + note.start, note.length, note.key + transpose});
            line.bars += found->second.bars;
        }
    }
    return line;
}

Samples RenderScore(const Score& score, const std::filesystem::path& soundFont) {
    int bars = 0;
    for (const ScoreTrack& track : score.tracks) bars = std::max(bars, track.line.bars);
    const double framesPerBar = 60.0 * score.beats / score.tempo * kSampleRate;
    const auto frames = static_cast<size_t>(bars * framesPerBar);

    Orchestra orchestra(score, soundFont);
    Samples samples{kSampleRate, 2, {}};
    for (const KeyEvent& event : Perform(score, bars, framesPerBar)) {
        orchestra.PlayUntil(event.frame, samples);
        orchestra.Press(event);
    }
    // The extra seconds let the last notes and the reverb ring out. For a loop they are mixed into
    // the start; otherwise their inaudible end is cut.
    orchestra.PlayUntil(frames + kTailSeconds * kSampleRate, samples);

    if (score.isMono) MixToMono(samples);
    if (score.isLoop)
        WrapTail(samples, frames);
    else
        TrimTail(samples);
    SetLoudness(samples, kMusicDecibels + score.level, kLoudnessWindow);
    return samples;
}

} // namespace quellora
