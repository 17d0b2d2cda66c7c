/*
 * Plays clips through OpenAL, with libsndfile to decode them. Open picks the way by length: a
 * short clip is decoded whole into a buffer that the device keeps and its channels share, while a
 * long one gets a channel with its own decoder and a ring of small buffers. After that the caller
 * drives a channel through Update, which applies the mix and starts, pauses or resumes the source.
 * A streamed channel also refills its queue there, so it runs dry if Update stays away too long.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <set>

namespace quellora {
namespace {

/// Longer clips are decoded as they play; shorter ones once, and kept.
constexpr float kLongestKeptSeconds = 5;
/// A stream is fed between frames, so it holds enough to play through the loading of a scene.
constexpr int kStreamBuffers = 8;
// Eight of these hold 4 seconds of sound.
constexpr float kStreamBufferSeconds = 0.5f;

class Decoder {
public:
    explicit Decoder(const AudioClip& clip) : file(sf_open(clip.File().c_str(), SFM_READ, &info), sf_close) {}

    // More than two channels are turned down, because FillFrames knows just the mono and stereo
    // formats.
    bool IsUsable() const { return file && info.frames > 0 && info.channels <= 2; }
    // A time past the end lands on the end, where the next fill finds nothing.
    void Seek(float seconds) { sf_seek(file.get(), std::min(ToFrames(seconds), info.frames), SEEK_SET); }
    bool FillWhole(ALuint buffer) { return FillFrames(buffer, info.frames); }
    /// False when nothing was left.
    bool Fill(ALuint buffer, float seconds) { return FillFrames(buffer, ToFrames(seconds)); }

private:
    sf_count_t ToFrames(float seconds) const {
        return static_cast<sf_count_t>(seconds * static_cast<float>(info.samplerate));
    }

    bool FillFrames(ALuint buffer, sf_count_t frames) {
        // A frame holds one value per channel: half a second of stereo at 44100 is 22050 frames
        // and 44100 values. sf_read_float counts values, not frames.
        std::vector<float> values(static_cast<size_t>(frames * info.channels));
        const sf_count_t count = sf_read_float(file.get(), values.data(), static_cast<sf_count_t>(values.size()));
        if (count <= 0) return false;
        // Converted here, because the library lets a lossy file's overshoot wrap round.
        std::vector<ALshort> samples(static_cast<size_t>(count));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<ALshort>(Clamp(values[i], -1, 1) * 32767);
        // OpenAL copies the samples, so the vector may go. A short read at the end of the file
        // gives a shorter buffer, not one padded with silence.
        alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(ALshort)), info.samplerate);
        return true;
    }

    // Must stand before file, whose initialiser has sf_open fill it; the other way round, its own
    // braces would wipe the result.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file;
};

/// A source of the library, which pans; distance is already in the gain.
class OpenAlChannel : public AudioChannel {
public:
    // Relative to the listener, so positions are directions from the ear and the listener need not
    // be moved.
    explicit OpenAlChannel(ALuint source) : source(source) { alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); }
    ~OpenAlChannel() override { alDeleteSources(1, &source); }

protected:
    ALint Read(ALenum property) const {
        ALint value = 0;
        alGetSourcei(source, property, &value);
        return value;
    }

    void Apply(const ChannelMix& mix, bool hasMoreToPlay) {
        alSourcef(source, AL_GAIN, mix.gain);
        alSourcef(source, AL_PITCH, mix.pitch);
        // Drawn towards the front, so that no sound is in one ear alone. The library is right-handed.
        const Vec3 place = mix.direction + 1.2f * kForward;
        // A sound straight to the right, at distance 1, lands 1 across and 1.2 ahead, about 40
        // degrees off centre.
        alSource3f(source, AL_POSITION, place.x, place.y, -place.z);
        // A new or paused source is started. A stopped one has played out, and is started again
        // only when there is more to play; otherwise a finished sound would repeat.
        const ALint state = Read(AL_SOURCE_STATE);
        if (mix.paused) {
            if (state == AL_PLAYING) alSourcePause(source);
        } else if (state != AL_PLAYING && (state != AL_STOPPED || hasMoreToPlay)) {
            alSourcePlay(source);
        }
    }

    ALuint source;
};

// Plays a buffer that belongs to the device, so it leaves it alone when it goes.
class BufferedChannel final : public OpenAlChannel {
public:
    BufferedChannel(ALuint newSource, ALuint buffer, float fromSeconds) : OpenAlChannel(newSource) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_SEC_OFFSET, fromSeconds);
    }

    void Update(const ChannelMix& mix) override {
        alSourcei(source, AL_LOOPING, mix.loop);
        Apply(mix, mix.loop);
    }
};

// Its buffers go round: filled from spare, queued on the source, and back to spare once played.
class StreamedChannel final : public OpenAlChannel {
public:
    StreamedChannel(ALuint newSource, Decoder opened, float fromSeconds)
        : OpenAlChannel(newSource), decoder(std::move(opened)) {
        alGenBuffers(kStreamBuffers, buffers.data());
        spare.assign(buffers.begin(), buffers.end());
        decoder.Seek(fromSeconds);
    }

    ~StreamedChannel() override {
        // OpenAL does not delete buffers that a source still holds, so the source is stopped and
        // its queue let go first. The base destructor deletes the source afterwards.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteBuffers(kStreamBuffers, buffers.data());
    }

    void Update(const ChannelMix& mix) override {
        // Played buffers are taken off before the source can be restarted, as a restart plays the
        // queue from its head.
        for (ALint played = Read(AL_BUFFERS_PROCESSED); played > 0; --played)
            alSourceUnqueueBuffers(source, 1, &spare.emplace_back());
        // Two a frame at most, so that starting a piece does not stall the frame.
        for (int fed = 0; fed < 2 && !spare.empty() && Refill(spare.back(), mix.loop); ++fed) {
            alSourceQueueBuffers(source, 1, &spare.back());
            spare.pop_back();
        }
        // Sound still queued on a stopped source means that it ran dry, so it is started again; an
        // empty queue means the end.
        Apply(mix, Read(AL_BUFFERS_QUEUED) > 0);
    }

private:
    bool Refill(ALuint buffer, bool loop) {
        if (decoder.Fill(buffer, kStreamBufferSeconds)) return true;
        if (!loop) return false;
        // At the end a loop goes back to the start. Should that yield nothing either, false leaves
        // the buffer spare instead of trying for ever.
        decoder.Seek(0);
        return decoder.Fill(buffer, kStreamBufferSeconds);
    }

    Decoder decoder;
    std::array<ALuint, kStreamBuffers> buffers{};
    std::vector<ALuint> spare;
};

class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
        alcMakeContextCurrent(context);
        // The mix's gain already accounts for distance, so OpenAL must not weaken the sound again.
        alDistanceModel(AL_NONE);
    }

    ~OpenAlDevice() override {
        // Needs the context still current, so it comes before the teardown. Channels must be gone
        // by now too, as their destructors call OpenAL and may hold these buffers.
        for (const auto& [clip, buffer] : kept) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::unique_ptr<AudioChannel> Open(const AudioClip& clip, float fromSeconds) override {
        // Remembered, so a bad file is opened and logged once and not at every attempt to play it.
        if (unreadable.contains(&clip)) return nullptr;
        if (!kept.contains(&clip)) {
            Decoder decoder(clip);
            if (!decoder.IsUsable()) {
                LogError("cannot play the sound file {}", clip.File().string());
                unreadable.insert(&clip);
                return nullptr;
            }
            if (clip.Length() > kLongestKeptSeconds)
                return NewChannel<StreamedChannel>(std::move(decoder), fromSeconds);
            alGenBuffers(1, &kept[&clip]);
            decoder.FillWhole(kept[&clip]);
        }
        return NewChannel<BufferedChannel>(kept[&clip], fromSeconds);
    }

private:
    template <class Channel, class Feed>
    static std::unique_ptr<AudioChannel> NewChannel(Feed feed, float fromSeconds) {
        ALuint source = 0;
        // Clears any older error, so that the check below speaks for alGenSources alone. A device
        // has a limited number of sources, and running out gives null.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;
        return std::make_unique<Channel>(source, std::move(feed), fromSeconds);
    }

    ALCdevice* device;
    ALCcontext* context;
    std::map<const AudioClip*, ALuint> kept;
    std::set<const AudioClip*> unreadable;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSystemAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    if (ALCcontext* context = alcCreateContext(device, nullptr)) return std::make_unique<OpenAlDevice>(device, context);
    // No OpenAlDevice was made to own the device, so it is closed here.
    alcCloseDevice(device);
    return nullptr;
}

} // namespace quellora
