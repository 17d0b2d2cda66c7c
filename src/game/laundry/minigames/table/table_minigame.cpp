/*
 * Drives a run through three states. Starting enters OnGoing, which gets the piece count from
 * Prepare and opens the panel, and each frame then reads input until the run finishes or is
 * cancelled. FinishEnter resets the run at once, but the panel stays up for FINISH_DELAY before
 * the state returns to Idle.
 */
#include "game/laundry/minigames/table/table_minigame.h"

#include "game/core/audio/audio_manager.h"
#include "game/laundry/minigames/table/table_minigame_ui.h"
#include "game/laundry/tables/minigame_table.h"
#include "game/player/input/input_manager.h"

namespace quellora {
namespace {

constexpr float kThumbsUpSeconds = 1;
/// Canvas units a second.
constexpr float kSteeringSpeed = 620;

} // namespace

void TableMinigame::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields.Required("UI", UI);
}

void TableMinigame::InitMinigame() {
    _fsm.Initialize({
        {MinigameState::Idle, {}},
        {MinigameState::OnGoing, {.OnEnter = [this] { OnGoingEnter(); }, .OnUpdate = [this] { OnGoingUpdate(); }}},
        {MinigameState::Finish, {.OnEnter = [this] { FinishEnter(); }, .OnUpdate = [this] { FinishUpdate(); }}},
    });
    _fsm.ChangeState(MinigameState::Idle);
}

bool TableMinigame::IsMinigameCameraActive() const { return UI->IsMinigameCameraActive(); }

void TableMinigame::StartMinigame() {
    Minigame::StartMinigame();
    if (table && !IsMinigameCameraActive()) _fsm.ChangeState(MinigameState::OnGoing);
}

void TableMinigame::OnGoingEnter() {
    // Prepare comes before ShowUI, so the run's pieces are ready when OnPanelShown is called.
    piecesToDo = Prepare();
    piecesDone = 0;
    UI->ShowUI(table->minigameCamera, [this] { OnPanelShown(); });
    UI->UpdateClothesCount(piecesDone, piecesToDo);
}

void TableMinigame::OnGoingUpdate() {
    const InputManager* input = InputManager::Instance();
    // ReadInput is skipped without an InputManager, so SteeringStep can dereference it when called
    // from there.
    if (!input) return;
    ReadInput();
    if (input->backAction->WasPressedThisFrame()) CancelMinigame();
}

bool TableMinigame::CountPiece() {
    UI->UpdateClothesCount(++piecesDone, piecesToDo);
    const bool isLast = piecesDone >= piecesToDo;
    if (isLast) UI->DisableExitButton(true);
    return isLast;
}

void TableMinigame::FinishEnter() {
    FinishAtTable();
    UI->ShowThumsUp(kThumbsUpSeconds);
    UI->DisableHUD(true);
    // CloseUI needs the table's camera, so it must come before ExitMinigame, which clears table.
    UI->CloseUI(table->minigameCamera);
    ExitMinigame();
    AudioManager::Instance()->PlaySFX("Iron Fold Complete");
}

void TableMinigame::FinishUpdate() {
    // By now table is already null, so nothing in this state's update may use it.
    if (_fsm.StateElapseTime < FINISH_DELAY) return;
    _fsm.ChangeState(MinigameState::Idle);
    UI->HideUI();
}

void TableMinigame::ExitMinigame() {
    Minigame::ExitMinigame();
    ResetMinigame();
    table = nullptr;
}

void TableMinigame::CancelMinigame() {
    Minigame::CancelMinigame();
    // In the other states table may be null, so the call ends here with only the base class's work
    // done.
    if (CurrState() != MinigameState::OnGoing) return;
    _fsm.ChangeState(MinigameState::Idle);
    table->CancelMinigame();
    UI->CloseUI(table->minigameCamera);
    UI->HideUI();
    ResetMinigame();
    table = nullptr;
}

void TableMinigame::ResetMinigame() {
    // Pieces on their way, and the steps that wait for them, must not reach into the next run.
    CancelTweens(this);
    piecesToDo = piecesDone = 0;
}

Vec2 TableMinigame::SteeringStep() {
    const InputManager& input = *InputManager::Instance();
    // Each axis is a difference of two key states, so opposite keys cancel out. Normalizing keeps
    // diagonals from being faster: right and up together give about 438 units a second on each
    // axis, not 620.
    const Vec2 direction(input.foldingRightAction->IsPressed() - input.foldingLeftAction->IsPressed(),
                         input.foldingUpAction->IsPressed() - input.foldingDownAction->IsPressed());
    return Normalized(direction) * kSteeringSpeed * Time().Delta();
}

} // namespace quellora
