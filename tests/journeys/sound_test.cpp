/*
 * Plays the game through a simulated player and listens to which audio sources sound as the clock,
 * the pause menu and the volume settings change. The music is read from the AudioManager's own
 * sources, the sounds of the world from the other sources in the scene. The tests start the main
 * scene first, since the sources and managers are looked up in it.
 */
#include "engine/audio/audio_source.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "support/game_test.h"

#include <set>

namespace quellora {
namespace {

using JourneySound = GameTest;

// Names are joined without a separator, so two themes that play at once give "Day ThemeNight
// Theme" and match neither name. Silence gives an empty string.
std::string Music() {
    std::string names;
    for (AudioSource* source : AudioManager::Instance()->AudioSourceBGMs()) {
        if (source->IsPlaying()) names += source->clip->Name();
    }
    return names;
}

// A stopped source counts as 0, whatever its volume says.
float Loudness(const std::string& loop) {
    const AudioSource* source = FindEntity("Street Ambience/" + loop)->Get<AudioSource>();
    return source->IsPlaying() ? source->volume : 0;
}

TEST_F(JourneySound, MusicAndStreetFollowTheClock) {
    StartInMainScene();
    GameManager::Instance()->EnterBGMArea(BGMAreaEnum::Default);
    player.Wait(2);
    EXPECT_EQ(Music(), "Day Theme");
    EXPECT_GT(Loudness("Birds"), 0);
    EXPECT_EQ(Loudness("Crickets"), 0);

    DayNightManager::Instance()->timeOfDay = 22;
    player.Wait(4);
    EXPECT_EQ(Music(), "Night Theme");
    EXPECT_EQ(Loudness("Birds"), 0);
    EXPECT_GT(Loudness("Crickets"), 0);
}

TEST_F(JourneySound, APauseHoldsTheClockAndEverySoundOfTheWorldButNotTheMusic) {
    StartInMainScene();
    DayNightManager& clock = *DayNightManager::Instance();
    clock.ResetTimingDay();
    player.Wait(1);
    const auto sounding = [] {
        std::set<std::string> names;
        for (const AudioSource* source : FindComponents<AudioSource>()) {
            // Sources under the AudioManager are left out, since the music plays on through a
            // pause.
            if (source->IsPlaying() && !source->GetInParent<AudioManager>()) names.insert(source->Name());
        }
        return names;
    };
    const std::set<std::string> before = sounding();
    EXPECT_TRUE(before.contains("Radio") && before.contains("Birds"));

    player.Press(Key::Escape);
    const float hour = clock.timeOfDay;
    // This pauses a second time.
    player.Click("Pause Settings");
    player.Wait(1);
    EXPECT_EQ(sounding(), std::set<std::string>());
    EXPECT_EQ(clock.timeOfDay, hour);
    EXPECT_NE(Music(), "");

    player.Press(Key::Escape);
    player.Click("Pause Resume");
    player.Wait(1);
    EXPECT_EQ(sounding(), before);
    EXPECT_GT(clock.timeOfDay, hour);
}

TEST_F(JourneySound, TheMixerFollowsTheSettings) {
    StartInMainScene();
    player.Wait(1);
    EXPECT_NEAR(Service<Mixer>().Decibels("BGMVol"), -6, 1e-3);
    OfflineDataManager::Instance()->SetSFXVol(0.5f);
    EXPECT_FLOAT_EQ(Service<Mixer>().Decibels("SFXVol"), -30);
}

TEST_F(JourneySound, TheRadioComesBackAfterTwoPausesInARow) {
    StartInMainScene();
    AudioSource* radio = Entity::Create("Test radio")->Add<AudioSource>();
    radio->clip = AudioManager::Instance()->GetBGMAudioData("Radio Song")->SoundClip;
    radio->Play();
    GameManager::Instance()->bgm3D = radio;

    AudioManager::Instance()->PauseBGM();
    // The radio is already silent here. Were that silence noted as the state to return to, the
    // resume would leave it off.
    AudioManager::Instance()->PauseBGM();
    EXPECT_FALSE(radio->IsPlaying());
    AudioManager::Instance()->ResumeBGM();
    EXPECT_TRUE(radio->IsPlaying());
}

} // namespace
} // namespace quellora
