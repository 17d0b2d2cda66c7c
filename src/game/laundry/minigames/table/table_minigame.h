#pragma once

#include "game/core/simple_fsm.h"
#include "game/laundry/minigames/table/minigame.h"

namespace quellora {

class MinigameTable;
class TableMinigameUI;

/// The life cycle that folding, ironing and money laundering share: a number of pieces to get through, with no
/// time limit and no failure.
class TableMinigame : public Minigame {
public:
    enum class MinigameState { Idle, OnGoing, Finish };

    void Describe(Fields& fields) override;

    void InitMinigame() override;
    /// Does nothing without a target table, or while the camera has not returned.
    void StartMinigame() override;
    void ResetMinigame() override;
    void ExitMinigame() override;
    void CancelMinigame() override;

    MinigameState CurrState() const { return _fsm.currentstate; }
    bool IsMinigameCameraActive() const;

protected:
    /// Gives the number of pieces of this run.
    virtual int Prepare() = 0;
    virtual void OnPanelShown() = 0;
    /// For every frame of play.
    virtual void ReadInput() = 0;
    /// Tells the table that the work is done.
    virtual void FinishAtTable() = 0;

    /// Shows the new count. True for the last piece, which also takes the exit button away.
    bool CountPiece();
    void Finish() { _fsm.ChangeState(MinigameState::Finish); }
    /// How far, in canvas units, the direction keys and pad move something in this frame.
    static Vec2 SteeringStep();

    Ref<TableMinigameUI> UI;
    /// None between runs.
    Ref<MinigameTable> table;
    int piecesToDo = 0;
    int piecesDone = 0;

private:
    static constexpr float FINISH_DELAY = 1;

    void OnUpdate() override { _fsm.Update(); }
    void OnGoingEnter();
    void OnGoingUpdate();
    void FinishEnter();
    void FinishUpdate();

    simpleFSM<MinigameState> _fsm;
};

} // namespace quellora
