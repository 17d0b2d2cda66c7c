/*
 * Plays effects through one source and music through a set of sources, so that one piece can fade
 * out while the next fades in. At start-up the sound library is sorted into an effect table and a
 * music table, and the name-based calls look their sound up there. bgmPlayingSourceIndex names the
 * source that holds the current piece, and tweenBGMID holds the latest fade of each source under
 * the same index. Volume settings go to the mixer and stay separate from the source volumes that
 * the fades move.
 */
#include "game/core/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"

#include <algorithm>

namespace quellora {
namespace {

constexpr float kSliderDecibels = 60;

// The sound needs at least one clip. A range with equal ends counts as fixed: a volume of (0.8,
// 0.8) is played at 0.8 without a draw, while (0.6, 0.8) is drawn for each play.
std::unique_ptr<AudioData> MakeAudioData(const Sound& sound) {
    std::unique_ptr<AudioData> data = sound.clips.size() > 1 ? std::make_unique<AudioDataRandomClip>(sound.clips)
                                                             : std::make_unique<AudioData>(sound.clips.front());
    data->VolumeRange = sound.volume;
    data->IsRandomizeVolume = sound.volume.x != sound.volume.y;
    data->PitchRange = sound.pitch;
    data->IsRandomizePitch = sound.pitch.x != sound.pitch.y;
    return data;
}

} // namespace

REGISTER_COMPONENT(AudioManager);

void AudioManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("audioSourceSFX", audioSourceSFX);
    fields.Required("audioSourceBGMs", audioSourceBGMs);
    // Lambdas stand where a name is overloaded or a default argument is wanted, which a plain
    // member pointer cannot supply. PlayBGM and StopBGM thus fade over one second here.
    fields.Operation("PlaySFX", [this](std::string_view name) { PlaySFX(name); });
    fields.Operation("PlaySFXPauseBGM", &AudioManager::PlaySFXPauseBGM);
    fields.Operation("PlayBGM", [this](std::string_view name) { PlayBGM(name); });
    fields.Operation("PlayAudio", [this](std::string_view name) { PlayAudio(name); });
    fields.Operation("StopBGM", [this] { StopBGM(); });
    fields.Operation("PauseBGM", &AudioManager::PauseBGM);
    fields.Operation("ResumeBGM", &AudioManager::ResumeBGM);
}

void AudioManager::InitializeAwake() {
    OfflineDataManager* store = OfflineDataManager::Instance();
    // The saved level is applied by hand first, then the callback follows later changes.
    OnIsSFXOnEventCallback(store->SFXVol());
    store->OnSFXValueChanged.Add(this, &AudioManager::OnIsSFXOnEventCallback);
    OnIsBGMOnEventCallback(store->BGMVol());
    store->onBGMValueChanged.Add(this, &AudioManager::OnIsBGMOnEventCallback);

    // One slot for each music source, because FadeBGM writes to it by source index.
    tweenBGMID.resize(audioSourceBGMs.size());
    // emplace keeps the first entry, so a second sound of the same name and kind is ignored.
    for (const Sound& sound : Sounds().All())
        (sound.isMusic ? bgmDict : sfxDict).emplace(sound.name, MakeAudioData(sound));
}

const AudioData* AudioManager::Find(const AudioTable& table, std::string_view audioName) {
    const auto found = table.find(audioName);
    return found == table.end() ? nullptr : found->second.get();
}

const AudioData* AudioManager::GetSFXAudioData(std::string_view audioName) const {
    const AudioData* data = Find(sfxDict, audioName);
    if (!data) LogWarning("Can't find SFX AudioData with name {}", audioName);
    return data;
}

const AudioData* AudioManager::GetBGMAudioData(std::string_view audioName) const {
    const AudioData* data = Find(bgmDict, audioName);
    if (!data) LogWarning("Can't find BGM AudioData with name {}", audioName);
    return data;
}

void AudioManager::PlaySFX(std::string_view audioName) {
    if (const AudioData* data = Find(sfxDict, audioName)) PlaySFX(*data);
}

void AudioManager::PlaySFX(const AudioData& audioDat) {
    if (const AudioClip* clip = audioDat.GetSoundClip()) audioSourceSFX->PlayOneShot(clip, audioDat.GetVolume());
}

