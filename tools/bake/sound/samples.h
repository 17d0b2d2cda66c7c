#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {

/// Sound in memory: frames of `channels` interleaved values in [-1, 1].
struct Samples {
    int rate = 0;
    int channels = 1;
    std::vector<float> values;

    size_t Frames() const { return values.size() / static_cast<size_t>(channels); }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(rate); }
};

/// The key of a note name such as "C4" (60), "F#5" or "Bb2".
std::optional<int> NoteKey(std::string_view name);

/// Cuts to `frames` and mixes what rang on past the end into the start, so that a loop has no seam.
void WrapTail(Samples& samples, size_t frames);

/// Drops the inaudible end.
void TrimTail(Samples& samples);

/// Scales so that the loudest stretch of `windowSeconds` measures `decibels`, or less where that would clip.
void SetLoudness(Samples& samples, float decibels, float windowSeconds);

std::string EncodeOgg(const Samples& samples);

/// The length in seconds of the sound file with these bytes.
float MeasureFile(std::string bytes);

} // namespace quellora
