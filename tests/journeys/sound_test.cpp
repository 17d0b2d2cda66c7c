#include "engine/audio/audio_source.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneySound = GameTest;

std::string Music() {
    std::string names;
    for (AudioSource* source : AudioManager::Instance()->AudioSourceBGMs()) {
        if (source->IsPlaying()) names += source->clip->Name();
    }
    return names;
}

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
    AudioManager::Instance()->PauseBGM();
    EXPECT_FALSE(radio->IsPlaying());
    AudioManager::Instance()->ResumeBGM();
    EXPECT_TRUE(radio->IsPlaying());
}

} // namespace
} // namespace quellora
