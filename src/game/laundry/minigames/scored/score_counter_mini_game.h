#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Label;
class Slider;

/// A minigame's score and move count. Its maximum is its slider's; labels and slider may each be absent.
class ScoreCounterMiniGame final : public Component {
public:
    void Describe(Fields& fields) override;

    void Init() { Set(0); }
    /// Sets the moves too.
    void Set(int value);
    void Set(float value);
    /// The score never goes below 0.
    void Add(float value) { Set(std::max(current + value, 0.0f)); }
    void AddMove(int value);
    void Refresh();
    void SetMaxScore(int value);

    float GetCurrent() const { return current; }
    float SliderValue() const;
    float SliderMaxValue() const;
    void SetSliderValue(float value);

private:
    Ref<Label> currentText;
    Ref<Label> currentMoveText;
    Ref<Slider> currentSlider;
    float current = 0;
    int currentMove = 0;
};

} // namespace quellora
