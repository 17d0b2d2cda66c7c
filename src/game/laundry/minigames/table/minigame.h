#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Base of the minigames that are played at a workstation. The banner advert stays away while one runs.
class Minigame : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void InitMinigame() {}
    virtual void StartMinigame();
    virtual void ResetMinigame() {}
    /// After the work is done.
    virtual void ExitMinigame();
    /// When the player leaves it undone.
    virtual void CancelMinigame();

    int Score() const { return score; }
    virtual void AddScore(int amount) { score += amount; }
    virtual void ReduceScore(int amount) { score -= amount; }
    virtual void SetScoreValue(int value) { score = value; }

    Event<> onMinigameStart;

protected:
    void OnCreate() override { InitMinigame(); }

private:
    int score = 0;
};

} // namespace quellora
