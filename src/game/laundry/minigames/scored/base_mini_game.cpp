/*
 * Carries a scored minigame from its start to its reported result, while the kinds of game fill in
 * the virtual steps. Call resets state and result and runs OnCall, StartState moves START on to
 * GAME after a short delay, and TimeDeplete counts down until EndGame runs. EndState marks a
 * proper end, BackToGame switches the entity off, and ExitMiniGame raises the callback for the
 * result. EndState has to come before BackToGame, or a finished game is reported as cancelled.
 */
#include "game/laundry/minigames/scored/base_mini_game.h"

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/game_input_manager.h"
#include "game/laundry/minigames/scored/score_counter_mini_game.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr float kStartDelay = 0.2f;
constexpr float kTimeUpWarningSeconds = 5;

} // namespace

void MiniGameResultEvents::Describe(Fields& fields) {
    fields.Value("OnPerfect", OnPerfect);
    fields.Value("OnSuccess", OnSuccess);
    fields.Value("OnFailed", OnFailed);
    fields.Value("OnCancelled", OnCancelled);
}

MiniGameCallbacks MiniGameResultEvents::Callbacks(Component& owner) const {
    const auto raising = [alive = Ref<Component>(&owner)](const Event<>& event) {
        // The event is captured by reference, which holds only if these events live inside the
        // owner: the check of `alive` then covers both.
        return [alive, &event] {
            if (alive) event.Invoke();
        };
    };
    return {raising(OnPerfect), raising(OnSuccess), raising(OnFailed), raising(OnCancelled)};
}

std::string BaseMiniGame::FloatToTime(float toConvert, std::string_view format) {
    // Seconds wrap at 60: in the first format 12.5 gives "12:50" and 75.5 gives "15:50".
    const int seconds = FloorToInt(toConvert) % 60;
    if (format == "00.00") return fmt::format("{:02}:{:02}", seconds, FloorToInt(std::fmod(toConvert * 100, 100.0f)));
    if (format == "00.10") return fmt::format("00:{:02}", seconds);
    return "error";
}

void BaseMiniGame::Describe(Fields& fields) {
    fields.Value("miniGameType", miniGameType);
    fields.Value("group", group);
    fields.Value("scoreCounter", scoreCounter);
    fields.Value("timerTxt", timerTxt);
    fields.Value("timerSlider", timerSlider);
    fields.Value("timerColor", timerColor);
    fields.Value("timerUpColor", timerUpColor);
    fields.Value("timer", timer);
    fields.Value("uiObject", uiObject);
    fields.Operation("ExitMiniGame", &BaseMiniGame::ExitMiniGame);
    fields.Operation("BackToGame", &BaseMiniGame::BackToGame);
}

void BaseMiniGame::Init() {
    SetActive(false);
    for (Entity* object : uiObject) object->SetActive(true);
}

void BaseMiniGame::Call() {
    // Returns before anything is changed, so a refused start leaves the earlier result and the
    // entity as they were.
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    miniGameState = MiniGameState::START;
    miniGameResult = MiniGameResult::NONE;
    isActive = true;
    if (scoreCounter) scoreCounter->Init();
    SetActive(true);
    OnCall();
}

void BaseMiniGame::SetEvent(MiniGameCallbacks given) {
    // Visits the members by pointer, so each is replaced only where a new callback was given, and
    // an empty one does not erase the old.
    for (const auto callback : {&MiniGameCallbacks::OnPerfect, &MiniGameCallbacks::OnSuccess,
                                &MiniGameCallbacks::OnFailed, &MiniGameCallbacks::OnCancelled}) {
        if (given.*callback) callbacks.*callback = std::move(given.*callback);
    }
}

void BaseMiniGame::HoldPlayer(bool isPlayerOnMiniGame) {
    // Without a player only the HUD changes.
    if (PlayerScript* player = PlayerScript::Existing()) {
        player->SetCursor(isPlayerOnMiniGame);
        player->SetLook(!isPlayerOnMiniGame);
        player->SetPlayerCanMove(!isPlayerOnMiniGame);
        player->SetPlayerHandVisible(!isPlayerOnMiniGame);
        player->SetDialogueCam(isPlayerOnMiniGame);
    }
    GameInputManager::Instance()->SetHUDDisabled(isPlayerOnMiniGame);
}

