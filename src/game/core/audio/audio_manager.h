#pragma once

#include "game/core/audio/audio_data.h"
#include "game/core/singleton.h"

namespace quellora {

class AudioSource;

enum class SoundTypeEnum { SFX, BGM };
enum class AudioVolumeType { Master, SFX, BGM };

/// Plays every effect and all background music by name, and keeps the mixer in step with the volume settings.
class AudioManager final : public Singleton<AudioManager> {
public:
    void Describe(Fields& fields) override;

    /// An unknown name plays nothing.
    void PlaySFX(std::string_view audioName);
    void PlaySFX(const AudioData& audioDat);
    void PlaySFXAtPoint(std::string_view audioID, Vec3 pos);
    /// Holds the music for as long as the effect lasts.
    void PlaySFXPauseBGM(std::string_view audioName);

    /// Cross-fades over `crossFadeNorm` seconds, one at most, to the same relative position in the new piece.
    void PlayBGM(std::string_view audioName, float crossFadeNorm = 1, bool startNextBGMFromBeginning = false,
                 float transitionDelay = 0);
    void PlayBGM(const AudioData& audioDat, float crossFadeNorm = 1, bool startNextBGMFromBeginning = false,
                 float transitionDelay = 0);
    void StopBGM(float fadeDur = 1);
    /// These two take the radio along.
    void PauseBGM();
    void ResumeBGM();

    /// As an effect if there is one of that name, else as music.
    void PlayAudio(std::string_view audioName);
    void PlayAudio(AudioClip* clip, SoundTypeEnum soundTypeEnum = SoundTypeEnum::SFX, bool isRandomizeVol = false,
                   std::optional<Vec2> vol = {}, std::optional<Vec2> pitch = {});

    /// Null, with a warning, when there is none.
    const AudioData* GetSFXAudioData(std::string_view audioName) const;
    const AudioData* GetBGMAudioData(std::string_view audioName) const;

    /// A slider's 0 to 1 spans -60 to 0 dB.
    void SetVolume(AudioVolumeType audioVolType, float volume);
    /// Applies the stored level of that type.
    void MuteUnMuteSound(AudioVolumeType audioType);
    float SFXVol() const { return sfxVol; }
    float BGMVol() const { return bgmVol; }
    bool IsMasterOn() const { return isMasterOn; }
    void SetSFXVol(float value);
    void SetBGMVol(float value);
    void SetIsMasterOn(bool value);

    AudioSource* AudioSourceSFX() const { return audioSourceSFX; }
    const std::vector<Ref<AudioSource>>& AudioSourceBGMs() const { return audioSourceBGMs; }

private:
    using AudioTable = std::map<std::string, std::unique_ptr<AudioData>, std::less<>>;
    static constexpr int kNoSource = -1;

    void InitializeAwake() override;
    void OnIsSFXOnEventCallback(float val) { SetSFXVol(val); }
    void OnIsBGMOnEventCallback(float val) { SetBGMVol(val); }
    static const AudioData* Find(const AudioTable& table, std::string_view audioName);

    AudioSource* CurrentBGMSource() const;
    int FindFreeBGMSource() const;
    void StopQuietestBGMSource();
    Tween FadeBGM(int index, float volume, float seconds);
    void FadeOutBGM(int index, float seconds);
    void CancelBGMTweens();
    Routine PauseBGMFor(float seconds);

    Ref<AudioSource> audioSourceSFX;
    std::vector<Ref<AudioSource>> audioSourceBGMs;
    AudioTable bgmDict;
    AudioTable sfxDict;
    float sfxVol = 1;
    float bgmVol = 1;
    bool isMasterOn = true;

    /// The fade running on each music source.
    std::vector<TweenId> tweenBGMID;
    /// The fade that StopBGM began, which asking for the same piece again turns round.
    TweenId stoppingFade{};
    int bgmPlayingSourceIndex = kNoSource;
    RoutineId sfxPauseBGMRoutine{};
    float sfxPauseBGMDur = 0;
};

} // namespace quellora
