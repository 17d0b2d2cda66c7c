/*
 * Runs a lift in which taps must fill a score bar before the timer ends. OnCall resets the run and
 * starts it, at once or through a fade; OnUpdate then counts down and drains the bar, while OnTap
 * fills it. A full bar and a run out of time are both settled in CheckScore, and ExitMiniGame
 * follows once the state is END. SetGym has to come before the call, since ResetState switches the
 * camera and arms it supplies. onFinish and isActive keep a won or closing run from being ended
 * twice.
 */
#include "game/laundry/minigames/gym/gym_mini_game.h"

#include "engine/platform/device_info.h"
#include "game/core/audio/audio_manager.h"
#include "game/laundry/minigames/gym/gym_station.h"
#include "game/laundry/minigames/gym/gym_widgets.h"
#include "game/laundry/minigames/scored/score_counter_mini_game.h"
#include "game/player/hands/hand_skins.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

constexpr float kEnterFadeSeconds = 0.5f;
constexpr float kExitFadeSeconds = 1;
constexpr float kIdleSecondsBeforeDrain = 1;
constexpr float kRewardDelay = 0.5f;

} // namespace

REGISTER_COMPONENT(GymMiniGame);

void GymMiniGame::Describe(Fields& fields) {
    BaseMiniGame::Describe(fields);
    fields.Required("gymTapObject", gymTapObject);
    fields.Required("uiVisualHP", uiVisualHP);
    fields.Required("uiVisualTimer", uiVisualTimer);
    fields.Required("infoObj", infoObj);
    fields.Required("closeButton", closeButton);
    fields.Value("sfxIdToPlayOnInteract", sfxIdToPlayOnInteract);
}

void GymMiniGame::Init() {
    uiVisualHP->Init();
    gymTapObject->OnClicked.Add(this, &GymMiniGame::OnTap);
    BaseMiniGame::Init();
}

void GymMiniGame::SetGym(const GymStation& station) {
    gymRoomCamera = station.minigameCamera;
    gymTapObject->target = station.gymObject;
    isUsingFade = station.isUsingFade;
}

void GymMiniGame::SetValueScore(float value) {
    valueScore = value;
    gymTapObject->Set(value);
}

void GymMiniGame::SetMaxScore(int value) { scoreCounter->SetMaxScore(value); }

void GymMiniGame::OnCall() {
    scoreCounter->SetActive(false);
    ShowControls(false);
    onFinish = false;
    counterTimer = 0;
    uiVisualHP->Set();

    // The two callbacks keep the order of the direct path below: camera and arms first, then
    // controls and play.
    if (isUsingFade)
        return FadeThrough(
            kEnterFadeSeconds, [this] { ResetState(true); }, [this] { StartGame(); });
    ResetState(true);
    StartGame();
}

void GymMiniGame::ResetState(bool isPlayerOnMiniGame) {
    BaseMiniGame::ResetState(isPlayerOnMiniGame);
    gymRoomCamera->SetActive(isPlayerOnMiniGame);
    gymTapObject->target->SetActive(isPlayerOnMiniGame);
    auto* handSkin = gymTapObject->target->Get<PlayerHandSkin>();
    // The saved skin is put on the arms on entering only, since leaving hides them.
    if (handSkin && isPlayerOnMiniGame) PlayerScript::Instance()->Get<HandModelLoader>()->ApplySavedSkin(*handSkin);
}

void GymMiniGame::ShowControls(bool show) {
    gymTapObject->active = show;
    closeButton->SetActive(show);
    uiVisualTimer->SetActive(show);
    // The hint names the use key of the device in use as the lift starts; a pad has no pointer to click, and a touch
    // screen has no keys, only taps.
    if (auto* hint = show ? infoObj->FindDescendant("Text") : nullptr; hint && hint->Get<LanguageText>()) {
        hint->Get<LanguageText>()->SetStringID(Service<DeviceInfo>().IsMobile() ? "gym-game-hint-touch"
                                               : InputManager::IsGamepad()      ? "gym-game-hint-pad"
                                                                                : "gym-game-hint");
    }
    infoObj->SetActive(show);
}

void GymMiniGame::StartGame() {
    ShowControls(true);
    StartState();
}

void GymMiniGame::OnUpdate() {
    if (!isActive) return;
    // Tested before onFinish, which stays true after a win and would otherwise keep the game from
    // closing.
    if (miniGameState == MiniGameState::END) return ExitMiniGame();
    if (miniGameState != MiniGameState::GAME || onFinish) return;
    if (WantsToLeave()) return ExitMiniGame();
    TimeDeplete();
    ScoreDeplete();
}

// After a full second without a tap the bar loses one point a second, so a pause of 3 seconds
// costs about 2 points.
void GymMiniGame::ScoreDeplete() {
    if (counterTimer < kIdleSecondsBeforeDrain) {
        counterTimer += Time().Delta();
        return;
    }
    gymTapObject->SlowDown();
    IncreaseScore(-Time().Delta());
}

void GymMiniGame::OnTap() {
    counterTimer = 0;
    IncreaseScore(valueScore);
    // With 5 points a tap and a full bar at 20, the fourth tap in quick succession gets past this
    // line.
    if (scoreCounter->GetCurrent() < scoreCounter->SliderMaxValue()) return;
    onFinish = true;
    EndGame();
}

void GymMiniGame::CheckScore() {
    // The countdown and the instructions stay up, but nothing may be pressed while the result stands: a tap would
    // score again, and the way out would undo a full bar.
    gymTapObject->active = false;
    closeButton->SetActive(false);
    // Running out of time brings no reward, so END is set at once and the next OnUpdate closes the
    // game.
    if (timeEnd) {
        miniGameState = MiniGameState::END;
        miniGameResult = MiniGameResult::FAILED;
        return;
    }
    miniGameResult = MiniGameResult::SUCCESS;
    if (!sfxIdToPlayOnInteract.empty()) AudioManager::Instance()->PlaySFX(sfxIdToPlayOnInteract);
    // END waits for the delay and the health display's action, and until then ExitMiniGame refuses
    // because onFinish is set.
    After(kRewardDelay, [this] {
        uiVisualHP->Action([this] {
            miniGameState = MiniGameState::END;
            AddAchievement();
        });
    });
}

void GymMiniGame::ExitMiniGame() {
    if (!isActive || (onFinish && miniGameState != MiniGameState::END)) return;
    // Cleared before the fade, so that further calls and updates return early while it runs.
    isActive = false;
    gymTapObject->active = false;
    FadeThrough(kExitFadeSeconds, [this] {
        ShowControls(false);
        BackToGame();
        BaseMiniGame::ExitMiniGame();
        ResetState(false);
    });
}

} // namespace quellora
