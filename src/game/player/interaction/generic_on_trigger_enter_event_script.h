#pragma once

#include "engine/scene/component.h"

namespace quellora {

class TriggerEnterRelay;

/// Raises its events when something walks into its volume, at all hours or only at some.
class GenericOnTriggerEnterEventScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void Execute();
    void CheckTime(float timeOfDay);

    Event<> onEnter;
    Event<> onEnterRandomChance;

private:
    void OnStart() override;
    void FollowClock();

    bool isAvailableAllTheTime = true;
    /// Hours. A window that does not start before it stops runs past midnight.
    float timeStartAvailable = 0;
    float timeStopAvailable = 0;
    bool _isRandom = false;
    /// Wins against a draw from 1 to 99 that is below it.
    float _randomChance = 50;
    /// One that content names is wired by content too.
    Ref<TriggerEnterRelay> _onTrigger;
    Ref<Collider> _col;
    /// Unknown until the clock has been read.
    std::optional<bool> isTriggerActive;
};

} // namespace quellora
