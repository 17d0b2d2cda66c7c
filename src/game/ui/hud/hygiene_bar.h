#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace quellora {

class Image;

enum class HygieneBarTargetEnum { Laundry };

/// Shows how dirty the shop is. Values are shares from 0 to 1, drawn so that a little dirt already shows.
class HygieneBar final : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(float startingVal);
    void DisableBar();
    void SetBarValue(float value);
    void AddBarValue(float value);
    void DecreaseBarValue(float value);
    void OnValueChange();

private:
    static constexpr float _animateDur = 0.5f;

    void UpdateBarVisual();

    HygieneBarTargetEnum target = HygieneBarTargetEnum::Laundry;
    Ref<Image> fillBar;
    Gradient barColorGradient;
    Color reachTresholdColor;
    float _currVal = 0;
    TweenId ltID{};
};

/// Keeps the shop's bar up to date while it is on the screen.
class HUDHygiene final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("warnet", warnet); }
    void InitializeHUD() { SetWarnetBar(); }

private:
    void OnEnable() override { SetWarnetBar(); }
    void OnDisable() override { DisableHUD(); }
    void SetWarnetBar();
    void DisableHUD();

    Ref<HygieneBar> warnet;
    bool isInitialize = false;
};

} // namespace quellora
