#pragma once

#include "game/laundry/minigames/scored/base_mini_game.h"

namespace quellora {

class GymTapObject;
class GymUIVisualHP;
struct GymStation;

/// Lifting: taps fill a bar before the countdown ends, and pauses drain it.
class GymMiniGame final : public BaseMiniGame {
public:
    void Describe(Fields& fields) override;

    void SetGym(const GymStation& station);
    void SetValueScore(float value) override;
    void SetMaxScore(int value) override;

    void StartGame() override;
    void CheckScore() override;
    void EndGame() override { CheckScore(); }
    /// Does nothing between filling the bar and the end of the reward, so that a win cannot be thrown away.
    void ExitMiniGame() override;

private:
    void Init() override;
    void OnCall() override;
    void OnUpdate() override;
    void ResetState(bool isPlayerOnMiniGame) override;
    void ShowControls(bool show);
    void OnTap();
    void ScoreDeplete();

    Ref<Entity> gymRoomCamera;
    Ref<GymTapObject> gymTapObject;
    Ref<GymUIVisualHP> uiVisualHP;
    Ref<Entity> uiVisualTimer;
    Ref<Entity> infoObj;
    Ref<Entity> closeButton;
    std::string sfxIdToPlayOnInteract;
    float valueScore = 0;
    /// Seconds since the last tap.
    float counterTimer = 0;
    /// The bar is full.
    bool onFinish = false;
    bool isUsingFade = false;
};

} // namespace quellora