void BaseMiniGame::FadeThrough(float seconds, std::function<void()> onCovered, std::function<void()> onClear) {
    // The fade outlives the scene.
    const auto whileAlive = [game = Ref<BaseMiniGame>(this)](const std::function<void()>& callback) {
        return [game, callback] {
            if (game && callback) callback();
        };
    };
    UIUtilityManager::Instance()->FadeTransition({.onFadeInDone = whileAlive(onCovered),
                                                  .onFadeOutDone = whileAlive(onClear),
                                                  .fadeInDur = seconds,
                                                  .fadeOutDur = seconds});
}

bool BaseMiniGame::WantsToLeave() {
    const InputManager& input = *InputManager::Instance();
    return input.menuInputAction->WasPressedThisFrame() || input.closeMenuAction->WasPressedThisFrame();
}

void BaseMiniGame::InitTime(float seconds) {
    timer = seconds;
    // Arms the countdown again: while timeEnd is set, UpdateTimer does not call EndGame.
    timeEnd = false;
    if (timerTxt) {
        timerTxt->SetColor(timerColor);
        timerTxt->SetText(FloatToTime(timer, "00.00"));
    }
    if (timerSlider) {
        timerSlider->SetMaxValue(timer);
        timerSlider->SetValue(timer);
    }
}

void BaseMiniGame::TimeDeplete() {
    // With no label the timer stands still, so EndGame does not come from the clock.
    if (!timerTxt) return;
    timer -= Time().Delta();
    if (timerSlider) timerSlider->SetValue(timer);
    UpdateTimer();
}

void BaseMiniGame::UpdateTimer() {
    if (timer < kTimeUpWarningSeconds) timerTxt->SetColor(timerUpColor);
    if (timer <= 0) {
        // Stops at zero before the text is made, since a timer of -0.01 would floor to -1 second.
        // Later frames come here again, but timeEnd lets EndGame run just once per InitTime.
        timer = 0;
        if (!std::exchange(timeEnd, true)) EndGame();
    }
    timerTxt->SetText(FloatToTime(timer, "00.00"));
}

void BaseMiniGame::IncreaseScore(float value) {
    if (scoreCounter) scoreCounter->Add(value);
}

void BaseMiniGame::AddAchievement() {
    AchievementManager::Credit(group);
    // Saving comes second so that the credit is part of it.
    OfflineDataManager::Instance()->SaveAllData();
}

void BaseMiniGame::StartState() {
    After(kStartDelay, [this] {
        if (scoreCounter) scoreCounter->SetActive(true);
        // A game that was left meanwhile stays left.
        if (miniGameState == MiniGameState::START) miniGameState = MiniGameState::GAME;
    });
}

void BaseMiniGame::EndState() {
    isActive = false;
    miniGameState = MiniGameState::END;
}

void BaseMiniGame::BackToGame() {
    SetActive(false);
    // END is the only state that keeps the result, and it is cleared just below, so a second call
    // would turn the result into CANCELLED.
    if (miniGameState != MiniGameState::END) miniGameResult = MiniGameResult::CANCELLED;
    miniGameState = MiniGameState::NONE;
}

void BaseMiniGame::ExitMiniGame() {
    // A copy, since the callback may start the next game and so replace itself.
    std::function<void()> report;
    switch (miniGameResult) {
    case MiniGameResult::PERFECT: report = callbacks.OnPerfect; break;
    case MiniGameResult::SUCCESS: report = callbacks.OnSuccess; break;
    case MiniGameResult::FAILED: report = callbacks.OnFailed; break;
    case MiniGameResult::CANCELLED: report = callbacks.OnCancelled; break;
    // Nothing to report. As with a callback that was left out, `report` stays empty and is not
    // called.
    case MiniGameResult::NONE: break;
    }
    if (report) report();
}

} // namespace quellora
