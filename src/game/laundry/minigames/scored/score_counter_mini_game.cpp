/*
 * Keeps a score and a move count, and copies both to the widgets through Refresh.
 */
#include "game/laundry/minigames/scored/score_counter_mini_game.h"

#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace quellora {

REGISTER_COMPONENT(ScoreCounterMiniGame);

void ScoreCounterMiniGame::Describe(Fields& fields) {
    fields.Value("currentText", currentText);
    fields.Value("currentMoveText", currentMoveText);
    fields.Value("currentSlider", currentSlider);
    fields.Value("current", current);
}

// Init's literal 0 picks this overload, so it clears score and moves together. Add goes through
// the float overload, which leaves the moves alone.
void ScoreCounterMiniGame::Set(int value) {
    currentMove = value;
    Set(float(value));
}

void ScoreCounterMiniGame::Set(float value) {
    current = value;
    Refresh();
}

void ScoreCounterMiniGame::AddMove(int value) {
    currentMove += value;
    Refresh();
}

void ScoreCounterMiniGame::Refresh() {
    if (currentText) currentText->SetText(fmt::format("{}", current));
    if (currentMoveText) currentMoveText->SetText(std::to_string(currentMove));
    SetSliderValue(current);
}

void ScoreCounterMiniGame::SetMaxScore(int value) {
    if (currentSlider) currentSlider->SetMaxValue(float(value));
}

// Without a slider both this and SliderMaxValue give 0, so a caller that divides by the maximum
// must check it.
float ScoreCounterMiniGame::SliderValue() const { return currentSlider ? currentSlider->Value() : 0; }

float ScoreCounterMiniGame::SliderMaxValue() const { return currentSlider ? currentSlider->MaxValue() : 0; }

// A negative value shows as 0 here, while current keeps its sign.
void ScoreCounterMiniGame::SetSliderValue(float value) {
    if (currentSlider) currentSlider->SetValue(std::max(value, 0.0f));
}

} // namespace quellora
