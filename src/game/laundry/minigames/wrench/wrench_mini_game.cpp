/*
 * Runs the wrench minigame from the opening fade to the closing one. The state moves from NONE to
 * START once the first fade is over, the next update enters GAME, and a full bar or the player's
 * wish to leave ends it. In between, the drag area reports whole and partial turns, which Score
 * turns into points. SetWrench has to supply the room's camera and wrench before ResetState runs,
 * since that switches both on.
 */
#include "game/laundry/minigames/wrench/wrench_mini_game.h"

#include "game/items/tools/tools_manager.h"
#include "game/laundry/minigames/scored/score_counter_mini_game.h"
#include "game/laundry/minigames/wrench/wrench_rotate_on_drag.h"
#include "game/laundry/minigames/wrench/wrench_target.h"

namespace quellora {
namespace {

constexpr float kFadeSeconds = 0.1f;

} // namespace

/// Shows the model of the player's own tier of wrench.
class WrenchObjectMesh final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("objects", objects); }

private:
    // Chosen again at each enabling, so a wrench upgraded in the meantime shows its new model.
    void OnEnable() override {
        const int tier = std::max(ToolsManager::Instance()->GetToolCurrTier(ToolTypeEnum::Wrench), 0);
        // A tier beyond the end of the list matches no index and hides every model.
        for (int i = 0; i < std::ssize(objects); ++i) objects[i]->SetActive(i == tier);
    }

    std::vector<Ref<Entity>> objects;
};

REGISTER_COMPONENT(WrenchObjectMesh);
REGISTER_COMPONENT(WrenchMiniGame);

void WrenchMiniGame::Describe(Fields& fields) {
    BaseMiniGame::Describe(fields);
    fields.Required("wrenchObject", wrenchObject);
    fields.Required("infoObj", infoObj);
    fields.Required("closeButton", closeButton);
    fields.Value("valueScore", valueScore);
}

void WrenchMiniGame::Init() {
    BaseMiniGame::Init();
    ShowControls(false);
    // A finished turn counts as 1 and a released one as its part: with a valueScore of 10 they
    // give 10 points and, for half a turn, 5.
    wrenchObject->OnReachTarget.Add(this, [this] { Score(1); });
    wrenchObject->OnDragRelease.Add(this, &WrenchMiniGame::Score);
}

void WrenchMiniGame::SetWrench(const TargetInteractPickableMinigame& target) {
    wrenchRoomCamera = target.minigameCamera;
    wrenchObject->target = target.wrenchObject;
    wrenchObject->bolt = target.boltObject;
    wrenchObject->rotateValue = target.rotateValue;
    // Has to come last, because it turns the newly assigned wrench and bolt to their rest angles.
    wrenchObject->ResetState();
}

void WrenchMiniGame::SetMaxScore(int value) { scoreCounter->SetMaxScore(value); }

void WrenchMiniGame::SetSpeed(float speed) { wrenchObject->speed = speed; }

void WrenchMiniGame::OnCall() {
    // OnUpdate does nothing in this state, so the game can neither start nor be left during the
    // fade.
    miniGameState = MiniGameState::NONE;
    FadeThrough(
        kFadeSeconds, [this] { ResetState(true); }, [this] { miniGameState = MiniGameState::START; });
}

void WrenchMiniGame::ResetState(bool isPlayerOnMiniGame) {
    BaseMiniGame::ResetState(isPlayerOnMiniGame);
    wrenchRoomCamera->SetActive(isPlayerOnMiniGame);
    // The target is the wrench in the room, whereas wrenchObject itself is the area that takes the
    // drags.
    wrenchObject->target->SetActive(isPlayerOnMiniGame);
}

void WrenchMiniGame::ShowControls(bool show) {
    wrenchObject->SetActive(show);
    scoreCounter->SetActive(show);
    closeButton->SetActive(show);
    infoObj->SetActive(show);
}

void WrenchMiniGame::OnUpdate() {
    if (!isActive) return;
    if (miniGameState == MiniGameState::START) return StartGame();
    // Leaving early skips EndGame, so CheckScore does not mark the result as a success.
    if (miniGameState == MiniGameState::END || (miniGameState == MiniGameState::GAME && WantsToLeave())) ExitMiniGame();
}

void WrenchMiniGame::StartGame() {
    miniGameState = MiniGameState::GAME;
    ShowControls(true);
}

void WrenchMiniGame::Score(float turns) {
    // A turn that is reported after the bar has filled, or during the closing fade, adds nothing.
    if (!isActive || miniGameState != MiniGameState::GAME) return;
    IncreaseScore(turns * valueScore);
    if (scoreCounter->GetCurrent() >= scoreCounter->SliderMaxValue()) EndGame();
}

void WrenchMiniGame::EndGame() {
    miniGameState = MiniGameState::END;
    CheckScore();
}

void WrenchMiniGame::ExitMiniGame() {
    // Clearing isActive first also stops OnUpdate, which would otherwise ask for the exit again on
    // each update of the fade.
    if (!std::exchange(isActive, false)) return;
    FadeThrough(kFadeSeconds, [this] {
        ShowControls(false);
        BackToGame();
        BaseMiniGame::ExitMiniGame();
        ResetState(false);
        wrenchObject->ResetState();
    });
}

} // namespace quellora
