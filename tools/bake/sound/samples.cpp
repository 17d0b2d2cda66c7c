/*
 * Prepares interleaved float samples, encodes them as Ogg Vorbis and measures the length of sound
 * files. WrapTail, TrimTail and SetLoudness change the samples in place, the last by measured
 * power under a peak limit. EncodeOgg and MeasureFile run libsndfile on a MemoryFile, which must
 * stay in place and outlive the handle opened on it. NoteKey stands apart and turns note names
 * into key numbers.
 */
#include "bake/sound/samples.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace quellora {
namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

/// -3 dB: room for the overshoot of lossy coding.
constexpr float kHighestPeak = 0.7f;

float Peak(const Samples& samples) {
    float peak = 0;
    for (float value : samples.values) peak = std::max(peak, std::abs(value));
    return peak;
}

/// Mean power of the loudest window, with the deep bass, which the ear hardly counts, left out.
double LoudestPower(const Samples& samples, float windowSeconds) {
    const size_t channels = static_cast<size_t>(samples.channels);
    // The share by which `bass` moves towards each new value, for a low-pass at 100 Hz: about
    // 0.014 at a rate of 44100. Subtracting `bass` leaves the sound without its depths.
    const float follow = 1 - std::exp(-2 * std::numbers::pi_v<float> * 100 / static_cast<float>(samples.rate));
    std::vector<float> bass(channels);
    std::vector<double> energy(samples.Frames() + 1);
    for (size_t frame = 0; frame < samples.Frames(); ++frame) {
        // A running total: energy[n] covers the first n frames, so the sum over a window is one
        // subtraction. For 3 frames, energy[5] - energy[2] covers frames 2 to 4.
        energy[frame + 1] = energy[frame];
        for (size_t channel = 0; channel < channels; ++channel) {
            const float value = samples.values[frame * channels + channel];
            bass[channel] += follow * (value - bass[channel]);
            energy[frame + 1] += (value - bass[channel]) * (value - bass[channel]);
        }
    }
    const auto window = static_cast<size_t>(windowSeconds * static_cast<float>(samples.rate));
    double loudest = 0;
    for (size_t end = 0; end < energy.size(); ++end)
        loudest = std::max(loudest, energy[end] - energy[end - std::min(end, window)]);
    // A sound shorter than the window is still divided by the whole window, and so counts as
    // quieter.
    return loudest / static_cast<double>(window * channels);
}

/// Lets the library read and write a string as if it were a file.
struct MemoryFile {
    std::string bytes;
    size_t position = 0;

    SoundFile Open(int mode, SF_INFO& info) {
        SF_VIRTUAL_IO access{Length, Seek, Read, Write, Tell};
        SoundFile file(sf_open_virtual(&access, mode, &info, this), sf_close);
        if (!file) throw std::runtime_error(sf_strerror(nullptr));
        return file;
    }

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return static_cast<sf_count_t>(Of(self).position); }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // The position is kept within the string, because copy and replace throw when they start
        // beyond its end.
        Of(self).position = static_cast<size_t>(std::clamp<sf_count_t>(origin + offset, 0, Length(self)));
        return Tell(self);
    }

    static sf_count_t Read(void* to, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        const size_t copied = file.bytes.copy(static_cast<char*>(to), static_cast<size_t>(count), file.position);
        file.position += copied;
        return static_cast<sf_count_t>(copied);
    }

    static sf_count_t Write(const void* from, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        const auto size = static_cast<size_t>(count);
        // Overwrites what is there and grows the string where it ends: 4 bytes at position 8 of 10
        // leave 12.
        file.bytes.replace(file.position, size, static_cast<const char*>(from), size);
        file.position += size;
        return count;
    }
};

} // namespace

std::optional<int> NoteKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name.back() < '0' || name.back() > '9') return {};
    // The place in this string is the number of semitones above C, with spaces for the black keys.
    // A4 gives 12 * 5 + 9 = 69, and Bb3 gives 12 * 4 + 11 - 1 = 58.
    const size_t degree = std::string_view("C D EF G A B").find(name[0]);
    if (degree == std::string_view::npos || name[0] == ' ') return {};
    const int key = 12 * (name.back() - '0' + 1) + static_cast<int>(degree);
    if (name.size() == 2) return key;
    if (name[1] == '#') return key + 1;
    if (name[1] == 'b') return key - 1;
    return {};
}

void WrapTail(Samples& samples, size_t frames) {
    const size_t size = frames * static_cast<size_t>(samples.channels);
    // The remainder lets a tail longer than the loop go round again: with 4 mono frames, sample 9
    // is added to sample 1. `frames` must not be 0 here. A sound shorter than the loop is filled
    // up with silence by the resize.
    for (size_t i = size; i < samples.values.size(); ++i) samples.values[i % size] += samples.values[i];
    samples.values.resize(size);
}

void TrimTail(Samples& samples) {
    const size_t channels = static_cast<size_t>(samples.channels);
    // About 54 dB below the peak. The first frame is kept even if all is silent.
    const float floor = Peak(samples) * 0.002f;
    size_t size = samples.values.size();
    while (size > channels && std::abs(samples.values[size - 1]) <= floor) --size;
    // Rounds up to whole frames, so that 5 stereo values become 6.
    samples.values.resize((size + channels - 1) / channels * channels);
}

void SetLoudness(Samples& samples, float decibels, float windowSeconds) {
    const double power = LoudestPower(samples, windowSeconds);
    // Put this way round, the test refuses NaN as well as 0; a window of no frames gives NaN.
    if (!(power > 0)) throw std::runtime_error("the sound is silent");
    const float wanted = std::pow(10.0f, decibels / 20) / static_cast<float>(std::sqrt(power));
    // The peak limit wins over the loudness asked for: a wanted gain of 2 at a peak of 0.5 is held
    // to 0.7 / 0.5 = 1.4.
    const float gain = std::min(wanted, kHighestPeak / Peak(samples));
    for (float& value : samples.values) value *= gain;
}

std::string EncodeOgg(const Samples& samples) {
    SF_INFO info{};
    info.samplerate = samples.rate;
    info.channels = samples.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    MemoryFile memory;
    SoundFile file = memory.Open(SFM_WRITE, info);
    // In blocks: the encoder takes stack space for all that it is handed at once.
    constexpr size_t kBlock = 8192;
    for (size_t at = 0; at < samples.values.size(); at += kBlock) {
        const auto count = static_cast<sf_count_t>(std::min(kBlock, samples.values.size() - at));
        if (sf_write_float(file.get(), samples.values.data() + at, count) != count)
            throw std::runtime_error(sf_strerror(file.get()));
    }
    // Closing writes the rest of the stream into `memory`, so it must come before the bytes are
    // moved out.
    file.reset();
    return std::move(memory.bytes);
}

float MeasureFile(std::string bytes) {
    SF_INFO info{};
    // The handle closes at the end of this statement, just before the MemoryFile it reads from is
    // destroyed; `info` keeps what is needed.
    MemoryFile{std::move(bytes)}.Open(SFM_READ, info);
    return static_cast<float>(info.frames) / static_cast<float>(info.samplerate);
}

} // namespace quellora
