#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/progression/achievements/achievement_group.h"

namespace quellora {

class Label;
class ScoreCounterMiniGame;
class Slider;

enum class MiniGameType { Tap, Wrench, Gym, MatchCard, BlackJack, Casiyes, CutTheBomb, Mathertainment };

/// Any may be left out.
struct MiniGameCallbacks {
    std::function<void()> OnPerfect{};
    std::function<void()> OnSuccess{};
    std::function<void()> OnFailed{};
    std::function<void()> OnCancelled{};
};

/// For a starter that gives no maximum of its own.
inline constexpr int kDefaultMaxScore = 100;

/// The events of whatever starts a game, one for each result.
struct MiniGameResultEvents {
    /// Adds its fields to those of its owner.
    void Describe(Fields& fields);
    /// They raise the events, for as long as the owner exists.
    MiniGameCallbacks Callbacks(Component& owner) const;

    Event<> OnPerfect;
    Event<> OnSuccess;
    Event<> OnFailed;
    Event<> OnCancelled;
};

/// Base of the minigames that have a score, a countdown and a result, such as the gym's and the wrench's.
/// Its entity is off between games.
class BaseMiniGame : public Component {
public:
    enum class MiniGameState { NONE, START, GAME, END };
    enum class MiniGameResult { NONE, PERFECT, SUCCESS, FAILED, CANCELLED };

    /// "00.00" gives seconds and hundredths, "00.10" whole seconds, and any other format "error".
    static std::string FloatToTime(float toConvert, std::string_view format);
    /// Trades the player's look, movement, hands and HUD for the cursor and the dialogue camera, or back.
    static void HoldPlayer(bool isPlayerOnMiniGame);

    void Describe(Fields& fields) override;

    /// Starts a game and goes on with OnCall, unless the tutorial is running.
    void Call();
    /// A callback that is left out keeps the one of an earlier start.
    void SetEvent(MiniGameCallbacks given);
    void InitTime(float seconds);
    void IncreaseScore(float value);

    virtual void SetValueScore(float /*value*/) {}
    virtual void SetMaxScore(int /*value*/) {}
    virtual void SetSpeed(float /*speed*/) {}

    virtual void StartState();
    virtual void EndState();
    virtual void CheckScore() {}
    virtual void StartGame() {}
    /// Also runs, once, when the countdown ends.
    virtual void EndGame() {}
    /// Reports the result. An override calls this one last.
    virtual void ExitMiniGame();
    /// Switches the game off. One that has not ended counts as cancelled.
    virtual void BackToGame();

    MiniGameType miniGameType{};
    MiniGameState miniGameState = MiniGameState::NONE;
    MiniGameResult miniGameResult = MiniGameResult::NONE;
    bool isActive = false;

protected:
    void OnCreate() override { Init(); }
    virtual void Init();
    /// The kind's own start.
    virtual void OnCall() {}
    virtual void ResetState(bool isPlayerOnMiniGame) { HoldPlayer(isPlayerOnMiniGame); }
    /// To black and back, each in that many seconds.
    void FadeThrough(float seconds, std::function<void()> onCovered, std::function<void()> onClear = {});
    /// Whether a menu key was pressed in this frame.
    static bool WantsToLeave();
    /// For every frame of a running game. Without a label there is no countdown.
    void TimeDeplete();
    void AddAchievement();

    Ref<ScoreCounterMiniGame> scoreCounter;
    /// Seconds left.
    float timer = 0;
    bool timeEnd = false;

private:
    void UpdateTimer();

    Ref<Label> timerTxt;
    Ref<Slider> timerSlider;
    Color timerColor{0, 0, 0, 1};
    Color timerUpColor{1, 0, 0, 1};
    std::vector<Ref<Entity>> uiObject;
    /// What AddAchievement credits.
    AchievementGroup group = AchievementGroup::NONE;
    MiniGameCallbacks callbacks;
};

} // namespace quellora
