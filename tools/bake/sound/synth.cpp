/*
 * Synthesizes an effect by adding every strike of every layer into one mono mix, then applying the
 * room, the loop or trim, and the loudness, in that order. A strike is computed in blocks of 16
 * samples: sine partials or noise, up to three filters in a row, then an envelope. One generator,
 * seeded by the caller, serves the whole run, so adding or reordering random draws changes all
 * that is drawn after them.
 */
#include "bake/sound/synth.h"

#include "engine/base/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace quellora {
namespace {

constexpr int kSampleRate = 32000;
constexpr float kRate = kSampleRate;
constexpr float kHighestFrequency = 0.45f * kRate;
constexpr float kEffectDecibels = -17;
constexpr float kLoudnessWindow = 0.15f;
/// How long the two ends of a loop's steady layers overlap.
constexpr float kSeamSeconds = 0.25f;
/// Pitch, filters and decay are worked out once for this many samples.
constexpr size_t kControlBlock = 16;

size_t ToFrames(float seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
float Semitones(float count) { return std::exp2(count / 12); }

float GlideAt(const Glide& glide, float progress) {
    if (glide.size() == 1) return glide[0];
    // The cap keeps index + 1 inside the glide when progress is 1. Steps are geometric, which
    // sounds even in pitch: halfway from 200 to 400 is 283, not 300. The glide must not be empty,
    // and its values must be above 0.
    const float place = std::min(progress, 0.9999f) * static_cast<float>(glide.size() - 1);
    const auto index = static_cast<size_t>(place);
    return glide[index] * std::pow(glide[index + 1] / glide[index], place - static_cast<float>(index));
}

/// An overtone: its frequency and strength against the note's, and how much sooner it dies.
struct Partial {
    float ratio, gain, damping;
};

std::vector<Partial> PartialsOf(Wave wave) {
    std::vector<Partial> partials;
    const auto harmonics = [&](int stride, int last, float falloff, float damping) {
        // A square takes n = 1, 3, 5, 7, 9, 11 at strength 1/n. Damping grows with n - 1, so the
        // fundamental itself is not damped.
        for (int n = 1; n <= last; n += stride) {
            const auto ratio = static_cast<float>(n);
            partials.push_back({ratio, std::pow(ratio, -falloff), damping * (ratio - 1)});
        }
    };
    switch (wave) {
    case Wave::Sine: return {{1, 1, 0}};
    case Wave::Mallet: return {{1, 1, 0}, {3.93f, 0.3f, 12}, {9.2f, 0.08f, 40}};
    case Wave::Bell: return {{1, 1, 0}, {2.005f, 0.3f, 2}, {2.76f, 0.25f, 4}, {5.4f, 0.1f, 9}};
    case Wave::Metal:
        return {{1, 0.7f, 0},      {1.48f, 0.5f, 1},  {2.09f, 0.45f, 2},
                {2.83f, 0.35f, 3}, {3.97f, 0.25f, 5}, {5.31f, 0.15f, 8}};
    case Wave::Triangle: harmonics(2, 7, 2, 0); break;
    case Wave::Square: harmonics(2, 11, 1, 0); break;
    case Wave::Saw: harmonics(1, 16, 1, 0); break;
    case Wave::Pluck: harmonics(1, 8, 1.2f, 3); break;
    case Wave::Noise: break;
    }
    return partials;
}

/// A two-pole state-variable filter, which stays stable while its frequency sweeps.
class Filter {
public:
    struct Output {
        float low, band, high;
    };

    void Tune(float frequency, float q) {
        // The cap stays below half the sample rate, where the tangent would run off to infinity.
        // Tuning leaves `first` and `second` alone, so the filter carries on smoothly from the
        // block before.
        slope = std::tan(kPi * std::min(frequency, kHighestFrequency) / kRate);
        damping = 1 / q;
        scale = 1 / (1 + slope * (slope + damping));
    }

    Output Pass(float input) {
        const float band = scale * (first + slope * (input - second));
        const float low = second + slope * band;
        first = 2 * band - first;
        second = 2 * low - second;
        return {low, band, input - damping * band - low};
    }

private:
    float slope = 0, damping = 1, scale = 1, first = 0, second = 0;
};

class Synth {
public:
    Synth(const SoundRecipe& source, uint32_t seed) : recipe(source), random(seed) {}

    Samples Run() {
        // The room is added before the loop is closed, so that echoes running past the end are
        // mixed into the start as well.
        for (const SoundLayer& layer : recipe.layers) AddLayer(layer);
        if (recipe.room > 0) AddRoom();
        if (recipe.loop > 0)
            WrapTail(mix, ToFrames(recipe.loop));
        else
            TrimTail(mix);
        SetLoudness(mix, kEffectDecibels + recipe.level, kLoudnessWindow);
        return std::move(mix);
    }

private:
    /// In [0, 1]. The standard distributions differ between libraries; the generator does not.
    float Draw() { return static_cast<float>(random()) / static_cast<float>(std::minstd_rand::max()); }
    float DrawSigned() { return 2 * Draw() - 1; }

    /// The nearest frequency that fits the loop a whole number of times.
    float FitToLoop(float frequency) const { return std::round(frequency * recipe.loop) / recipe.loop; }

    void AddLayer(const SoundLayer& layer) {
        const size_t notes = std::max<size_t>(layer.notes.size(), 1);
        const int groups = std::max(layer.scatter, 1);
        for (int group = 0; group < groups; ++group) {
            float start = layer.at;
            float gain = layer.gain;
            if (layer.scatter > 0) {
                // One group in each equal slice of the time, so that they neither clump nor leave holes.
                start += layer.over * (static_cast<float>(group) + Draw()) / static_cast<float>(groups);
                gain *= 0.4f + 0.6f * Draw();
            }
            // Drawn once for each group, so all the strikes of a group are detuned together and
            // keep their intervals.
            const float tuning = Semitones(recipe.shift + layer.jitter * DrawSigned());
            // `repeat` counts passes through the notes: 3 notes repeated twice make 6 strikes. A
            // layer without notes still strikes, at 440 Hz.
            for (size_t strike = 0; strike < notes * static_cast<size_t>(layer.repeat); ++strike) {
                const Glide pitch = layer.notes.empty() ? Glide{440} : layer.notes[strike % notes];
                AddStrike(layer, pitch, start + layer.step * static_cast<float>(strike), gain, tuning);
                gain *= layer.fade;
            }
        }
    }

    static float Envelope(const SoundLayer& layer, float time) {
        if (time < layer.attack) return std::sin(time / layer.attack * kPi / 2);
        const float decay = layer.length - layer.attack - layer.hold;
        // The floor of 0.001 avoids dividing by zero when attack and hold use up the whole length.
        // During the hold, progress clamps to 0, which gives full strength.
        const float progress = std::clamp((time - layer.attack - layer.hold) / std::max(decay, 0.001f), 0.0f, 1.0f);
        // The exponential alone would end at about 0.03 and click; the factor 1 - progress brings
        // it to exactly 0.
        return std::exp(-3.5f * progress) * (1 - progress);
    }

    /// A tone meets itself in phase at the seam and adds in amplitude; noise adds in power.
    float SeamEnvelope(const SoundLayer& layer, float time) const {
        // In a loop of 2 seconds the share rises from 0 to 0.25 s and falls from 2 to 2.25 s.
        // WrapTail lays the fall over the rise, where the two shares add up to 1.
        const float share = std::clamp(std::min(time, recipe.loop + kSeamSeconds - time) / kSeamSeconds, 0.0f, 1.0f);
        return layer.wave == Wave::Noise ? std::sqrt(share) : share;
    }

    void AddStrike(const SoundLayer& layer, const Glide& pitch, float start, float gain, float tuning) {
        const bool isSteady = layer.length <= 0;
        const auto fit = [&](float frequency) { return isSteady ? FitToLoop(frequency) : frequency; };
        const size_t first = ToFrames(start);
        const size_t frames = ToFrames(isSteady ? recipe.loop + kSeamSeconds : layer.length);
        // The last block is written whole and can pass `frames` by up to 15 samples, which the
        // extra block makes room for. The maximum keeps a short strike from cutting off earlier,
        // longer ones.
        mix.values.resize(std::max(mix.values.size(), first + frames + kControlBlock));

        const std::vector<Partial> partials = PartialsOf(layer.wave);
        std::vector<double> phases(partials.size());
        Filter low, high, band;
        float level = 0;
        for (size_t frame = 0; frame < frames; frame += kControlBlock) {
            const float time = static_cast<float>(frame + kControlBlock) / kRate;
            const float progress = static_cast<float>(frame) / static_cast<float>(frames);
            const auto swing = [&](const Wobble& wobble) { return std::sin(2 * kPi * fit(wobble.rate) * time); };

            std::array<float, kControlBlock> block{};
            if (layer.wave == Wave::Noise)
                for (float& value : block) value = 2 * DrawSigned();
            // The bend is applied after fitting, or a steady layer's vibrato would be rounded to
            // loop frequencies along with the pitch.
            const float bend = Semitones(layer.vibrato.depth * swing(layer.vibrato));
            const float frequency = fit(GlideAt(pitch, progress) * tuning) * bend;
            for (size_t i = 0; i < partials.size(); ++i) {
                const float strength = partials[i].gain * std::exp(-partials[i].damping * progress);
                AddSine(block, phases[i], frequency * partials[i].ratio, strength);
            }

            const auto filter = [&](Filter& state, const Glide& glide, float q, float Filter::Output::*tap) {
                if (glide.empty()) return;
                // `tuning` moves the filters with the pitch, so a shifted variant keeps its
                // colour.
                state.Tune(GlideAt(glide, progress) * tuning, q);
                for (float& value : block) value = state.Pass(value).*tap;
            };
            filter(band, layer.band, layer.q, &Filter::Output::band);
            filter(low, layer.low, 0.7f, &Filter::Output::low);
            filter(high, layer.high, 0.7f, &Filter::Output::high);

            // With a tremolo depth of 0.5 the strength swings between 1 and 0.5, so tremolo only
            // ever lowers it.
            const float target = gain * (isSteady ? SeamEnvelope(layer, time) : Envelope(layer, time)) *
                                 (1 - layer.tremolo.depth * (1 - swing(layer.tremolo)) / 2);
            // The level moves to its target in 16 small steps; a jump at each block would be heard
            // as a buzz.
            const float ramp = (target - level) / kControlBlock;
            for (size_t i = 0; i < kControlBlock; ++i) mix.values[first + frame + i] += block[i] * (level += ramp);
        }
    }

    static void AddSine(std::array<float, kControlBlock>& block, double& phase, float frequency, float strength) {
        const double stride = 2 * std::numbers::pi * frequency / kRate;
        // Partials near half the sample rate would fold back as false tones, so they are left out.
        // Their phase still advances below, and a partial that glides back into range continues
        // where it would have been.
        if (frequency < kHighestFrequency) {
            // Each value of a sine follows from the two before it.
            const double factor = 2 * std::cos(stride);
            double previous = std::sin(phase - stride);
            double current = std::sin(phase);
            for (float& value : block) {
                value += strength * static_cast<float>(current);
                const double next = factor * current - previous;
                previous = current;
                current = next;
            }
        }
        phase += stride * kControlBlock;
    }

    /// Echoes of unrelated lengths, each duller at every pass.
    void AddRoom() {
        mix.values.resize(mix.values.size() + ToFrames(0.9f));
        // A copy, so that each echo line hears just the dry sound and not what the lines before it
        // added to the mix.
        const std::vector<float> dry = mix.values;
        for (size_t delay : {743u, 947u, 1153u, 1321u, 1601u, 1867u}) {
            // Chosen so that passes lasting 0.9 s in total fade to a thousandth: a delay of 743
            // samples keeps about 0.84 at each pass.
            const float feedback = std::pow(0.001f, static_cast<float>(delay) / (0.9f * kRate));
            std::vector<float> line(delay);
            float dulled = 0;
            for (size_t i = 0; i < dry.size(); ++i) {
                // The slot still holds what was stored `delay` samples ago, so it must be read
                // before the new value replaces it.
                float& slot = line[i % delay];
                dulled += 0.6f * (slot - dulled);
                mix.values[i] += dulled * recipe.room * 0.3f;
                slot = dry[i] + dulled * feedback;
            }
        }
    }

    // A reference, so the recipe must outlive the synth; Synthesize does both within one
    // expression.
    const SoundRecipe& recipe;
    std::minstd_rand random;
    Samples mix{kSampleRate, 1, {}};
};

} // namespace

Samples Synthesize(const SoundRecipe& recipe, uint32_t seed) { return Synth(recipe, seed).Run(); }

} // namespace quellora
