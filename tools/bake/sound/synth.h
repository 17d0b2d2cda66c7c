#pragma once

#include "bake/sound/samples.h"

#include <cstdint>

namespace quellora {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Mallet, Bell, Metal, Pluck };

/// Values spread evenly over a note's length, which it glides through.
using Glide = std::vector<float>;

struct Wobble {
    float rate = 0; ///< Hz
    float depth = 0;
};

/// One voice of an effect, struck once or many times. docs/sound.md explains the fields.
struct SoundLayer {
    Wave wave = Wave::Sine;
    std::vector<Glide> notes; ///< Hz, one glide for each strike in turn
    float at = 0;
    float length = 0; ///< 0 sounds steadily through a whole loop
    float attack = 0.003f;
    float hold = 0;
    float gain = 1;
    Glide low, high, band; ///< filter frequencies
    float q = 1.5f;
    Wobble vibrato, tremolo;
    int repeat = 1;
    float step = 0;
    float fade = 1;
    int scatter = 0;
    float over = 0;
    float jitter = 0; ///< semitones
};

struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float loop = 0;  ///< seconds
    float room = 0;  ///< amount of reverberation
    float shift = 0; ///< semitones
    float level = 0; ///< decibels from the common loudness
};

/// The same recipe and seed give the same mono samples.
Samples Synthesize(const SoundRecipe& recipe, uint32_t seed);

} // namespace quellora
