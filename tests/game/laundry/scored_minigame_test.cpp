/*
 * Runs scored minigames through the manager and the trigger that starts them, with two small games
 * built from text. The trigger's kind decides which game is shown, and the manager then passes the
 * timer and the callbacks on to it.
 */
#include "engine/ui/label.h"
#include "game/laundry/minigames/scored/mini_game_manager.h"
#include "game/laundry/minigames/scored/on_trigger_interact_mini_game.h"
#include "game/laundry/minigames/scored/score_counter_mini_game.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

// Counts its endings instead of closing, so a countdown that ends more than once is noticed. Time
// runs only because the update calls TimeDeplete.
class CountdownGame final : public BaseMiniGame {
public:
    void EndGame() override { ++ends; }

    int ends = 0;

private:
    void OnUpdate() override { TimeDeplete(); }
};

REGISTER_COMPONENT(CountdownGame);

class ScoredMinigame : public EngineTest {
protected:
    Entity* root = Spawn(R"(
        MiniGameManager: {miniGameList: [Gym, Wrench]}
        OnTriggerInteractMiniGame: {miniGameType: Gym}
        children:
          - {name: Gym, CountdownGame: {miniGameType: Gym, timerTxt: ., scoreCounter: .}, Label: {}, ScoreCounterMiniGame: {}}
          - {name: Wrench, CountdownGame: {miniGameType: Wrench}})");
    CountdownGame& gym = *root->FindChild("Gym")->Get<CountdownGame>();
    MiniGameManager& manager = *root->Get<MiniGameManager>();
    OnTriggerInteractMiniGame& trigger = *root->Get<OnTriggerInteractMiniGame>();
};

TEST_F(ScoredMinigame, ATriggerStartsItsOwnKindWhoseCountdownEndsOnce) {
    trigger.Execute();
    manager.SetTimer(65.5f);
    // The text holds seconds within the minute and hundredths: 65.5 is one minute and 5.50
    // seconds, and the minute is not shown.
    EXPECT_EQ(gym.Get<Label>()->Text(), "05:50");
    EXPECT_FALSE(root->FindChild("Wrench")->IsActive());

    manager.SetTimer(1);
    // Runs a second past the end, so many updates find the timer at zero.
    RunFor(2);
    EXPECT_EQ(gym.ends, 1);
    EXPECT_EQ(gym.Get<Label>()->Text(), "00:00");

    gym.IncreaseScore(4);
    // 4 - 10 would be -6, but the score stops at 0.
    gym.IncreaseScore(-10);
    EXPECT_EQ(gym.Get<ScoreCounterMiniGame>()->GetCurrent(), 0);
}

TEST_F(ScoredMinigame, ACallbackThatIsLeftOutKeepsTheEarlierOne) {
    std::string heard;
    trigger.results.OnSuccess.Add(root, [&] { heard += "old success "; });
    trigger.results.OnFailed.Add(root, [&] { heard += "old failure "; });
    trigger.Execute();
    // OnFailed is left empty here, so just the success callback is replaced.
    manager.SetEvent({.OnSuccess = [&] { heard += "new success "; }});

    using enum BaseMiniGame::MiniGameResult;
    // NONE calls neither callback, so what is heard comes from the other two results.
    for (const auto result : {NONE, SUCCESS, FAILED}) {
        gym.miniGameResult = result;
        gym.ExitMiniGame();
    }
    EXPECT_EQ(heard, "new success old failure ");
}

} // namespace
} // namespace quellora
