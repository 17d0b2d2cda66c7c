#pragma once

#include "game/laundry/machines/obstacles/base_machine_obstacle_manager.h"

namespace quellora {

class ObstacleHealthIndicator;

/// A breakdown of its own, for a thing that is not one of the shop's machines: the object's events roll it, start
/// the repair and count the hits, and `onMalfunctionFix` tells them when it is mended.
class MachineMalfunctionSystem final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether a use at that tier breaks it. A tier without an entry never does.
    bool RollChanches(int tier);
    /// A new repair.
    void Init();
    /// One hit of that strength.
    void OnInteracted(int value);

    Event<> onMalfunctionFix;

private:
    /// The first entry of a tier counts.
    std::vector<ObstacleChances> malfunctionChances;
    Ref<ObstacleHealthIndicator> malfunctionHealthBar;
    int interactCountRequired = 0;
    int _currentHit = 0;
};

} // namespace quellora
