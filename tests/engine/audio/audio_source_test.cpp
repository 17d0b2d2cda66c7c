/*
 * Plays a four-second clip through AudioSource components and checks their timing, their mix and
 * the lookup of clips by name. Where the output matters, Listen() hands a RecordingDevice to the
 * AudioSystem and returns its list. Open() adds one Heard entry, and the channel it returns writes
 * later mixes and its own end into that entry, so an index in the list is the order of opening.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_library.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

/// What a device was asked to sound.
struct Heard {
    float from = 0;
    ChannelMix mix{};
    bool isOpen = true;
};

class RecordingDevice final : public AudioDevice {
public:
    std::unique_ptr<AudioChannel> Open(const AudioClip&, float fromSeconds) override {
        return std::make_unique<Channel>(heard.emplace_back(Heard{fromSeconds}));
    }

    // A deque, because every open channel keeps a reference to its entry: emplace_back() leaves
    // references into a deque valid, while a vector would move its elements as it grows.
    std::deque<Heard> heard;

private:
    struct Channel final : AudioChannel {
        explicit Channel(Heard& heard) : heard(heard) {}
        ~Channel() override { heard.isOpen = false; }
        void Update(const ChannelMix& mix) override { heard.mix = mix; }

        Heard& heard;
    };
};

class AudioSourceTest : public EngineTest {
protected:
    static AudioSource* Playing(const std::string& settings) {
        return Spawn("AudioSource: {clip: Washer Loop, playOnEnable: true, " + settings + "}")->Get<AudioSource>();
    }

    static std::deque<Heard>& Listen() {
        auto device = std::make_unique<RecordingDevice>();
        // Bound before the move. Moving the pointer does not move the device, so the reference
        // holds for as long as the device lives.
        std::deque<Heard>& heard = device->heard;
        Service<AudioSystem>().UseDevice(std::move(device));
        return heard;
    }
};

TEST_F(AudioSourceTest, KeepsRealTimeWithNoDevice) {
    // Game time stands still, so what plays below can only be counted in real time.
    Time().SetScale(0);
    AudioSource* once = Playing("loop: false");
    AudioSource* looping = Playing("loop: true, pitch: 2");
    ASSERT_FLOAT_EQ(once->clip->Length(), 4);
    RunFor(1);
    once->Pause();
    RunFor(2);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_NEAR(once->PlayTime(), 1, 0.05);
    // Three seconds at pitch 2 make 6, which wraps round the 4 second clip to 2.
    EXPECT_NEAR(looping->PlayTime(), 2, 0.1);

    once->UnPause();
    // One second was played before the pause, so this reaches 3.8 of 4, and the next 0.4 pass the
    // end.
    RunFor(2.8f);
    EXPECT_TRUE(once->IsPlaying());
    RunFor(0.4f);
    EXPECT_FALSE(once->IsPlaying());

    looping->SetActive(false);
    looping->Play();
    EXPECT_FALSE(looping->IsPlaying());
}

TEST_F(AudioSourceTest, IsHeardFromItsSideAndRejoinsInTimeAfterBeingOutOfEarshot) {
    const std::deque<Heard>& heard = Listen();
    Entity* ear = Spawn("{AudioListener: {}, position: [0, 0, -4], rotation: [0, 90, 0]}");
    Playing("loop: true, spatialBlend: 1, minDistance: 2, maxDistance: 10");
    Service<Mixer>().SetDecibels("SFXVol", -20);
    Step();
    ASSERT_EQ(heard.size(), 1u);
    // Turned by 90 degrees the ear faces +x, which puts the source at the origin on its left.
    EXPECT_TRUE(Near(heard[0].mix.direction, -kRight));
    // At 4 m, 0.5 equals minDistance / distance, 0.75 equals (10 - 4) / (10 - 2), and -20 dB is a
    // factor of 0.1.
    EXPECT_NEAR(heard[0].mix.gain, 0.5 * 0.75 * 0.1, 1e-4);

    ear->SetPosition({0, 0, -11});
    RunFor(1);
    EXPECT_FALSE(heard[0].isOpen);
    ear->SetPosition({0, 0, -1});
    Step();
    ASSERT_EQ(heard.size(), 2u);
    // The second channel opens one second in, as the source kept its time while no channel was
    // open.
    EXPECT_NEAR(heard[1].from, 1, 0.05);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotLoopWithTheClip) {
    const std::deque<Heard>& heard = Listen();
    AudioSource* source = Playing("loop: true, volume: 0.5");
    source->PlayOneShot(Sounds().Find("Buy")->clips[0], 0.5f);
    RunFor(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].isOpen);
    EXPECT_FALSE(heard[1].isOpen);
    EXPECT_FALSE(heard[1].mix.loop);
    EXPECT_FLOAT_EQ(heard[1].mix.gain, 0.25f);
}

TEST_F(AudioSourceTest, ContentNamesClips) {
    // Two names give five clips, so a name stands for all the clips of its sound.
    EXPECT_EQ(FromData<std::vector<Ref<AudioClip>>>(Data::List({"Step Wood", "Buy"})).size(), 5u);
    ExpectError("no sound \"Wahser\"");
    Spawn("AudioSource: {clip: Wahser}");
}

TEST_F(AudioSourceTest, OnlyARecordingMayTakeANameAgain) {
    AddContent("more.sound", "Sell: {clips: [{file: a.ogg, length: 7}]}");
    AddContent("Buy.recording", "Buy: {clips: [{file: Buy.ogg, length: 9}]}");
    ExpectError("already a sound \"Sell\"");
    EXPECT_FLOAT_EQ(Sounds().Find("Buy")->clips[0]->Length(), 9);
}

} // namespace
} // namespace quellora
