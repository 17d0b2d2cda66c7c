#pragma once

#include "game/laundry/minigames/scored/base_mini_game.h"

namespace quellora {

class TargetInteractPickableMinigame;
class WrenchRotateOnDrag;

/// Tightening a bolt, turn by turn, until the bar is full. It has no countdown.
class WrenchMiniGame final : public BaseMiniGame {
public:
    void Describe(Fields& fields) override;

    void SetWrench(const TargetInteractPickableMinigame& target);
    void SetValueScore(float value) override { valueScore = value; }
    void SetMaxScore(int value) override;
    void SetSpeed(float speed) override;

    void CheckScore() override { miniGameResult = MiniGameResult::SUCCESS; }
    void StartGame() override;
    void EndGame() override;
    void ExitMiniGame() override;

private:
    void Init() override;
    void OnCall() override;
    void OnUpdate() override;
    void ResetState(bool isPlayerOnMiniGame) override;
    void ShowControls(bool show);
    void Score(float turns);

    Ref<Entity> wrenchRoomCamera;
    Ref<WrenchRotateOnDrag> wrenchObject;
    Ref<Entity> infoObj;
    Ref<Entity> closeButton;
    /// For one full turn.
    float valueScore = 10;
};

} // namespace quellora
