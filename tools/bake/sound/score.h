#pragma once

#include "bake/sound/samples.h"

#include <filesystem>
#include <map>
#include <string>

namespace quellora {

/// Times are in bars.
struct ScoreNote {
    double start = 0;
    double length = 0;
    int key = 0;
};

struct Phrase {
    std::vector<ScoreNote> notes;
    int bars = 0;
};

struct ScoreTrack {
    int program = 0; ///< General MIDI, counted from 0
    int velocity = 70;
    float pan = 0;
    float ring = 1; ///< how long notes sound against their written length
    Phrase line;
};

struct Score {
    float tempo = 90;
    int beats = 4;
    bool isLoop = true;
    bool isMono = false;
    float level = 0; ///< decibels from the common loudness
    std::vector<ScoreTrack> tracks;
};

/// Reads bars such as "C4 - E4+G4 . | A4". The words of a bar share it evenly; "-" holds and "." rests.
Phrase ParsePhrase(const std::string& text);

/// Joins phrases by an order such as "_*4 verse*2 verse^12": "_" is a silent bar, "^" transposes, "*" repeats.
Phrase Arrange(const std::string& order, const std::map<std::string, Phrase>& phrases);

/// Plays the score on the instruments of `soundFont`. Tracks shorter than the longest repeat.
Samples RenderScore(const Score& score, const std::filesystem::path& soundFont);

} // namespace quellora