void AudioManager::PlaySFXAtPoint(std::string_view audioID, Vec3 pos) {
    const AudioData* data = audioID.empty() ? nullptr : GetSFXAudioData(audioID);
    if (!data) return;
    AudioClip* clip = data->GetSoundClip();
    // The mixer's effect level is multiplied into the clip's own volume here, at the moment of the
    // call. A later change of the setting does not alter the gain passed for this play.
    PlayClipAtPoint(clip, pos, DecibelsToGain(Service<Mixer>().Decibels("SFXVol")) * data->GetVolume());
}

void AudioManager::PlaySFXPauseBGM(std::string_view audioName) {
    const AudioData* data = Find(sfxDict, audioName);
    if (!data) return;
    // sfxPauseBGMDur is what remains of the pause in progress. With 3 seconds left, a 2 second
    // effect changes nothing, while a 5 second one starts the pause afresh at 5. The old routine
    // is stopped first, or its ResumeBGM would bring the music back too early.
    if (data->SoundClip->Length() > sfxPauseBGMDur) {
        StopRoutine(sfxPauseBGMRoutine);
        sfxPauseBGMRoutine = StartRoutine(PauseBGMFor(data->SoundClip->Length()));
    }
    PlaySFX(*data);
}

Routine AudioManager::PauseBGMFor(float seconds) {
    sfxPauseBGMDur = seconds;
    PauseBGM();
    while (sfxPauseBGMDur > 0) {
        co_await PhysicsStep();
        sfxPauseBGMDur -= Clock::kFixedStep;
    }
    ResumeBGM();
}

void AudioManager::PlayAudio(std::string_view audioName) {
    if (sfxDict.contains(audioName)) {
        PlaySFX(audioName);
    } else {
        PlayBGM(audioName);
    }
}

void AudioManager::PlayAudio(AudioClip* clip, SoundTypeEnum soundTypeEnum, bool isRandomizeVol, std::optional<Vec2> vol,
                             std::optional<Vec2> pitch) {
    // A local is enough: both paths take the clip and the volume from it during the call and keep
    // no reference.
    const AudioData data(clip, isRandomizeVol, vol, pitch);
    if (soundTypeEnum == SoundTypeEnum::SFX) {
        PlaySFX(data);
    } else {
        PlayBGM(data);
    }
}

void AudioManager::PlayBGM(std::string_view audioName, float crossFadeNorm, bool startNextBGMFromBeginning,
                           float transitionDelay) {
    if (const AudioData* data = Find(bgmDict, audioName))
        PlayBGM(*data, crossFadeNorm, startNextBGMFromBeginning, transitionDelay);
}

void AudioManager::PlayBGM(const AudioData& audioDat, float crossFadeNorm, bool startNextBGMFromBeginning,
                           float transitionDelay) {
    AudioClip* clip = audioDat.GetSoundClip();
    if (!clip) return;
    // A source that has stopped by itself or after a fade-out is no longer current, so the new
    // piece neither fades it out nor takes its position.
    if (CurrentBGMSource() && !CurrentBGMSource()->IsPlaying()) bgmPlayingSourceIndex = kNoSource;
    AudioSource* current = CurrentBGMSource();
    const float fadeTime = Clamp01(crossFadeNorm);
    // Captures by reference and so reads bgmPlayingSourceIndex when called. For a new piece the
    // index must be changed first.
    const auto fadeIn = [&] { FadeBGM(bgmPlayingSourceIndex, audioDat.GetVolume(), fadeTime).Delay(transitionDelay); };

    if (current && current->clip.Get() == clip) {
        // The same piece is asked for while StopBGM fades it out. The fade is cancelled without
        // Completion::Run, since its completion would stop the source and take its clip. The new
        // fade then climbs from the volume reached so far.
        if (IsRunning(stoppingFade)) {
            Cancel(stoppingFade);
            fadeIn();
        } else if (current->volume <= 0) {
            CancelBGMTweens();
            current->Play();
            fadeIn();
        }
        return;
    }

    const int freeIndex = FindFreeBGMSource();
    // Read first: cancelling ends a fade-out, and that takes the source's clip.
    const float position =
        current && current->clip && !startNextBGMFromBeginning ? current->PlayTime() / current->clip->Length() : 0;
    CancelBGMTweens();
    if (freeIndex == kNoSource) {
        StopQuietestBGMSource();
        PlayBGM(audioDat, crossFadeNorm, startNextBGMFromBeginning, transitionDelay);
        return;
    }

    if (current) FadeOutBGM(bgmPlayingSourceIndex, fadeTime);
    bgmPlayingSourceIndex = freeIndex;
    AudioSource* next = CurrentBGMSource();
    next->volume = 0;
    next->clip = clip;
    next->Play();
    next->SetPlayTime(position * clip->Length());
    fadeIn();
}

