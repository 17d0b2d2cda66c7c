/*
 * Drives the music and effect playback of the audio manager and reads the result from the audio
 * sources and the mixer. Tests find a piece by clip name among the music sources, so they don't
 * depend on which source carries it. Fades need game time, so a request is followed by RunFor or
 * Step before its volume is checked. Settle combines the two and leaves a piece fully faded in,
 * which the later timings build on.
 */
#include "game/core/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class AudioManagerTest : public EngineTest {
protected:
    static AudioManager& Audio() { return *AudioManager::Instance(); }

    /// The music source that is playing that piece, if any.
    static AudioSource* Playing(std::string_view name) {
        for (AudioSource* source : Audio().AudioSourceBGMs()) {
            if (source->IsPlaying() && source->clip->Name() == name) return source;
        }
        return nullptr;
    }

    // Gives -1 for a piece that isn't playing, which keeps it apart from one playing at volume 0.
    static float VolumeOf(std::string_view name) { return Playing(name) ? Playing(name)->volume : -1; }

    // The extra 0.1 s takes the wait past the one-second fade.
    void Settle(std::string_view name) {
        Audio().PlayBGM(name);
        RunFor(1.1f);
    }
};

TEST_F(AudioManagerTest, SlidersSetDecibels) {
    // The slider is linear in decibels over 0 to 1: 0.5 gives 0.5 * 60 - 60 = -30. Values outside
    // are held at the ends, so -1 acts as 0 and 1.7 as 1.
    for (const auto& [slider, decibels] : {std::pair{0.5f, -30.0f}, {0, -60}, {-1, -60}, {1.7f, 0}}) {
        Audio().SetBGMVol(slider);
        EXPECT_FLOAT_EQ(Service<Mixer>().Decibels("BGMVol"), decibels) << slider;
    }
    Audio().SetIsMasterOn(false);
    // The last slider value left BGMVol at 0 dB, so this gain comes from the master switch alone:
    // -60 dB is 10^(-60/20) = 0.001.
    EXPECT_NEAR(Service<Mixer>().Gain(MixerGroup::BGM), 0.001, 1e-6);
}

TEST_F(AudioManagerTest, CrossFadesToTheSameRelativePosition) {
    Settle("Day Theme");
    AudioSource* day = Playing("Day Theme");
    day->SetPlayTime(0.4f * day->clip->Length());
    // The requested fade of 3 runs as one second: both volumes are near 0.5 after 0.5 s, and the
    // change is complete after 1.1 s.
    Audio().PlayBGM("Night Theme", 3);
    AudioSource* night = Playing("Night Theme");
    ASSERT_TRUE(night);
    EXPECT_NEAR(night->PlayTime() / night->clip->Length(), 0.4, 1e-4);
    RunFor(0.5f);
    EXPECT_NEAR(day->volume, 0.5, 0.05);
    EXPECT_NEAR(night->volume, 0.5, 0.05);
    RunFor(0.6f);
    EXPECT_FALSE(day->IsPlaying() || day->clip);
    EXPECT_EQ(night->volume, 1);

    const float before = night->PlayTime();
    Audio().PlayBGM("Night Theme", 1, true);
    EXPECT_EQ(night->PlayTime(), before);
    // A negative fade length acts as none, so one step suffices for full volume. The true flag
    // starts the new piece near its beginning, although the old one was past 40 percent.
    Audio().PlayBGM("Menu Theme", -2, true);
    Step();
    EXPECT_EQ(VolumeOf("Menu Theme"), 1);
    EXPECT_LT(Playing("Menu Theme")->PlayTime(), 0.1);
}

TEST_F(AudioManagerTest, ThePieceAskedForLastEndsAloneAtFullVolume) {
    // The waits catch the change from Day to Night before it has advanced, early and late. The
    // last request then returns to the old piece, repeats the new one or brings in a third.
    for (float wait : {0.0f, 0.2f, 0.8f}) {
        for (std::string last : {"Day Theme", "Night Theme", "Menu Theme"}) {
            SCOPED_TRACE(fmt::format("{} after {} s", last, wait));
            Audio().StopBGM(0);
            Settle("Day Theme");
            Audio().PlayBGM("Night Theme");
            RunFor(wait);
            Settle(last);
            for (std::string piece : {"Day Theme", "Night Theme", "Menu Theme"})
                EXPECT_EQ(VolumeOf(piece), piece == last ? 1 : -1);
        }
    }
}

TEST_F(AudioManagerTest, AStopFadesOutUnlessThePieceIsAskedForAgain) {
    Settle("Day Theme");
    Audio().StopBGM();
    RunFor(0.5f);
    Settle("Day Theme");
    EXPECT_EQ(VolumeOf("Day Theme"), 1);
    Audio().StopBGM();
    RunFor(1.1f);
    EXPECT_FALSE(Playing("Day Theme"));
}

TEST_F(AudioManagerTest, AShorterEffectLeavesTheMusicPauseAsItIs) {
    Settle("Day Theme");
    Audio().PlaySFXPauseBGM("Washer Loop");
    RunFor(1);
    Audio().PlaySFXPauseBGM("Machine Broken Loop");
    // This is 3.9 s after the first effect, which still holds the pause. At 4.1 s the music is
    // back at its old position: 1.1 s from Settle plus about 0.1 s since resuming gives 1.2.
    RunFor(2.9f);
    EXPECT_FALSE(Playing("Day Theme"));
    RunFor(0.2f);
    ASSERT_TRUE(Playing("Day Theme"));
    EXPECT_NEAR(Playing("Day Theme")->PlayTime(), 1.2, 0.1);
}

TEST_F(AudioManagerTest, APointEffectTakesTheSliderAndRemovesItself) {
    Audio().SetSFXVol(0.5f);
    Audio().PlaySFXAtPoint("Buy", {1, 2, 3});
    const Ref<Entity> shot = FindEntity("One-shot sound");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->Position(), {1, 2, 3}));
    // A slider at 0.5 means -30 dB, and 10^(-30/20) is 0.0316.
    EXPECT_NEAR(shot->Get<AudioSource>()->volume, 0.0316, 1e-4);
    RunFor(1);
    EXPECT_FALSE(shot);

    // Effect names are case-sensitive, so this lowercase name starts nothing.
    Audio().PlaySFX("buy");
    EXPECT_FALSE(Audio().AudioSourceSFX()->IsPlaying());
    Audio().PlayAudio("Buy");
    EXPECT_TRUE(Audio().AudioSourceSFX()->IsPlaying());
}

TEST_F(AudioManagerTest, AWorldSourceLoadsItsEffectAndResumesOnlyIfItWasPlaying) {
    Entity* machine =
        Spawn("{AudioSource: {playOnEnable: true, loop: true}, GetAudioClipFromManager: {sfxId: Dryer Loop},"
              " AudioSourcePauseListener: {}}");
    AudioSource* source = machine->Get<AudioSource>();
    Step();
    for (bool wasPlaying : {true, false}) {
        ASSERT_EQ(source->IsPlaying(), wasPlaying);
        machine->Call("SetAudioPaused", true);
        // The second pause meets a source that is already silent. It must not replace the
        // remembered state, or the first round would not resume.
        machine->Call("SetAudioPaused", true);
        EXPECT_FALSE(source->IsPlaying());
        machine->Call("SetAudioPaused", false);
        EXPECT_EQ(source->IsPlaying(), wasPlaying);
        // Stops the source directly, so that the second round begins with one that wasn't playing.
        source->Pause();
    }
}

} // namespace
} // namespace quellora