void AudioManager::StopBGM(float fadeDur) {
    if (fadeDur <= 0) {
        if (AudioSource* current = CurrentBGMSource()) current->Stop();
        return;
    }
    CancelBGMTweens();
    if (!CurrentBGMSource()) return;
    FadeOutBGM(bgmPlayingSourceIndex, fadeDur);
    stoppingFade = tweenBGMID[bgmPlayingSourceIndex];
}

void AudioManager::PauseBGM() {
    if (AudioSource* current = CurrentBGMSource()) current->Pause();
    GameManager* game = GameManager::Existing();
    // The note stands until the resume, so that a second pause does not forget a radio that the first one held.
    if (!game || !game->bgm3D || !game->bgm3D->IsPlaying()) return;
    game->isRadioPlayingBefore = true;
    game->bgm3D->Pause();
}

void AudioManager::ResumeBGM() {
    if (AudioSource* current = CurrentBGMSource()) current->UnPause();
    GameManager* game = GameManager::Existing();
    if (game && std::exchange(game->isRadioPlayingBefore, false) && game->bgm3D) game->bgm3D->UnPause();
}

AudioSource* AudioManager::CurrentBGMSource() const {
    return bgmPlayingSourceIndex == kNoSource ? nullptr : audioSourceBGMs[bgmPlayingSourceIndex].Get();
}

int AudioManager::FindFreeBGMSource() const {
    const auto idle = std::find_if(audioSourceBGMs.begin(), audioSourceBGMs.end(),
                                   [](const Ref<AudioSource>& source) { return !source->IsPlaying(); });
    return idle == audioSourceBGMs.end() ? kNoSource : static_cast<int>(idle - audioSourceBGMs.begin());
}

void AudioManager::StopQuietestBGMSource() {
    const auto isQuieter = [](const Ref<AudioSource>& a, const Ref<AudioSource>& b) { return a->volume < b->volume; };
    audioSourceBGMs
        .at(std::min_element(audioSourceBGMs.begin(), audioSourceBGMs.end(), isQuieter) - audioSourceBGMs.begin())
        ->Stop();
}

Tween AudioManager::FadeBGM(int index, float volume, float seconds) {
    const Ref<AudioSource> source = audioSourceBGMs[index];
    // In real time, as the music is: a change made on a pausing screen must be heard.
    const Tween fade =
        TweenValue(this, source->volume, volume, seconds, [source](float value) { source->volume = value; }).RealTime();
    tweenBGMID[index] = fade;
    return fade;
}

void AudioManager::FadeOutBGM(int index, float seconds) {
    FadeBGM(index, 0, seconds).OnComplete([source = audioSourceBGMs[index]] {
        source->Stop();
        source->clip = nullptr;
    });
}

void AudioManager::CancelBGMTweens() {
    for (TweenId fade : tweenBGMID) Cancel(fade, Completion::Run);
}

void AudioManager::SetVolume(AudioVolumeType audioVolType, float volume) {
    const float decibels = (Clamp01(volume) - 1) * kSliderDecibels;
    switch (audioVolType) {
    case AudioVolumeType::Master: return Service<Mixer>().SetDecibels("MasterVol", decibels);
    case AudioVolumeType::SFX: return Service<Mixer>().SetDecibels("SFXVol", decibels);
    case AudioVolumeType::BGM: return Service<Mixer>().SetDecibels("BGMVol", decibels);
    }
}

void AudioManager::MuteUnMuteSound(AudioVolumeType audioType) {
    switch (audioType) {
    case AudioVolumeType::Master: return SetVolume(audioType, isMasterOn ? 1 : 0);
    case AudioVolumeType::SFX: return SetVolume(audioType, sfxVol);
    case AudioVolumeType::BGM: return SetVolume(audioType, bgmVol);
    }
}

void AudioManager::SetSFXVol(float value) {
    sfxVol = value;
    SetVolume(AudioVolumeType::SFX, value);
}

void AudioManager::SetBGMVol(float value) {
    bgmVol = value;
    SetVolume(AudioVolumeType::BGM, value);
}

void AudioManager::SetIsMasterOn(bool value) {
    isMasterOn = value;
    MuteUnMuteSound(AudioVolumeType::Master);
}

} // namespace quellora
